#include "app/page_set/ui/symbol_card_list.h"

#include "app/page_set/home_page_controller.h"
#include "app/page_set/ui/home_tab.h"

#include <QListWidget>
#include <QPointer>
#include <QStyledItemDelegate>

namespace app::page_set::ui {

namespace {

// Adds the card list's extra space around the first and tenth rows to the row painter below.
class CardSpacingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QAbstractItemDelegate* inner() const { return m_inner; }
    void setInner(QAbstractItemDelegate* inner) { m_inner = inner; }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        o.rect.adjust(0, SymbolCardList::extraAbove(index.row()), 0,
                      -SymbolCardList::extraBelow(index.row()));
        if (m_inner)
            m_inner->paint(p, o, index);
        else
            QStyledItemDelegate::paint(p, o, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize base = m_inner ? m_inner->sizeHint(option, index)
                                   : QStyledItemDelegate::sizeHint(option, index);
        return base + QSize(0, SymbolCardList::extraAbove(index.row()) +
                                   SymbolCardList::extraBelow(index.row()));
    }

private:
    QPointer<QAbstractItemDelegate> m_inner;
};

} // namespace

void fillSymbolCardList(QListWidget* view, const QList<HomeMover>& rows, const MoverLogos& logos) {
    auto* spacing = dynamic_cast<CardSpacingDelegate*>(view->itemDelegate());
    // The movers' painter is put back while the rows are refilled, so that it is kept.
    if (spacing)
        view->setItemDelegate(spacing->inner());
    fillMoversList(view, rows, SymbolCardList::kPlaceholderRows, logos);
    if (!spacing)
        spacing = new CardSpacingDelegate(view);
    spacing->setInner(view->itemDelegate());
    view->setItemDelegate(spacing);
    view->setSpacing(SymbolCardList::kGap);
    view->setMouseTracking(true); // rows light up under the pointer
}

} // namespace app::page_set::ui
