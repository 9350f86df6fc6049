#pragma once

#include "app/watch/quote_tick.h"
#include "app/watch/watch_appearance.h"

#include <QWidget>
#include <optional>

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace app::ui_kit::ui {
class AppButton;
class SparklineView;
} // namespace app::ui_kit::ui

namespace app::watch {

// "↗ +1.50 (+2.31%)" for a rise, "↘ -1.50 (-2.31%)" for a fall, "0.00 (0.00%)" unchanged.
QString selectedChangeText(const QString& netChange, const QString& netChangePercentage);

// The card style's detail column: the selected row's price, change and sparkline, its book,
// session range and market snapshot, and "Open order ticket"; "Select a symbol" without a row.
class SelectedSymbolCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 300;
    static inline const QString kPlaceholder = QStringLiteral("Select a symbol");

    SelectedSymbolCard(WatchAppearance& appearance, QWidget* parent = nullptr);
    // The row to show (none for the placeholder) and its symbol's sparkline points.
    void showRow(const std::optional<QuoteTick>& row, const QList<double>& points);
    bool showsPlaceholder() const;
    // The shown text of a part by its name ("symbol", "name", "last", "change", "Bid price", ...).
    QString text(const QString& part) const;
    ui_kit::ui::SparklineView& sparkline() { return *m_spark; }
    ui_kit::ui::AppButton& orderButton() { return *m_order; }

Q_SIGNALS:
    void orderTicketRequested(const QString& market, const QString& symbol);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* addLabel(QVBoxLayout* layout, const QString& name, int size, int weight);
    void addSection(QVBoxLayout* layout, const QString& title, const QList<QStringList>& pairs);

    WatchAppearance& m_appearance;
    QWidget* m_scroll;
    QWidget* m_body;
    QLabel* m_placeholder;
    ui_kit::ui::SparklineView* m_spark;
    ui_kit::ui::AppButton* m_order;
    QHash<QString, QLabel*> m_parts;
    QString m_market;
    QString m_symbol;
};

} // namespace app::watch
