/*
 * Provides the dialogs and the menu button through which watchlists are added, renamed and
 * deleted, along with the icons and palette copying they need. The menu button opens either a name
 * dialog or the manage dialog, and the manage dialog opens name dialogs of its own. A name dialog
 * knows nothing of the lists: it hands the entered text to the action it was given, and that
 * action calls the controller. The manage dialog does not edit its rows after an operation, but
 * rebuilds them when the store signals a change. Dialogs are opened without blocking and delete
 * themselves on close, so a returned pointer is valid only until then.
 */
#include "app/watch/ui/watch_list_dialogs.h"

#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/app_button.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace app::watch {

namespace kit = app::ui_kit::ui;

namespace {

// Dialog width: the frame adds 48 to its content, and the dialogs stay within 380 x 460.
constexpr int kContentWidth = 332;
constexpr int kMaxHeight = 460;
// A manage row's name has the row less its two buttons and the key count; longer names elide.
constexpr int kRowNameWidth = 220;

// The darker red is for light palettes and the lighter one for dark palettes, so the delete icon
// stands out on both.
QColor negativeColour(const QPalette& palette) {
    return kit::isLightPalette(palette) ? QColor(0xBE, 0x22, 0x33) : QColor(0xDD, 0x5F, 0x60);
}

// A dialog is a window of its own: it takes the theme from the widget that opens it.
void takeOpenerPalette(QWidget& dialog, QWidget* opener) {
    // Without an opener the dialog keeps the palette it already has.
    if (opener)
        dialog.setPalette(themeOf(*opener));
}

// The parent owns the button. Callers add the object name, the accessible name and the click
// handler themselves.
QToolButton* iconButton(const QIcon& icon, const QString& tip, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setIcon(icon);
    b->setIconSize(QSize(16, 16));
    b->setAutoRaise(true);
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

QPalette themeOf(const QWidget& widget) {
    // A widget with a style sheet of its own shows the application's palette: ask the nearest
    // ancestor without one.
    const QWidget* from = &widget;
    // The climb also stops at a widget without a parent, so a chain in which every widget has a
    // style sheet ends at the topmost one.
    while (from->testAttribute(Qt::WA_StyleSheet) && from->parentWidget())
        from = from->parentWidget();
    // Every role set explicitly: a window given it does not fall back to the application's.
    const QPalette& src = from->palette();
    QPalette p;
    // NColorGroups counts the active, disabled and inactive groups. The Current and All values
    // come after it in the enum, so the loop does not touch them.
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = QPalette::ColorGroup(g);
            const auto role = QPalette::ColorRole(r);
            p.setBrush(group, role, src.brush(group, role));
        }
    }
    return p;
}

