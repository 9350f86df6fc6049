#pragma once

#include "app/watch/favourite_symbol_options.h"
#include "app/watch/watch_controller.h"

#include <QStyledItemDelegate>
#include <QWidget>

class QCompleter;
class QLineEdit;
class QAbstractItemView;

namespace app::watch {

// One offered symbol: the market in a small tinted badge, the code in bold, the name cut with an
// ellipsis; 44 high, the highlighted row tinted.
class FavouriteSymbolOptionDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 44;
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The Favourite tab's "Add symbol to favourites" field. Typed letters show as capitals; the
// matching symbols of the master list open below the field (at most 300 high and 340 wide);
// choosing one adds it to the selected watch list (or reveals its row when listed) and, on the
// next loop turn, the field is emptied and keeps the focus.
class AddSymbolToFavouritesField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPopupWidth = 340;
    static constexpr int kPopupMaxHeight = 300;

    AddSymbolToFavouritesField(WatchController& controller, const SymbolMaster& master,
                               QWidget* parent = nullptr);

    QLineEdit& field() { return *m_edit; }
    FavouriteSymbolOptionsModel& options() { return m_options; }
    QAbstractItemView* popup() const;
    // What choosing the offer in `row` does.
    void chooseOption(int row);

protected:
    void changeEvent(QEvent* e) override;

Q_SIGNALS:
    void symbolChosen(const QString& market, const QString& symbol);
    // Enter on a text that matches no symbol: "No match for " and the text, for the panel to
    // show (the field keeps the text, so it can be mended).
    void noMatch(const QString& notice);

private:
    void onTextEdited(const QString& text);

    WatchController& m_controller;
    FavouriteSymbolOptionsModel m_options;
    QLineEdit* m_edit;
    QCompleter* m_completer;
    QAction* m_addIcon;
};

} // namespace app::watch
