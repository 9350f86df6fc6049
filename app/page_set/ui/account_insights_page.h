#pragma once

#include <QAbstractButton>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QScrollArea;
class QStackedWidget;

namespace app::accounts {
class AccountCodeSource;
class DAccountInsights;
} // namespace app::accounts
namespace app::accounts::ui {
class InsightsChartView;
}
namespace app::ui_kit::ui {
class AccountNumberRow;
}

namespace app::page_set::ui {

// A section tab of the page: a pill filled with the accent colour while selected, with the accent
// at 30 % otherwise.
class InsightsTabChip final : public QAbstractButton {
    Q_OBJECT
public:
    InsightsTabChip(const QString& label, bool selected, QWidget* parent = nullptr);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    QColor fillColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_selected;
};

// The page set's "Account Insights" body under its header: the account row, a sideways strip of
// the four report chips, and the selected report's body: charts and breakdown grids, scrolling.
// It reads and drives the same insights state as the desktop panel; a refused account or a failed
// load is told as a toast.
class AccountInsightsPage final : public QWidget {
    Q_OBJECT
public:
    struct Deps {
        accounts::DAccountInsights* controller = nullptr;
        const accounts::AccountCodeSource* codes = nullptr; // suggestions; none: no suggestions
        std::function<void(const QString&)> toast;
        std::function<void(bool shown)>
            overlay; // the window's loading overlay while a report loads
        // Asked before every load: without a network nothing is loaded and nothing is told.
        // None: always online.
        std::function<bool()> networkAvailable;
        // Get, or Enter in the account row, refreshes the Account page too. None: nothing more.
        std::function<void()> refreshAccountPage;
    };
    static constexpr int kStripHeight = 40;
    static constexpr int kSidePadding = 16;
    static constexpr int kGap = 10;
    static constexpr int kTradingChartHeight = 350;
    static constexpr int kMarkupChartHeight = 300;
    static constexpr int kGridRowHeight = 40;

    explicit AccountInsightsPage(Deps deps, QWidget* parent = nullptr);
    ~AccountInsightsPage() override;

    ui_kit::ui::AccountNumberRow* accountRow() const { return m_row; }
    QList<InsightsTabChip*> chips() const;
    QStackedWidget* sections() const { return m_stack; }
    // What a section's body shows now: empty without rows.
    QWidget* sectionBody(int section) const;

    // A chip's tap: the section is shown at once and its report loads.
    void selectInsightsSection(int index);
    // The page's first load: the remembered default account, then the first report.
    void start();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void get();
    // Loads a report's section unless the network is gone.
    void load(int index);
    void rebuildChips();
    void rebuildSection(int section);
    QWidget* buildBody(int section);
    QWidget* chartCard(int section, const QString& key, accounts::ui::InsightsChartView* view,
                       int height);

    Deps m_d;
    QPointer<accounts::DAccountInsights> m_c;
    ui_kit::ui::AccountNumberRow* m_row;
    QScrollArea* m_strip;
    QWidget* m_chipRow;
    QHBoxLayout* m_chipLayout;
    QStackedWidget* m_stack;
    QList<QScrollArea*> m_bodies;
    QPointer<accounts::ui::InsightsChartView> m_cgtMonthly; // the last monthly CGT card made
    // Series hidden by a legend tap, per chart title; kept across the rebuilds the tap causes.
    QHash<QString, QSet<int>> m_hidden;
};

} // namespace app::page_set::ui
