/*
 * Covers the window with a dimmed layer and a panel of tiles at its left, and shows itself from
 * its constructor. One event filter serves both the window, whose resizes the menu follows, and
 * the tiles, whose focus is reported to the controller and whose arrow keys move it. A press on
 * the barrier, Escape and the controller's close request all end in dismiss, which takes effect
 * once and schedules the menu's deletion. An entry's position in the controller's list is also its
 * tile's index.
 */
#include "app/page_set/ui/side_menu.h"

#include "app/page_set/ui/navigation_bar.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;

namespace {
// Two tiles with their shadows, the gap between them and the scroll bar.
constexpr int kPanelWidth = 364;
constexpr int kBarrierAlpha = 128; // black at 50 %
constexpr int kColumns = 2;
constexpr int kTileGap = 8;
} // namespace

SideMenu::SideMenu(BasePageController& controller, QWidget* window)
    : QWidget(window)
    , m_c(controller)
    , m_panel(new QWidget(this)) {
    setObjectName(QStringLiteral("pageSetSideMenu"));
    setAccessibleName(QStringLiteral("Side menu"));
    m_panel->setAutoFillBackground(true);
    m_panel->setBackgroundRole(QPalette::Base);
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(8, 16, 8, 16);
    auto* title = new QLabel(QStringLiteral("Menu"), m_panel);
    QFont f = title->font();
    f.setBold(true);
    f.setPixelSize(18);
    title->setFont(f);
    column->addWidget(title);
    auto* scroll = new QScrollArea(m_panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAccessibleName(QStringLiteral("Side menu entries"));
    auto* grid = new QWidget(scroll);
    grid->setAutoFillBackground(false);
    auto* tiles = new QGridLayout(grid);
    tiles->setContentsMargins(0, 8, 0, 8);
    tiles->setHorizontalSpacing(kTileGap);
    tiles->setVerticalSpacing(kTileGap);
    // Read once: the tiles pass only their index back, so the controller's entries must keep their
    // order while the menu is open.
    const QList<SideMenuEntry> entries = m_c.sideMenu();
    for (int i = 0; i < entries.size(); ++i) {
        auto* tile = new MenuTile(
            entries.at(i).image, entries.at(i).title,
            [this, i] {
                // A tap that lands while the menu closes runs nothing more.
                if (!m_closing)
                    m_c.runSideMenuEntry(i);
            },
            grid);
        tile->installEventFilter(this);
        // Fills row by row: entry 5 lands in row 5 / 2 = 2, column 5 % 2 = 1.
        tiles->addWidget(tile, i / kColumns, i % kColumns, Qt::AlignHCenter | Qt::AlignTop);
        m_tiles << tile;
    }
    // The empty row after the last takes the spare height, which keeps the tiles together at the
    // top.
    tiles->setRowStretch(tiles->rowCount(), 1);
    scroll->setWidget(grid);
    column->addWidget(scroll, 1);
    connect(&m_c, &BasePageController::sideMenuCloseRequested, this, &SideMenu::dismiss);
    window->installEventFilter(this);
    place();
    show();
    raise();
    // A negative highlight means none and falls back to the first tile. The filters are already
    // installed, so this focus also reaches highlightEntry.
    const int start = m_c.highlightedEntry() >= 0 ? m_c.highlightedEntry() : 0;
    if (MenuTile* first = tile(start))
        first->setFocus();
}

QStringList SideMenu::entryTitles() const {
    QStringList titles;
    for (const MenuTile* t : m_tiles)
        titles << t->label();
    return titles;
}

// Gives null for an index outside the list, which the constructor relies on when there are no
// entries.
MenuTile* SideMenu::tile(int index) const {
    return m_tiles.value(index);
}

// A step off either end is ignored. Right from tile 1 goes on to tile 2 in the next row, while Up
// from tile 1 gives -1 and stays.
void SideMenu::moveFocus(int from, int step) {
    const int to = from + step;
    if (to >= 0 && to < m_tiles.size())
        m_tiles.at(to)->setFocus();
}

// The flag is set first, so a call that comes back here through closed() or sideMenuClosed()
// returns at once.
void SideMenu::dismiss() {
    if (std::exchange(m_closing, true))
        return;
    hide();
    Q_EMIT closed();
    m_c.sideMenuClosed();
    // Deferred because this can run inside an event handler of the menu itself.
    deleteLater();
}

void SideMenu::place() {
    if (QWidget* w = parentWidget())
        setGeometry(w->rect());
    // In a window 300 wide the panel takes min(364, 300) = 300, the full width.
    m_panel->setGeometry(0, 0, std::min(kPanelWidth, width()), height());
}

void SideMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, kBarrierAlpha));
}

// The base class is not called, so the press stays accepted and does not travel on to the window
// underneath.
void SideMenu::mousePressEvent(QMouseEvent* event) {
    // A tap on the barrier closes the menu; one on the panel around the tiles does nothing.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        dismiss();
}

void SideMenu::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool SideMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    // For the window the cast gives null, which is not in the list, so the index is -1 and the
    // tile branches are skipped.
    const int index = m_tiles.indexOf(qobject_cast<MenuTile*>(watched));
    if (index >= 0 && event->type() == QEvent::FocusIn)
        m_c.highlightEntry(index);
    if (index >= 0 && event->type() == QEvent::KeyPress) {
        // The arrows walk the grid: left and right along a row, up and down a column.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
            moveFocus(index, -1);
            // Consumed even when the focus could not move, so the arrow does not go on to scroll
            // the area.
            return true;
        case Qt::Key_Right:
            moveFocus(index, 1);
            return true;
        case Qt::Key_Up:
            moveFocus(index, -kColumns);
            return true;
        case Qt::Key_Down:
            moveFocus(index, kColumns);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace app::page_set::ui
