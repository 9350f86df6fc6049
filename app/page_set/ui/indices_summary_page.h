/*
 * Declares a page that reads two controllers and keeps pointers to the widgets it must rewrite
 * when they change. The accessors hand out those widgets, which stay owned by the page through
 * Qt's parent links.
 */
#pragma once

#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace app::page_set {
class HomePageController;
class IndicesSummaryController;
} // namespace app::page_set

namespace app::page_set::ui {

// Declared only, as the class is private to the source file; `breadthBar` therefore hands it out
// as a plain `QWidget`.
class BreadthBar;

// "/IndicesSummary": the per-market totals four to a page, the breadth bar and one card per index.
class IndicesSummaryPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IndicesSummaryPage)
public:
    IndicesSummaryPage(IndicesSummaryController& summary, HomePageController& home,
                       std::function<void()> back, QWidget* parent = nullptr);

    // The market tile slots, in order.
    QList<QWidget*> tiles() const { return m_tiles; }
    QWidget* pageDots() const { return m_dots; }
    QLabel* breadthCounts() const { return m_counts; }
    QList<QLabel*> indexCards() const { return m_cards; }
    QToolButton* backToTop() const { return m_backToTop; }
    QLabel* unchangedLabel() const { return m_unchanged; }
    QWidget* breadthBar() const;

private:
    void syncStatus();
    void syncCards();

    // Held by reference, so both controllers must outlive the page.
    IndicesSummaryController& m_summary;
    HomePageController& m_home;
    QList<QWidget*> m_tiles;
    QWidget* m_dots;
    QWidget* m_unchangedRow;
    QHBoxLayout* m_unchangedLayout;
    // Empty part whose stretch equals the advanced share.
    QWidget* m_unchangedLead;
    QLabel* m_unchanged;
    BreadthBar* m_bar;
    QLabel* m_counts;
    QVBoxLayout* m_cardColumn;
    // In the order of the feed's rows; `syncCards` adds to it when more are needed.
    QList<QLabel*> m_cards;
    QToolButton* m_backToTop;
};

} // namespace app::page_set::ui
