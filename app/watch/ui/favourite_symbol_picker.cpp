/*
 * Offers symbols for the typed text and adds the chosen one to the selected watch list. Each edit
 * goes through onTextEdited(), which hands the capitals to m_options as a query and opens the
 * completer's popup on the rows that result. A click or Enter ends in chooseOption(), which calls
 * the controller, emits symbolChosen and empties the field a loop turn later. The delegate draws
 * each offer from the model's market, symbol and name roles. The completer does no filtering, so a
 * row in the popup is the same row in m_options.
 */
#include "app/watch/ui/favourite_symbol_picker.h"
#include "app/ui_kit/ui/common/window_scale.h"

#include "app/watch/ui/watch_list_dialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace app::watch {

// Lays the row out from left to right: each part starts 10 pixels after the measured end of the
// one before, and the name gets what is left.
void FavouriteSymbolOptionDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    // The painter is shared with the view's other rows, so its pen, brush, font and render hints
    // are put back at the end.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = option.palette;
    const QColor accent = pal.color(QPalette::Highlight);
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        QColor tint = accent;
        tint.setAlphaF(0.16);
        p->fillRect(option.rect, tint);
    }
    const QRect r = option.rect.adjusted(10, 0, -10, 0);
    const QString market = index.data(FavouriteSymbolOptionsModel::MarketRole).toString();
    const QString symbol = index.data(FavouriteSymbolOptionsModel::SymbolRole).toString();
    const QString name = index.data(FavouriteSymbolOptionsModel::NameRole).toString();

    QFont badgeFont = option.font;
    badgeFont.setPixelSize(10);
    badgeFont.setWeight(QFont::DemiBold);
    const QFontMetrics bm(badgeFont);
    // The badge is the text's width plus 6 on either side: a market 20 wide gives a badge of 32,
    // from 10 to 42 in a row starting at 0, and the symbol then starts at 52.
    const QRectF badge(r.left(), r.center().y() - 9, bm.horizontalAdvance(market) + 12, 18);
    QColor badgeFill = accent;
    badgeFill.setAlphaF(0.18);
    p->setPen(Qt::NoPen);
    p->setBrush(badgeFill);
    p->drawRoundedRect(badge, 5, 5);
    p->setFont(badgeFont);
    p->setPen(accent);
    p->drawText(badge, Qt::AlignCenter, market);

    QFont bold = option.font;
    bold.setBold(true);
    // Measured with the bold font it is drawn in; the plain font's metrics could give too narrow a
    // box.
    const QFontMetrics sm(bold);
    const int symbolLeft = int(badge.right()) + 10;
    p->setFont(bold);
    p->setPen(pal.color(QPalette::Text));
    const QRect symbolRect(symbolLeft, r.top(), sm.horizontalAdvance(symbol) + 2, r.height());
    p->drawText(symbolRect, Qt::AlignVCenter | Qt::AlignLeft, symbol);

    p->setFont(option.font);
    p->setPen(pal.color(QPalette::PlaceholderText));
    const QRect nameRect(symbolRect.right() + 10, r.top(), r.right() - symbolRect.right() - 10,
                         r.height());
    p->drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft,
                QFontMetrics(option.font).elidedText(name, Qt::ElideRight, nameRect.width()));
    p->restore();
}

QSize FavouriteSymbolOptionDelegate::sizeHint(const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const {
    // The width stays the base class's; only the height is set, scaled for the widget that shows
    // the row.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(),
                 app::ui_kit::ui::scaledHeight(option.widget, kRowHeight));
}