// Every shape is given in a 16 by 16 grid, whatever the size asked for. For size 16 the pixmap is
// 32 pixels wide and the scale is 2, so the grid's middle, 8, lands on pixel 16. The colour is
// fixed in the pixmap, so a theme change needs a new icon.
QIcon watchListIcon(WatchListIcon kind, const QColor& colour, int size) {
    QPixmap pm(size * 2, size * 2); // drawn at twice the size, so it stays sharp when scaled
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(pm.width() / 16.0, pm.height() / 16.0);
    QPen pen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    switch (kind) {
    case WatchListIcon::dots:
        // The dots are filled without an outline; the pen would add half its width, 0.75, to each
        // radius of 1.5.
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        for (double x : {3.5, 8.0, 12.5})
            p.drawEllipse(QPointF(x, 8), 1.5, 1.5);
        break;
    case WatchListIcon::plus:
        p.drawLine(QPointF(8, 3), QPointF(8, 13));
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case WatchListIcon::list:
        for (double y : {4.0, 8.0, 12.0}) {
            // With the round cap a single point comes out as a dot as wide as the pen, which
            // serves as the line's bullet.
            p.drawPoint(QPointF(3, y));
            p.drawLine(QPointF(6, y), QPointF(13.5, y));
        }
        break;
    case WatchListIcon::pencil: {
        QPainterPath path;
        path.moveTo(3, 13);
        path.lineTo(3.8, 10.2);
        path.lineTo(10.8, 3.2);
        path.lineTo(12.8, 5.2);
        path.lineTo(5.8, 12.2);
        path.closeSubpath();
        p.drawPath(path);
        p.drawLine(QPointF(9.5, 4.5), QPointF(11.5, 6.5));
        break;
    }
    case WatchListIcon::tune:
        for (const auto& [y, knob] :
             {std::pair{4.0, 10.5}, std::pair{8.0, 5.0}, std::pair{12.0, 9.0}}) {
            p.drawLine(QPointF(2.5, y), QPointF(13.5, y));
            // The brush fills the knob, which is drawn after its line and so covers it. Lines take
            // no brush, so leaving it set for the next pass changes nothing there.
            p.setBrush(colour);
            p.drawEllipse(QPointF(knob, y), 1.6, 1.6);
        }
        break;
    case WatchListIcon::bin:
        p.drawLine(QPointF(2.5, 4.5), QPointF(13.5, 4.5));
        p.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 2.5));
        p.drawLine(QPointF(6.5, 2.5), QPointF(9.5, 2.5));
        p.drawLine(QPointF(9.5, 2.5), QPointF(9.5, 4.5));
        p.drawRoundedRect(QRectF(4, 4.5, 8, 9), 1.2, 1.2);
        p.drawLine(QPointF(6.7, 7), QPointF(6.7, 11));
        p.drawLine(QPointF(9.3, 7), QPointF(9.3, 11));
        break;
    }
    // The painter must release the pixmap before the icon takes a copy of it.
    p.end();
    return QIcon(pm);
}

WatchListNameDialog::WatchListNameDialog(const QString& title, const QString& initial,
                                         Action action, QWidget* parent)
    : kit::DesktopDialogFrame(title, kContentWidth, parent)
    , m_action(std::move(action)) {
    setObjectName(QStringLiteral("watchListNameDialog"));
    // The palette has to be in place before the Cancel button below reads its colours from it.
    takeOpenerPalette(*this, parent);
    setMaximumHeight(kMaxHeight);
    // The cast is unchecked: it relies on the dialog frame giving its body host a QVBoxLayout.
    auto* body = static_cast<QVBoxLayout*>(m_bodyHost->layout());
    body->addSpacing(16);
    m_field = new QLineEdit(initial, this);
    m_field->setObjectName(QStringLiteral("watchListName"));
    m_field->setPlaceholderText(tr("Watchlist name"));
    m_field->setAccessibleName(tr("Watchlist name"));
    // QLineEdit also cuts text it already holds to this limit, so a longer initial name appears
    // shortened in the field.
    m_field->setMaxLength(WatchController::kMaxWatchListName);
    m_field->setMinimumHeight(34);
    body->addWidget(m_field);
    body->addSpacing(18);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new kit::AppButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setFontSpec(14, 600);
    m_cancel->setPadding(16, 8);
    m_cancel->setBackgroundColour(palette().color(QPalette::Button));
    m_cancel->setTextColour(palette().color(QPalette::ButtonText));
    m_cancel->setOnTap([this]() { reject(); });
    buttons->addWidget(m_cancel);
    m_save = new kit::AppButton(tr("Save"), this);
    m_save->setObjectName(QStringLiteral("save"));
    m_save->setFontSpec(14, 600);
    m_save->setPadding(16, 8);
    m_save->setOnTap([this]() { save(); });
    buttons->addWidget(m_save);
    body->addLayout(buttons);
    connect(m_field, &QLineEdit::returnPressed, this, &WatchListNameDialog::save);
    m_field->setFocus(Qt::OtherFocusReason);
}

// Serves both the Save button and Enter in the field. A blank name, such as three spaces, returns
// false and leaves the dialog open with nothing run. Otherwise the action runs first and the
// dialog closes after it; without an action it just closes.
bool WatchListNameDialog::save() {
    const QString text = m_field->text();
    if (text.trimmed().isEmpty())
        return false;
    if (m_action)
        m_action(text); // the operation trims it
    accept();
    return true;
}

