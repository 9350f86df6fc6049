#include "app/workspace/ui/desktop_terminal_page.h"
#include "app/ui_kit/ui/common/window_scale.h"

#include "app/core/root/ui/app_root_widget.h"
#include "app/ui_kit/ui/desktop/caption_controls.h"
#include "app/ui_kit/ui/desktop/desktop_cells.h"
#include "app/ui_kit/ui/desktop/message_panels.h"
#include "app/ui_kit/ui/feedback/toast_host.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/home_preset_apply.h"
#include "app/workspace/ui/main_menu_bar.h"
#include "app/workspace/ui/main_window_toolbar.h"
#include "app/workspace/ui/panel_colours.h"
#include "app/workspace/ui/select_home_control.h"
#include "app/workspace/ui/terminal_ui.h"
#include "app/workspace/ui/toolbar_page_button.h"
#include "app/workspace/ui/workspace_canvas.h"
#include "engine/api/plugins/window_manager.h"
#include "engine/api/preference_store.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::workspace::ui {

namespace {

// A strip that keeps its place until its subsystem plugs in, on the frame's surface.
QWidget* slotWidget(const QString& name, int height, QWidget* parent) {
    auto* w = new FrameSurface(parent);
    w->setObjectName(name);
    if (height > 0)
        w->setFixedHeight(height);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    return w;
}

void replaceContent(QWidget* slot, QWidget* content) {
    QLayout* l = slot->layout();
    while (QLayoutItem* item = l->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (content)
        l->addWidget(content);
}

// Design sizes of the frame, in units of the 1920 x 1080 design.
constexpr int kRailWidth = 116;
constexpr int kRailCell = 72;
constexpr int kRailIcon = 32;
constexpr int kTopBarHeight = 40;

} // namespace

namespace {
// Whether the focused control takes the key itself: it accepts the key's shortcut override.
bool claimsKey(QWidget* focus, QEvent* event) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape)
        return false;
    QKeyEvent probe(QEvent::ShortcutOverride, key->key(), key->modifiers());
    probe.ignore();
    QApplication::sendEvent(focus, &probe);
    return probe.isAccepted();
}
} // namespace

GlobalKeyEvent globalKeyEventFrom(const QKeyEvent& event) {
    GlobalKeyEvent e;
    e.key = event.key();
    e.press = event.type() == QEvent::KeyPress;
    e.autoRepeat = event.isAutoRepeat();
    e.ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    e.alt = event.modifiers().testFlag(Qt::AltModifier);
    e.keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    return e;
}