AddSymbolToFavouritesField::AddSymbolToFavouritesField(WatchController& controller,
                                                       const SymbolMaster& master, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_options(master) {
    setObjectName(QStringLiteral("favouriteSymbolPicker"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("favouritePickerInput"));
    m_edit->setPlaceholderText(tr("Add symbol to favourites"));
    m_edit->setAccessibleName(tr("Add symbol to favourites"));
    m_addIcon =
        m_edit->addAction(watchListIcon(WatchListIcon::plus, palette().color(QPalette::Highlight)),
                          QLineEdit::LeadingPosition);
    m_edit->setClearButtonEnabled(true);
    layout->addWidget(m_edit);

    // The completer is tied to the field with setWidget(), not QLineEdit::setCompleter(), so the
    // line edit neither opens the list nor writes the choice into its text; onTextEdited() and
    // chooseOption() do that work.
    m_completer = new QCompleter(&m_options, this);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setCompletionRole(FavouriteSymbolOptionsModel::SymbolRole);
    // Whole rows only: 300 / 44 gives 6.
    m_completer->setMaxVisibleItems(kPopupMaxHeight / FavouriteSymbolOptionDelegate::kRowHeight);
    m_completer->setWidget(m_edit); // offers follow our own ranking, not the completer's prefix
    QAbstractItemView* list = m_completer->popup();
    list->setObjectName(QStringLiteral("favouritePickerPopup"));
    list->setItemDelegate(new FavouriteSymbolOptionDelegate(list));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setMouseTracking(true);

    // textEdited reports the user's edits but not setText(), so writing the capitals back does not
    // call onTextEdited() again.
    connect(m_edit, &QLineEdit::textEdited, this, &AddSymbolToFavouritesField::onTextEdited);
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) { chooseOption(index.row()); });
    // While the popup is open, Enter belongs to the completer, whose activated signal brings the
    // highlighted row; acting here too could add the first offer instead.
    connect(m_edit, &QLineEdit::returnPressed, this, [this]() {
        // Enter without a highlighted offer takes the best one; with none, the user hears why
        // nothing was added.
        if (popup()->isVisible())
            return;
        if (m_options.rowCount() > 0)
            chooseOption(0);
        else if (const QString typed = m_edit->text().trimmed(); !typed.isEmpty())
            Q_EMIT noMatch(QStringLiteral("No match for ") + typed);
    });
}

void AddSymbolToFavouritesField::changeEvent(QEvent* e) {
    // The icon is drawn in a fixed colour, so a new palette needs a new icon.
    if (e->type() == QEvent::PaletteChange)
        m_addIcon->setIcon(
            watchListIcon(WatchListIcon::plus, palette().color(QPalette::Highlight)));
    QWidget::changeEvent(e);
}

QAbstractItemView* AddSymbolToFavouritesField::popup() const {
    return m_completer->popup();
}

void AddSymbolToFavouritesField::onTextEdited(const QString& text) {
    const QString upper = text.toUpper();
    if (upper != text) { // shown as capitals, the cursor where it was
        // setText() moves the cursor to the end, which would disturb typing in the middle of a
        // code; hence it is saved first.
        const int cursor = m_edit->cursorPosition();
        m_edit->setText(upper);
        m_edit->setCursorPosition(cursor);
    }
    m_options.setQuery(upper);
    // The popup closes when nothing matches, which also lets Enter reach the noMatch notice.
    if (m_options.rowCount() == 0) {
        popup()->hide();
        return;
    }
    const int rows = qMin(m_options.rowCount(), m_completer->maxVisibleItems());
    // The rectangle is in the field's coordinates: the list opens beneath it and takes its width
    // of 340, however wide the field is.
    const QRect below(0, 0, kPopupWidth, m_edit->height());
    popup()->setPalette(themeOf(*this)); // a window of its own: it takes the panel's theme
    m_completer->complete(below);
    // Set after complete(), which sizes the popup itself. Three offers give 3 * 44 = 132 plus the
    // frame; ten are counted as 6 and give 264 plus the frame.
    popup()->setFixedHeight(qMin(kPopupMaxHeight, rows * FavouriteSymbolOptionDelegate::kRowHeight +
                                                      2 * popup()->frameWidth()));
}

void AddSymbolToFavouritesField::chooseOption(int row) {
    // Held as a local value, since the query and its rows may change before the signal's receivers
    // are done.
    const SymbolEntity s = m_options.option(row);
    // An offer without a code, as for a row that holds no symbol, changes nothing and leaves the
    // popup as it is.
    if (s.symbolCode.isEmpty())
        return;
    popup()->hide();
    m_controller.addSymbolToSelectedWatchList(s.market, s.symbolCode);
    Q_EMIT symbolChosen(s.market, s.symbolCode);
    // Emptied after this turn of the loop, once the popup's own handling of the choice is done.
    QPointer<AddSymbolToFavouritesField> self(this);
    QTimer::singleShot(0, this, [self]() {
        if (!self)
            return;
        self->m_edit->clear();
        // clear() does not emit textEdited, so the query has to be emptied by hand to drop the old
        // offers.
        self->m_options.setQuery(QString());
        self->m_edit->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace app::watch