ManageWatchListsDialog::ManageWatchListsDialog(WatchController& controller, QWidget* parent)
    : kit::DesktopDialogFrame(tr("Manage Watchlists"), kContentWidth, parent)
    , m_controller(controller) {
    setObjectName(QStringLiteral("manageWatchListsDialog"));
    // This comes before the first rebuild(), which reads the icon colours from the dialog's
    // palette.
    takeOpenerPalette(*this, parent);
    setMaximumHeight(kMaxHeight);
    auto* body = static_cast<QVBoxLayout*>(m_bodyHost->layout());
    body->addSpacing(12);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither the viewport nor the list host paints a background, so the dialog's own shows
    // through behind the rows.
    scroll->viewport()->setAutoFillBackground(false);
    m_listHost = new QWidget(scroll);
    m_listHost->setAutoFillBackground(false);
    m_list = new QVBoxLayout(m_listHost);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    scroll->setWidget(m_listHost);
    body->addWidget(scroll, 1);
    body->addSpacing(14);
    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    m_add = new kit::AppButton(tr("Add Watchlist"), this);
    m_add->setObjectName(QStringLiteral("addWatchList"));
    m_add->setFontSpec(14, 600);
    m_add->setPadding(16, 8);
    m_add->setOnTap([this]() { openAdd(); });
    footer->addWidget(m_add);
    body->addLayout(footer);
    // Add, rename and delete need no refresh code of their own: the rows follow the store's
    // signal, wherever the change was made.
    connect(&controller.store(), &WatchListStore::listsChanged, this,
            &ManageWatchListsDialog::rebuild);
    rebuild();
}

