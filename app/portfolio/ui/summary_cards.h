#pragma once

#include "app/portfolio/portfolio_records.h"
#include "app/portfolio/position_rows.h"

#include <QColor>
#include <QHash>
#include <QWidget>
#include <optional>

class QLabel;

namespace app::ui_kit::ui {
class FlowLayout;
}

namespace app::portfolio::ui {

// The sign colour of an amount text (commas removed, 0 when not a number): green above 0, red
// below, none at 0. The shades follow the theme.
std::optional<QColor> colorForSignedText(const QString& text, bool darkTheme);
// Whether the widget's palette is a dark one.
bool isDarkPalette(const QWidget* widget);

// A circular progress ring: filled to clamp(|ratio|, 0, 1) in the amount's colour, the ratio as
// a percentage with one decimal in its centre.
class PlRing : public QWidget {
    Q_OBJECT
public:
    explicit PlRing(QWidget* parent = nullptr);
    void setValue(double ratio, const QColor& colour);
    double fillFraction() const;
    QString centreText() const;
    QColor colour() const { return m_colour; }
    QSize sizeHint() const override { return {112, 112}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    double m_ratio = 0;
    QColor m_colour;
};

// The summary cards of the Account Position panel: Net Worth, Ledger Balance, Tradable,
// Drawable, the Holdings and Leverage groups, and the Today's / Total P/L rings. The amounts come
// from the summary given (the panel's is moved by the live prices); the rings follow the
// live-priced totals.
class AccountSummaryCards : public QWidget {
    Q_OBJECT
public:
    static constexpr int kValueCardMinWidth = 360;
    static constexpr int kRingCardMinWidth = 400;
    explicit AccountSummaryCards(QWidget* parent = nullptr);

    void setValues(const AccountSummary& summary, const PlTotals& totals);

    // The shown text of a value ("Net Worth", ...) or group item ("Holdings/P/L", ...), and of a
    // ring card's amount ("Today's P/L", "Total P/L").
    QString valueText(const QString& key) const;
    // The colour the value is drawn in; invalid while it keeps the default text colour.
    QColor valueColour(const QString& key) const;
    PlRing* ring(const QString& title) const { return m_rings.value(title); }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    void fitHeight();
    QWidget* valueCard(const QString& title);
    QWidget* groupCard(const QString& title, const QStringList& items);
    QWidget* ringCard(const QString& title);
    void setValue(const QString& key, const QString& text, std::optional<QColor> colour);

    QHash<QString, QLabel*> m_values;
    QHash<QString, QColor> m_colours;
    QHash<QString, PlRing*> m_rings;
    app::ui_kit::ui::FlowLayout* m_flow = nullptr;
};

} // namespace app::portfolio::ui
