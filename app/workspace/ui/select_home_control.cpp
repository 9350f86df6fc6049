/*
 * Draws the home preset button and its popup of preview tiles. A click on the button opens the
 * menu; a click on a tile hides the menu, emits chosen, and the control passes the preset to its
 * Apply callback. The workspace is the shared state: tiles read the current preset, split
 * fractions and focused panel from it, and its homePresetChanged signal refreshes the button.
 * Nothing here changes the preset itself.
 */
#include "app/workspace/ui/select_home_control.h"

#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/paint/painter_views.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/home_preset_apply.h"
#include "app/workspace/panel_catalogue.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace app::workspace::ui {

using app::ui_kit::ui::ThemeColors;
using app::ui_kit::ui::withAlpha;

HomePresetTile::HomePresetTile(const DesktopWorkspaceController& workspace, DHomeLayout preset,
                               QWidget* parent)
    : QAbstractButton(parent)
    , m_workspace(workspace)
    , m_preset(preset) {
    setObjectName(QStringLiteral("presetTile_") + homeLayoutName(preset));
    setToolTip(homeLayoutLabel(preset));
    setAccessibleName(homeLayoutLabel(preset));
    setCursor(Qt::PointingHandCursor);
    // The size must be fixed before syncPreviews runs, because cellRect derives each preview's
    // geometry from rect().
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_Hover);
    syncPreviews();
}

// Maps a cell given in fractions of the layout to pixels inside the tile. In a 236 by 133 tile the
// area is 230 by 127, so a left half (0, 0, 0.5, 1) becomes x 4.5, width 112, and the right half
// starts at 119.5, which leaves a 3 pixel gap between them.
QRectF HomePresetTile::cellRect(const QRectF& unit) const {
    const QRectF area = QRectF(rect()).adjusted(3, 3, -3, -3);
    return QRectF(area.x() + unit.x() * area.width() + 1.5,
                  area.y() + unit.y() * area.height() + 1.5, unit.width() * area.width() - 3,
                  unit.height() * area.height() - 3);
}

// Reconciles the child previews with the preset's cells by index, reusing a widget whose panel id
// still matches. Surplus widgets go first, so afterwards there is exactly one preview per cell.
void HomePresetTile::syncPreviews() {
    using app::ui_kit::ui::PanelPreviewView;
    const ThemeColors c = ThemeColors::of(this);
    const QList<PreviewCell> cells = previewCells(m_preset, m_workspace.splitFractionOverrides());
    while (m_previews.size() > cells.size())
        delete m_previews.takeLast();
    const QString focused = m_workspace.focusedPanelId();
    for (int i = 0; i < cells.size(); ++i) {
        // Only the current preset's tile can mark a panel as focused; the same panel in other
        // tiles stays plain.
        const bool active = isCurrent() && cells[i].panelId == focused;
        // Each panel in its own catalogue colour.
        const auto entry = panelCatalogueEntry(cells[i].panelId);
        const QColor accent = entry ? QColor::fromRgba(entry->color) : c.accent;
        // setLook only passes colours and the active flag, so a preview built for another panel is
        // replaced. The slot is set to null to make the creation step below fill it.
        if (i < m_previews.size() && m_previews[i]->panelId() != cells[i].panelId) {
            delete m_previews[i];
            m_previews[i] = nullptr;
        }
        if (i >= m_previews.size())
            m_previews.append(nullptr);
        if (!m_previews[i]) {
            m_previews[i] = new PanelPreviewView(cells[i].panelId, accent, c.text, active, this);
            m_previews[i]->setToolTip(panelTitle(cells[i].panelId));
            // A child created while its parent is already visible stays hidden until it is shown
            // explicitly.
            m_previews[i]->show();
        }
        m_previews[i]->setLook(accent, c.text, active);
        // Inside the cell's hairline border.
        m_previews[i]->setGeometry(cellRect(cells[i].rect).adjusted(1, 1, -1, -1).toRect());
    }
}

// Split fractions, focus, theme or the current preset may have changed while the menu was closed,
// so the previews are brought up to date at each opening.
void HomePresetTile::showEvent(QShowEvent* e) {
    QAbstractButton::showEvent(e);
    syncPreviews();
}

bool HomePresetTile::isCurrent() const {
    return m_workspace.currentHomePreset() == m_preset;
}

void HomePresetTile::paintEvent(QPaintEvent*) {
    const ThemeColors c = ThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const bool current = isCurrent();
    const bool hovered = underMouse();
    // The path is a fill shape only; no clip is set on the painter. The preview children paint
    // later, on top of everything drawn here.
    QPainterPath clip;
    clip.addRoundedRect(box, 16, 16);
    p.fillPath(clip, c.background);
    // The panels' boxes; the kit's previews inside them draw what each panel shows.
    for (const PreviewCell& cell : previewCells(m_preset, m_workspace.splitFractionOverrides())) {
        p.setPen(QPen(withAlpha(c.border, 0.8), 0.5));
        p.setBrush(c.surface);
        p.drawRoundedRect(cellRect(cell.rect), 2.5, 2.5);
    }
    // The current preset takes precedence over hover, so its accent border does not change under
    // the mouse.
    if (current) {
        p.setPen(QPen(c.accent, 2));
    } else if (hovered) {
        p.setPen(QPen(withAlpha(c.muted, 0.7), 1));
    } else {
        p.setPen(QPen(withAlpha(c.border, 0.6), 1));
    }
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, 16, 16);
    if (current) {
        // In a 236 by 133 tile, box.right() is 235, so the circle sits at (214, 6) and the tick
        // runs from (218.5, 14.5) through (221, 17) to (225.5, 11.5).
        const QRectF mark(box.right() - 5 - 16, box.top() + 5, 16, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(c.accent);
        p.drawEllipse(mark);
        QPainterPath tick;
        tick.moveTo(mark.x() + 4.5, mark.y() + 8.5);
        tick.lineTo(mark.x() + 7, mark.y() + 11);
        tick.lineTo(mark.x() + 11.5, mark.y() + 5.5);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
    }
}