void ManageWatchListsDialog::rebuild() {
    // A row's own button may have led here: the old rows go once its signal is done.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        // takeAt() hands over the layout item but not its widget, so the two are released
        // separately. The closing stretch has no widget, and only its item is deleted.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // The entries point at buttons that are now due for deletion, so they must not outlive this
    // step.
    m_rows.clear();
    const WatchListGroups& groups = m_controller.store().groups();
    // The last list cannot be deleted: its button is greyed out with a tooltip giving the reason,
    // and confirmDelete() checks the same condition again.
    const bool onlyOne = groups.size() <= 1;
    const QColor accent = palette().color(QPalette::Highlight);
    const QColor disabled = palette().color(QPalette::Disabled, QPalette::Text);
    for (int i = 0; i < groups.size(); ++i) {
        // Dividers go between rows only: three lists get two of them.
        if (i > 0) {
            auto* divider = new QFrame(m_listHost);
            divider->setFrameShape(QFrame::HLine);
            divider->setFixedHeight(1);
            divider->setStyleSheet(QStringLiteral("background: palette(mid); border: none;"));
            m_list->addWidget(divider);
        }
        auto* row = new QWidget(m_listHost);
        row->setObjectName(QStringLiteral("watchListRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(2, 6, 0, 6);
        const QString text =
            groups[i].name + QStringLiteral("  (") + QString::number(groups[i].keys.size()) + u')';
        // A long name (one stored before names were bounded) elides: the row's buttons stay
        // in view; the whole name is the tooltip and what a screen reader says.
        const QString name = groups[i].name;
        auto* label = new QLabel(row);
        label->setTextFormat(Qt::PlainText);
        // Only the name is elided and the count is added afterwards, so the number of keys stays
        // readable beside a shortened name.
        label->setText(label->fontMetrics().elidedText(name, Qt::ElideRight, kRowNameWidth) +
                       QStringLiteral("  (") + QString::number(groups[i].keys.size()) + u')');
        label->setToolTip(text);
        label->setAccessibleName(text);
        // With the Ignored policy the label's text width does not count in the layout, so a long
        // name cannot push the buttons out of the row.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setMinimumWidth(0);
        line->addWidget(label, 1);
        QToolButton* rename =
            iconButton(watchListIcon(WatchListIcon::pencil, accent), tr("Rename"), row);
        rename->setObjectName(QStringLiteral("rename"));
        rename->setAccessibleName(tr("Rename %1").arg(name));
        // The index is the row's position at this rebuild; when the lists change, the button is
        // replaced together with its index.
        connect(rename, &QToolButton::clicked, this, [this, i]() { openRename(i); });
        line->addWidget(rename);
        QToolButton* remove = iconButton(
            watchListIcon(WatchListIcon::bin, onlyOne ? disabled : negativeColour(palette())),
            onlyOne ? kLastListTip : tr("Delete"), row);
        remove->setObjectName(QStringLiteral("delete"));
        remove->setAccessibleName(tr("Delete %1").arg(name));
        remove->setEnabled(!onlyOne);
        // A disabled button still explains itself on hover.
        remove->setAttribute(Qt::WA_AlwaysShowToolTips);
        connect(remove, &QToolButton::clicked, this, [this, i]() { confirmDelete(i); });
        line->addWidget(remove);
        m_list->addWidget(row);
        m_rows.append({text, rename, remove});
    }
    // The stretch takes the spare height, so a few rows stay at the top instead of spreading out.
    m_list->addStretch(1);
}

// Only a count of exactly 1 takes the singular: 0 gives "0 scrips?", 1 gives "1 scrip?" and 2
// gives "2 scrips?".
QString ManageWatchListsDialog::deleteQuestion(const QString& name, int keyCount) {
    return QStringLiteral("Delete watchlist \"") + name + QStringLiteral("\" and its ") +
           QString::number(keyCount) +
           (keyCount == 1 ? QStringLiteral(" scrip?") : QStringLiteral(" scrips?"));
}

// Asks before deleting, and checks the index both before the question and after it. An index out
// of range, or a single remaining list, ends it without a question.
void ManageWatchListsDialog::confirmDelete(int index) {
    const WatchListGroups& groups = m_controller.store().groups();
    if (index < 0 || index >= groups.size() || groups.size() <= 1)
        return;
    // The name and count are copied because groups refers to the store's live lists, which can
    // change while the question is open.
    const QString name = groups[index].name;
    const int count = int(groups[index].keys.size());
    // A list and its symbols cannot be had back: the user says so first.
    QPointer<ManageWatchListsDialog> self(this);
    // A callback set in m_confirmDelete answers in place of the message box. Otherwise exec() runs
    // its own event loop, so other events are handled before the answer arrives.
    const bool yes = m_confirmDelete ? m_confirmDelete(name, count) : [&] {
        QMessageBox box(QMessageBox::Question, tr("Delete Watchlist"), deleteQuestion(name, count),
                        QMessageBox::NoButton, this);
        box.setPalette(themeOf(*this));
        // Enter keeps the list: deleting takes a deliberate choice.
        box.setDefaultButton(box.addButton(tr("Cancel"), QMessageBox::RejectRole));
        QPushButton* remove = box.addButton(tr("Delete"), QMessageBox::AcceptRole);
        box.exec();
        return box.clickedButton() == remove;
    }();
    // The pointer is tested first: once the dialog is gone, none of its members may be read.
    if (!self || !yes)
        return;
    // The lists may have changed while the question was open: delete the list asked about.
    const WatchListGroups& now = m_controller.store().groups();
    // Position and name must both still match. If the question was about "Tech" at index 1 and
    // "Banks" stands there now, nothing is deleted. The size test comes first because the list may
    // have become shorter.
    if (index < now.size() && now[index].name == name)
        m_controller.deleteWatchList(index);
}

// Returns null for an index out of range. Otherwise open() shows the dialog modally and returns at
// once, so the caller gets it while it is still waiting for input.
WatchListNameDialog* ManageWatchListsDialog::openRename(int index) {
    const WatchListGroups& groups = m_controller.store().groups();
    if (index < 0 || index >= groups.size())
        return nullptr;
    auto* d = new WatchListNameDialog(
        tr("Rename Watchlist"), groups[index].name,
        [this, index](const QString& name) { m_controller.renameWatchList(index, name); }, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    m_nameDialog = d;
    d->open();
    return d;
}

// Works like openRename() but starts with an empty field, and no index needs checking. The new row
// appears through the store's signal.
WatchListNameDialog* ManageWatchListsDialog::openAdd() {
    auto* d = new WatchListNameDialog(
        tr("Add Watchlist"), QString(),
        [this](const QString& name) { m_controller.addWatchList(name); }, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    m_nameDialog = d;
    d->open();
    return d;
}

WatchListMenuButton::WatchListMenuButton(WatchController& controller, QWidget* parent)
    : QToolButton(parent)
    , m_controller(controller)
    , m_menu(new QMenu(this)) {
    setObjectName(QStringLiteral("watchListMenuButton"));
    setToolTip(tr("Watchlist"));
    setAccessibleName(tr("Watchlist"));
    // The menu opens on the press itself, so the button needs no click handler.
    setPopupMode(QToolButton::InstantPopup);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(16, 16));
    setFixedSize(30, 28);
    m_menu->setObjectName(QStringLiteral("watchListMenu"));
    m_addAction = m_menu->addAction(tr("Add Watchlist"));
    m_manageAction = m_menu->addAction(tr("Manage Watchlists"));
    connect(m_addAction, &QAction::triggered, this, [this]() { openAddDialog(); });
    connect(m_manageAction, &QAction::triggered, this, [this]() { openManageDialog(); });
    // The palette is copied each time the menu is about to show, so the menu matches the theme of
    // that moment.
    connect(m_menu, &QMenu::aboutToShow, this, [this]() { m_menu->setPalette(themeOf(*this)); });
    setMenu(m_menu);
    // This comes last because it sets icons on both menu actions, which must exist by then.
    paintIcons();
}

void WatchListMenuButton::paintIcons() {
    const QColor text = palette().color(QPalette::Text);
    setIcon(watchListIcon(WatchListIcon::dots, text));
    m_addAction->setIcon(watchListIcon(WatchListIcon::plus, text));
    m_manageAction->setIcon(watchListIcon(WatchListIcon::list, text));
}

void WatchListMenuButton::paintEvent(QPaintEvent*) {
    // Drawn here rather than styled: a style sheet would also reach the dialogs it opens and
    // cut them off from the window's theme.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor border = palette().color(QPalette::Mid);
    if (underMouse() || isDown())
        border = palette().color(QPalette::Highlight);
    p.setPen(QPen(border, 1));
    p.setBrush(Qt::NoBrush);
    // A pen one pixel wide is centred on its path, so the half-pixel inset keeps the border inside
    // the widget and on whole pixels.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    const QSize icon = iconSize();
    // Centres the icon: in a button of 30 by 28 with a 16 pixel icon, its corner lies at (7, 6).
    const QRect box(QPoint((width() - icon.width()) / 2, (height() - icon.height()) / 2), icon);
    this->icon().paint(&p, box);
}

void WatchListMenuButton::changeEvent(QEvent* e) {
    // The icons hold the old text colour in their pixmaps, so they are drawn again; the border
    // needs no such step, as paintEvent() reads the palette each time.
    if (e->type() == QEvent::PaletteChange)
        paintIcons();
    QToolButton::changeEvent(e);
}

// Adds a list straight from the menu, without the manage dialog. The button is the dialog's parent
// and so the widget it takes its theme from.
WatchListNameDialog* WatchListMenuButton::openAddDialog() {
    auto* d = new WatchListNameDialog(
        tr("Add Watchlist"), QString(),
        [this](const QString& name) { m_controller.addWatchList(name); }, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->open();
    return d;
}

// Each call creates a new dialog, which fills its rows from the store while it is constructed.
ManageWatchListsDialog* WatchListMenuButton::openManageDialog() {
    auto* d = new ManageWatchListsDialog(m_controller, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->open();
    return d;
}

} // namespace app::watch
