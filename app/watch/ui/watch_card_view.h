#pragma once

#include <optional>

#include "app/watch/ui/selected_symbol_card.h"
#include "app/watch/watch_appearance.h"
#include "app/watch/watch_card_model.h"

#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QWidget>
#include <array>

namespace app::watch {

// Paints one card row: symbol with its market badge and name, last price over volume, the
// change over its percentage, bid and ask over their volumes, and the day's band with a bar
// marking low, high and the last price. A selected row takes the highlight, a row whose price
// just moved a 14 % tint of the rise or fall colour.
class WatchCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 54;
    static constexpr std::array<int, 6> kFlex{22, 13, 13, 13, 13, 22};

    WatchCardDelegate(WatchAppearance& appearance, QObject* parent = nullptr);
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int cardHeight() const;
    // The six cells of a card row of the given rectangle.
    static QList<QRect> cellRects(const QRect& row);
    // Where the row's market badge is drawn.
    QRect badgeRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;

private:
    struct Fonts {
        QFont base, bold, small;
    };
    Fonts fonts(const QStyleOptionViewItem& option) const;
    WatchAppearance& m_appearance;
};

// The six sortable titles over the card list; the sorted one is in the accent colour with an
// arrow.
class WatchCardHeader : public QWidget {
    Q_OBJECT
public:
    explicit WatchCardHeader(WatchCardModel& model, QWidget* parent = nullptr);
    QString titleAt(int cell) const;
    QSize sizeHint() const override;

    // A title as drawn at the header's width: in a smaller size when the cell is narrow, and
    // ended with "…" only when even that does not fit; never with its first letters cut.
    struct ShownTitle {
        QString text;
        QFont font;
    };
    ShownTitle shownTitleAt(int cell) const;
    // The smallest size a title is drawn in, against the header's own.
    static constexpr double kMinTitleScale = 0.8;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    WatchCardModel& m_model;
};

// The row the card list's keys move to: Arrow Down and Up by one, Page Down and Up by ten, from
// the selected row (clamped to the list), or from the first row (moving down) or the last (moving
// up) when none is selected. nullopt: not a key of the list. -1: a list key with no rows to
// move to.
std::optional<int> cardListKeyTarget(int key, int rowCount, int selectedRow);

// The market watch in the card ("modern") style: header, card list and, without rows, "No
// symbols" (or "No match for ..."). Scrolling reports the cards in view for the visible-row
// subscription.
class WatchCardView : public QWidget {
    Q_OBJECT
public:
    WatchCardView(WatchController& controller, WatchCardModel& model, WatchAppearance& appearance,
                  QWidget* parent = nullptr);
    ~WatchCardView() override;

    QListView& list() { return *m_list; }
    WatchCardModel& model() { return m_model; }
    QString emptyText() const { return m_empty->isHidden() ? QString() : m_empty->text(); }
    // The selected row's card right of the list, shown from this view width on.
    static constexpr int kDetailMinWidth = 1000;
    SelectedSymbolCard& detail() { return *m_detail; }
    // Shows the selected row (the first whose symbol matches, and market when one is set).
    void refreshDetail();
    // Selects and scrolls to the card of the symbol; false when it has none.
    bool revealRow(const QString& market, const QString& symbol);
    // After the rows or the selection change, and once after the view opens, the selected card
    // is scrolled into view this much later (the list has laid the new rows out by then).
    static constexpr int kRevealDelayMs = 90;
    // A card above the visible part is brought to the top, one below it to the bottom edge.
    void scrollCardRowIntoView(int row);
    // The shown row of the controller's selection, or -1.
    int selectedRow() const;
    // The market menu of a Favourite row whose symbol trades in two markets or more ("REG"
    // first, the rest alphabetical); a choice moves the row to that market. Opened by a click on
    // the row's market badge (`badge`, in the list viewport's coordinates) and opened below it;
    // none when the row cannot switch.
    QMenu* showRowMarketMenu(const QModelIndex& index, const QRect& badge);
    static QStringList switchableMarkets(const QStringList& markets);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

Q_SIGNALS:
    void symbolActivated(const QString& market, const QString& symbol);
    void cardMenuRequested(const QPoint& globalPos, const QString& market, const QString& symbol);
    void orderTicketRequested(const QString& market, const QString& symbol);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void reportViewport();
    void updateEmpty();
    void scheduleSelectedReveal();

    WatchController& m_controller;
    WatchCardModel& m_model;
    WatchAppearance& m_appearance;
    WatchCardDelegate* m_delegate;
    WatchCardHeader* m_header;
    QListView* m_list;
    QLabel* m_empty;
    SelectedSymbolCard* m_detail;
    engine::Clock::TimerId m_revealTimer = 0;
};

} // namespace app::watch