SelectHomeMenu::SelectHomeMenu(const DesktopWorkspaceController& workspace, QWidget* parent)
    : QFrame(parent, Qt::Popup) {
    setObjectName(QStringLiteral("selectHomeMenu"));
    setAttribute(Qt::WA_WindowPropagation);
    setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setSpacing(8);
    const DHomeLayout order[] = {DHomeLayout::classic, DHomeLayout::trader, DHomeLayout::analyst,
                                 DHomeLayout::portfolio};
    for (int i = 0; i < 4; ++i) {
        auto* tile = new HomePresetTile(workspace, order[i], this);
        const DHomeLayout preset = order[i];
        // The preset is captured by value because the loop variable is gone when the click
        // arrives. Hiding first also means visibilityChanged(false) is delivered before chosen.
        connect(tile, &QAbstractButton::clicked, this, [this, preset] {
            // The menu closes as the first step of applying.
            hide();
            Q_EMIT chosen(preset);
        });
        // Fills the grid row by row: index 2, the analyst preset, lands in row 1, column 0.
        grid->addWidget(tile, i / 2, i % 2);
        m_tiles.append(tile);
    }
}

void SelectHomeMenu::showEvent(QShowEvent* e) {
    QFrame::showEvent(e);
    Q_EMIT visibilityChanged(true);
}

void SelectHomeMenu::hideEvent(QHideEvent* e) {
    QFrame::hideEvent(e);
    Q_EMIT visibilityChanged(false);
}

SelectHomeControl::SelectHomeControl(DesktopWorkspaceController& workspace, Apply apply,
                                     QWidget* parent)
    : QToolButton(parent)
    , m_workspace(workspace)
    , m_apply(std::move(apply))
    // The button's own style rules must not reach its popup: the menu belongs to the bar.
    , m_menu(new SelectHomeMenu(workspace, parent ? parent : this)) {
    setObjectName(QStringLiteral("selectHome"));
    setToolTip(QStringLiteral("Select Home"));
    setAccessibleName(QStringLiteral("Select Home"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setCheckable(false);
    connect(this, &QToolButton::clicked, this, &SelectHomeControl::toggleMenu);
    // An empty Apply callback is allowed; choosing a tile then just closes the menu.
    connect(m_menu, &SelectHomeMenu::chosen, this, [this](DHomeLayout p) {
        if (m_apply)
            m_apply(p);
    });
    connect(m_menu, &SelectHomeMenu::visibilityChanged, this, [this](bool shown) {
        if (!shown) {
            // A click on the button that closed the popup must not open it again at once.
            m_justClosed = underMouse();
            QTimer::singleShot(0, this, [this] { m_justClosed = false; });
        }
        refresh();
    });
    // Keeps the label right when the preset changes by a route other than this menu.
    connect(&m_workspace, &DesktopWorkspaceController::homePresetChanged, this,
            [this] { refresh(); });
    refresh();
}

void SelectHomeControl::toggleMenu() {
    if (m_menu->isVisible()) {
        m_menu->hide();
        return;
    }
    if (m_justClosed) {
        m_justClosed = false;
        return;
    }
    // A popup is a window of its own: it takes the theme from the bar it opens from.
    m_menu->setPalette(palette());
    m_menu->setAutoFillBackground(true);
    // The size must be settled before the position is computed, since the offset below uses the
    // menu's width.
    m_menu->adjustSize();
    // Aligns the right edges, 12 pixels under the button. A 160 wide button with a 500 wide menu
    // gives a local x of -340, so the menu extends to the left.
    const QPoint below = mapToGlobal(QPoint(width() - m_menu->width(), height() + 12));
    m_menu->move(below);
    m_menu->show();
}

// Rebuilds the label and repaints. The size hint depends on both text and font, so the layout is
// notified after both are set.
void SelectHomeControl::refresh() {
    setText(QStringLiteral("\u25A6  ") + homeLayoutLabel(m_workspace.currentHomePreset()) +
            QStringLiteral("  \u2195"));
    QFont f = font();
    f.setWeight(QFont::DemiBold);
    setFont(f);
    updateGeometry();
    update();
}

// A 120 pixel text gives a width of 120 + 20 + 2 = 142. A font height of 16 gives 24, which is
// raised to the minimum of 26.
QSize SelectHomeControl::sizeHint() const {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + 2 * kPadding + 2, std::max(fm.height() + 8, 26)};
}

void SelectHomeControl::paintEvent(QPaintEvent*) {
    // Drawn from the palette the theme gives the bar: a style sheet on the button would take
    // its text colour from the application palette instead, dark on the dark bar.
    const ThemeColors c = ThemeColors::of(this);
    // The open look is read from the menu at paint time; it stays in step because
    // visibilityChanged leads to refresh, which calls update.
    const bool on = m_menu->isVisible();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(on ? withAlpha(c.accent, 0.7) : withAlpha(c.border, 0.6), 1));
    p.setBrush(withAlpha(c.accent, on ? 0.22 : 0.12));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.setPen(palette().color(QPalette::Text));
    p.setFont(font());
    p.drawText(rect().adjusted(kPadding, 0, -kPadding, 0), Qt::AlignCenter, text());
}

} // namespace app::workspace::ui