DesktopTerminalPage::DesktopTerminalPage(TerminalPageDeps deps, QWidget* parent)
    : QWidget(parent)
    , m_deps(std::move(deps)) {
    Q_ASSERT(m_deps.workspace && m_deps.clock);
    setObjectName(QStringLiteral("desktopTerminalPage"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    m_ui = std::make_unique<TerminalWorkspaceUi>(this, *m_deps.clock);
    m_commands = std::make_unique<WorkspaceCommands>(*m_deps.workspace, m_deps.orders, *m_ui);
    m_shortcuts = std::make_unique<GlobalShortcutHost>(
        *m_commands, *m_ui, [](const QString& line) { qDebug().noquote() << line; });

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(buildTopBar());
    m_mainToolbarRow =
        slotWidget(QStringLiteral("mainToolbarRow"), MainWindowToolbar::kHeight, this);
    m_mainToolbar = buildMainWindowToolbar(*m_deps.workspace, *m_commands, *m_ui, m_mainToolbarRow);
    m_mainToolbarRow->layout()->addWidget(m_mainToolbar);
    m_column->addWidget(m_mainToolbarRow);
    m_indices = slotWidget(QStringLiteral("indicesStrip"), 46, this);
    m_column->addWidget(m_indices);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_toolBar = new FrameSurface(this);
    m_toolBar->setObjectName(QStringLiteral("pageToolBar"));
    m_toolBar->setFixedWidth(kRailWidth);
    m_toolBarLayout = new QVBoxLayout(m_toolBar);
    m_toolBarLayout->setContentsMargins(0, 0, 0, 0);
    m_toolBarLayout->setSpacing(0);
    m_pageButtons = new QButtonGroup(this);
    m_pageButtons->setExclusive(true);
    row->addWidget(m_toolBar);

    PanelBodyFactories bodies = m_deps.bodies;
    m_canvas = new WorkspaceCanvas(*m_deps.workspace, std::move(bodies));
    m_background = new ui_kit::ui::WorkspaceBackground(m_canvas, true, this);
    row->addWidget(m_background, 1);
    m_column->addLayout(row, 1);

    m_statusBar = slotWidget(QStringLiteral("statusBar"), 26, this);
    m_column->addWidget(m_statusBar);

    setGlassMode(m_deps.workspace->preferences()
                     .getBool(QStringLiteral("desktop_glass_mode"))
                     .value_or(true));
    rebuildToolBar();
    applyFrameFlags();
    connect(m_deps.workspace, &DesktopWorkspaceController::frameFlagsChanged, this,
            [this] { applyFrameFlags(); });
    connect(m_deps.workspace, &DesktopWorkspaceController::sessionChanged, this,
            [this] { rebuildToolBar(); });
    connect(m_deps.workspace, &DesktopWorkspaceController::currentPageChanged, this, [this] {
        if (auto* b = m_pageButtons->button(m_deps.workspace->currentPage()))
            b->setChecked(true);
    });
    qApp->installEventFilter(this);
}

DesktopTerminalPage::~DesktopTerminalPage() {
    qApp->removeEventFilter(this);
    // The hooks go with the page; a controller that outlives it must not call them.
    if (m_deps.feedHooks && m_deps.workspace->panelFeedHooks() == m_deps.feedHooks.get())
        m_deps.workspace->setPanelFeedHooks(nullptr);
}

void DesktopTerminalPage::setGlassMode(bool glass) {
    m_glass = glass;
    m_canvas->setGlassMode(glass);
    m_background->setGlassMode(glass);
    for (auto* bar : findChildren<FrameSurface*>())
        bar->setGlass(glass);
}

QWidget* DesktopTerminalPage::buildTopBar() {
    auto* bar = new FrameSurface(this);
    bar->setObjectName(QStringLiteral("topBar"));
    bar->setFixedHeight(kTopBarHeight);
    // The top bar keeps its design height in a smaller window: the toasts, which are never
    // scaled, rest in its free room and need all of it.
    app::ui_kit::ui::keepWindowPixels(bar);
    auto* l = new QHBoxLayout(bar);
    l->setContentsMargins(10, 0, 10, 0);
    l->setSpacing(0);

    auto* logo = new QLabel(bar);
    logo->setObjectName(QStringLiteral("firmLogo"));
    logo->setFixedSize(84, 28);
    const QPixmap pix(m_deps.logoPath);
    if (!pix.isNull())
        logo->setPixmap(pix.scaled(logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        logo->setText(QStringLiteral("Orvex"));
    l->addWidget(logo);
    l->addSpacing(14);
    m_menuSlot = slotWidget(QStringLiteral("mainMenuBar"), 0, bar);
    m_menuSlot->setAutoFillBackground(false);
    m_menuSlot->layout()->addWidget(new MainMenuBar(*m_commands, m_menuSlot));
    l->addWidget(m_menuSlot);
    auto* dragArea = new ui_kit::ui::CaptionDragArea(m_deps.windowManager, true, bar);
    l->addWidget(dragArea, 1);
    // Notices rest in the caption's empty room, clear of the menu, Select Home and the window
    // buttons (a card there would hide them for its whole showing).
    QPointer<QWidget> room = dragArea;
    m_ui->toasts().setPlacementArea([this, room]() -> QRect {
        if (!room || !room->isVisible())
            return {};
        return QRect(room->mapTo(this, QPoint(0, 0)), room->size()).adjusted(8, 4, -8, -4);
    });

    auto* presets = new SelectHomeControl(
        *m_deps.workspace,
        [this](DHomeLayout p) {
            applyHomePreset(*m_deps.workspace, m_commands->orders(), *m_ui, p);
        },
        bar);
    l->addWidget(presets);
    l->addSpacing(18);

    engine::WindowManagerPlugin* wm = m_deps.windowManager;
    using ui_kit::ui::CaptionButton;
    auto* minimise = new CaptionButton(CaptionButton::Kind::minimize, wm, {}, QSize(25, 25), bar);
    minimise->setObjectName(QStringLiteral("captionMinimise"));
    minimise->setAccessibleName(QStringLiteral("Minimise"));
    l->addWidget(minimise);
    l->addSpacing(14);
    l->addWidget(new ui_kit::ui::CaptionMaximiseButton(wm, 25, 25, bar));
    l->addSpacing(14);
    // The window manager raises its close event; the close confirmation answers it.
    auto* close = new CaptionButton(CaptionButton::Kind::close, wm, {}, QSize(25, 25), bar);
    close->setObjectName(QStringLiteral("captionClose"));
    close->setAccessibleName(QStringLiteral("Close"));
    l->addWidget(close);
    return bar;
}

void DesktopTerminalPage::rebuildToolBar() {
    while (QLayoutItem* item = m_toolBarLayout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            for (QAbstractButton* b : m_pageButtons->buttons())
                if (w->isAncestorOf(b))
                    m_pageButtons->removeButton(b);
            delete w;
        }
        delete item;
    }
    const QList<ToolbarPage> pages = toolbarPages(m_deps.workspace);
    QStringList labels;
    int current = -1;
    for (int i = 0; i < pages.size(); ++i) {
        labels << pages[i].label;
        if (pages[i].page == m_deps.workspace->currentPage())
            current = i;
    }
    app::ui_kit::ui::ToolbarPagesRail::Options options;
    // The frame bar beneath paints the rail's surface in the workspace's look.
    options.paintsSurface = false;
    options.makeButton = [this, pages](int i, const QString& hint, QWidget* parent) {
        auto* b = new ToolbarPageButton(pages[i].page, pages[i].icon, pages[i].label, hint, parent);
        b->setMetrics(m_railCell, m_railIcon);
        return b;
    };
    auto* rail = new app::ui_kit::ui::ToolbarPagesRail(
        labels, current, [this, pages](int i) { m_deps.workspace->selectPage(pages[i].page); },
        // The user's own corner: profile, preferences, password and PIN, and the logout.
        new ProfileMenuButton(*m_commands, m_toolBar), m_toolBar, std::move(options));
    for (int i = 0; i < rail->buttons().size(); ++i)
        m_pageButtons->addButton(rail->buttons()[i], pages[i].page);
    m_toolBarLayout->addWidget(rail);
}

void DesktopTerminalPage::applyFrameFlags() {
    m_toolBar->setVisible(m_deps.workspace->showToolBar());
    m_mainToolbarRow->setVisible(m_deps.workspace->showToolBar());
    m_indices->setVisible(m_deps.workspace->showIndices());
    m_statusBar->setVisible(m_deps.workspace->showStatusBar());
}

void DesktopTerminalPage::setMenuBar(QWidget* menu) {
    replaceContent(m_menuSlot, menu);
}

void DesktopTerminalPage::setIndicesStrip(QWidget* strip) {
    replaceContent(m_indices, strip);
}

void DesktopTerminalPage::setStatusBar(QWidget* bar) {
    replaceContent(m_statusBar, bar);
}

void DesktopTerminalPage::applyScreenFactors(const app::core::ScreenFactors& factors) {
    // The rail's width, like the strips' heights, follows the window by itself; its cells are
    // sized by their hint, so they are given the window's lengths here.
    m_railCell = qMax(1, qRound(kRailCell * factors.height));
    m_railIcon = qMax(1, qRound(kRailIcon * factors.text));
    for (QAbstractButton* b : m_pageButtons->buttons())
        if (auto* page = qobject_cast<ToolbarPageButton*>(b))
            page->setMetrics(m_railCell, m_railIcon);
}

// The root of the window recomputes the factors on every layout and says when they change.
void DesktopTerminalPage::followRootScale() {
    app::core::ui::AppRootWidget* root = nullptr;
    for (QWidget* w = parentWidget(); w && !root; w = w->parentWidget())
        root = qobject_cast<app::core::ui::AppRootWidget*>(w);
    if (root == m_scaleSource)
        return;
    if (m_scaleSource)
        disconnect(m_scaleSource, nullptr, this, nullptr);
    m_scaleSource = root;
    if (!root)
        return;
    connect(root, &app::core::ui::AppRootWidget::screenFactorsChanged, this,
            &DesktopTerminalPage::applyScreenFactors);
    applyScreenFactors(root->screenFactors());
}

bool DesktopTerminalPage::event(QEvent* e) {
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show)
        followRootScale();
    return QWidget::event(e);
}

void DesktopTerminalPage::notePopupEscape(const QKeyEvent& key) {
    if (key.key() != Qt::Key_Escape)
        return;
    if (key.type() == QEvent::KeyRelease) {
        m_popupEscape = false;
        return;
    }
    // A popup may close while Qt asks who wants the key, before the press itself is delivered;
    // the press then lands on the field under it. Remember that this press began at a popup.
    if (QApplication::activePopupWidget()) {
        m_popupEscape = true;
        m_popupEscapeStamp = key.timestamp();
    }
}

bool DesktopTerminalPage::isThisWindowOrItsDialog(QWidget* w) const {
    // The table shortcuts act on the workspace behind a dialog too (Preferences, say): the
    // dialog's keys count as this window's, whatever dialogs stand between.
    while (w && w != window()) {
        if (!qobject_cast<QDialog*>(w) || !w->parentWidget())
            return false;
        w = w->parentWidget()->window();
    }
    return w != nullptr;
}

bool DesktopTerminalPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress ||
        event->type() == QEvent::KeyRelease)
        notePopupEscape(*static_cast<QKeyEvent*>(event));
    // Only the keys of this page's own window, and only while the page is shown in it.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        watched->isWidgetType() && isVisible()) {
        auto* target = static_cast<QWidget*>(watched);
        if (isThisWindowOrItsDialog(target->window()) &&
            (target == target->window() || target->isWindow() == false)) {
            // Each key reaches the filter once per receiver in the parent chain; take it at the
            // widget that has the focus (or the window when nothing has).
            QWidget* focus = QApplication::focusWidget();
            QWidget* receiver = focus ? focus : target->window();
            if (target == receiver && event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                // A key that closed a popup goes no further: not to the panel under it either.
                const bool ofPopup =
                    m_popupEscape &&
                    m_popupEscapeStamp == static_cast<QKeyEvent*>(event)->timestamp();
                m_popupEscape = false;
                if (ofPopup || QApplication::activePopupWidget())
                    return true;
            }
            // A control that takes a key for itself says so the standard way, by accepting the
            // shortcut override (a field closing its own suggestion list on Escape).
            if (target == focus && event->type() == QEvent::KeyPress && claimsKey(focus, event))
                return QWidget::eventFilter(watched, event);
            if (target == receiver &&
                m_shortcuts->handleGlobalKey(globalKeyEventFrom(*static_cast<QKeyEvent*>(event))))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace app::workspace::ui
