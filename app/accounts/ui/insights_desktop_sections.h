#pragma once

#include "app/accounts/account_insights.h"
#include "app/accounts/insights_page_rules.h"

#include <QFrame>
#include <QLabel>
#include <QTableWidget>

namespace app::accounts::ui {

class InsightsChartView;

// A titled card of the Account Insights panel: the card colour, a divider-coloured border
// rounded by 12, the bold title above its content.
class InsightsSectionCard final : public QFrame {
    Q_OBJECT
public:
    static constexpr int kRadius = 12;
    InsightsSectionCard(const QString& title, QWidget* content, QWidget* parent = nullptr);
    QLabel* titleLabel() const { return m_title; }
    QWidget* content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* m_title;
    QWidget* m_content;
};

// The "Yearly Breakdown" grid of a report: its columns share the width, rows and the header are
// ruled, the header is 40 high and a row 36.
class InsightsGridWrapper final : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 40;
    static constexpr int kRowHeight = 36;
    // `centred`: every cell centred (the trading history's yearly rows); otherwise the year
    // reads as a label and the amounts line up on the right.
    InsightsGridWrapper(const InsightsGrid& grid, const QString& name, bool centred = false,
                        QWidget* parent = nullptr);
};

// What a report without rows shows in its place.
class InsightsEmptyPlaceholder final : public QLabel {
    Q_OBJECT
public:
    static inline const QString kText =
        QStringLiteral("No records — enter an account and press Get");
    explicit InsightsEmptyPlaceholder(QWidget* parent = nullptr);
};

// One of the panel's trading history, markup and funds in/out sections: the placeholder alone
// while its report has no rows, otherwise the section's chart card (3 parts of the width) beside
// the "Yearly Breakdown" card (2 parts). Each new report builds both anew.
class DesktopInsightsSection final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChartFlex = 3;
    static constexpr int kGridFlex = 2;
    static constexpr int kCardGap = 12;

    explicit DesktopInsightsSection(InsightsSection section, QWidget* parent = nullptr);
    void setReply(const InsightsReply& reply);

    InsightsSection section() const { return m_section; }
    // Null while the other is shown.
    InsightsEmptyPlaceholder* placeholder() const { return m_placeholder; }
    InsightsSectionCard* chartCard() const { return m_chartCard; }
    InsightsSectionCard* gridCard() const { return m_gridCard; }
    InsightsChartView* chart() const;
    InsightsGridWrapper* grid() const;

private:
    void clear();

    InsightsSection m_section;
    InsightsEmptyPlaceholder* m_placeholder = nullptr;
    InsightsSectionCard* m_chartCard = nullptr;
    InsightsSectionCard* m_gridCard = nullptr;
};

// The three sections by name.
DesktopInsightsSection* desktopTradingHistorySection(QWidget* parent);
DesktopInsightsSection* desktopMarkupSection(QWidget* parent);
DesktopInsightsSection* desktopFundsInOutSection(QWidget* parent);

} // namespace app::accounts::ui
