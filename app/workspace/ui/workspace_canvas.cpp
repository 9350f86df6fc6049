#include "app/workspace/ui/workspace_canvas.h"

#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/panel_box_geometry.h"
#include "app/workspace/panel_catalogue.h"
#include "app/workspace/ui/panel_frame.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <utility>

namespace app::workspace::ui {

namespace {

constexpr int kFrameMargin = 6;

// The draggable bar between two docked tiles.
class SplitHandle : public QWidget {
public:
    SplitHandle(DesktopWorkspaceController& ws, DHomeLayout preset, DockHandle handle,
                QWidget* parent)
        : QWidget(parent)
        , m_ws(ws) {
        update(preset, std::move(handle));
    }
    // Handles are kept across rebuilds so that a drag in progress keeps its widget.
    void update(DHomeLayout preset, DockHandle handle) {
        m_preset = preset;
        m_handle = std::move(handle);
        setObjectName(QStringLiteral("splitHandle_") + m_handle.split);
        setCursor(m_handle.axis == DockNode::Axis::horizontal ? Qt::SplitHCursor
                                                              : Qt::SplitVCursor);
        setGeometry(m_handle.rect.toAlignedRect());
        QWidget::update();
    }
    QString key() const { return deskShareKey(m_preset, m_handle.split); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const auto c = app::ui_kit::ui::ThemeColors::of(this);
        p.setPen(Qt::NoPen);
        p.setBrush(app::ui_kit::ui::withAlpha(c.border, 0.6));
        const QRectF r(rect());
        const QRectF grip = m_handle.axis == DockNode::Axis::horizontal
                                ? QRectF(r.center().x() - 1.5, r.center().y() - 14, 3, 28)
                                : QRectF(r.center().x() - 14, r.center().y() - 1.5, 28, 3);
        p.drawRoundedRect(grip, 1.5, 1.5);
    }
    void mousePressEvent(QMouseEvent* e) override { m_last = e->globalPosition(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton) || m_handle.extent <= 0)
            return;
        const QPointF d = e->globalPosition() - m_last;
        m_last = e->globalPosition();
        const double step = m_handle.axis == DockNode::Axis::horizontal ? d.x() : d.y();
        DockNode probe;
        probe.name = m_handle.split;
        probe.fraction = defaultFraction();
        m_ws.setDeskShare(m_preset, m_handle.split,
                          m_ws.dockSplitFraction(m_preset, probe) + step / m_handle.extent);
    }

private:
    double defaultFraction() const {
        double out = 0.5;
        std::function<void(const DockTree&)> walk = [&](const DockTree& n) {
            if (!n || n->isLeaf())
                return;
            if (n->name == m_handle.split)
                out = n->fraction;
            walk(n->first);
            walk(n->second);
        };
        walk(homePresetTree(m_preset));
        return out;
    }

    DesktopWorkspaceController& m_ws;
    DHomeLayout m_preset;
    DockHandle m_handle;
    QPointF m_last;
};

} // namespace

WorkspaceCanvas::WorkspaceCanvas(DesktopWorkspaceController& workspace, PanelBodyFactories bodies,
                                 QWidget* parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_bodies(std::move(bodies)) {
    setObjectName(QStringLiteral("workspaceCanvas"));
    // The workspace background under it shows through.
    setAutoFillBackground(false);
    const auto resync = [this] { scheduleSync(); };
    connect(&workspace, &DesktopWorkspaceController::panelsChanged, this, resync);
    connect(&workspace, &DesktopWorkspaceController::focusedPanelIdChanged, this, [this] {
        m_keyboardFollows = true;
        scheduleSync();
    });
    connect(&workspace, &DesktopWorkspaceController::currentPageChanged, this, resync);
    connect(&workspace, &DesktopWorkspaceController::homePresetChanged, this, resync);
    connect(&workspace, &DesktopWorkspaceController::splitFractionsChanged, this, resync);
    qApp->installEventFilter(this);
    sync();
}

WorkspaceCanvas::~WorkspaceCanvas() {
    qApp->removeEventFilter(this);
}

void WorkspaceCanvas::setGlassMode(bool glass) {
    m_glass = glass;
    sync();
}

void WorkspaceCanvas::setAccentProvider(std::function<QColor(const QString&)> accent) {
    m_accent = std::move(accent);
    sync();
}

QString WorkspaceCanvas::activePanelId() const {
    const QString focused = m_workspace.focusedPanelId();
    if (m_workspace.isPanelVisible(focused))
        return focused;
    const auto& panels = m_workspace.panels();
    return panels.isEmpty() ? QString() : panels.last().id;
}

PanelFrame* WorkspaceCanvas::ensureFrame(const QString& id) {
    if (PanelFrame* f = m_frames.value(id)) {
        // A builder that had nothing yet (its services come later in the page's wiring) is
        // asked again each time the panel is laid out, so a restored panel never stays empty.
        if (!f->body() && m_bodies.has(id))
            f->setBody(m_bodies.build(id, nullptr));
        return f;
    }
    auto* frame = new PanelFrame(id, m_bodies.build(id, nullptr), this);
    connect(frame, &PanelFrame::geometryEdited, this, [this](const QString& pid, const QRectF& r) {
        m_workspace.updatePanelGeometry(pid, r);
    });
    connect(frame, &PanelFrame::closeClicked, this,
            [this](const QString& pid) { m_workspace.togglePanel(pid); });
    m_frames.insert(id, frame);
    return frame;
}

void WorkspaceCanvas::sync() {
    if (m_syncing) {
        m_syncAgain = true;
        return;
    }
    m_syncing = true;
    do {
        m_syncAgain = false;
        syncNow();
    } while (m_syncAgain);
    m_syncing = false;
    giveKeyboardToFocusedPanel();
}

void WorkspaceCanvas::giveKeyboardToFocusedPanel() {
    if (!std::exchange(m_keyboardFollows, false))
        return;
    PanelFrame* frame = m_frames.value(m_workspace.focusedPanelId());
    if (!frame || !frame->isVisible())
        return;
    QWidget* now = QApplication::focusWidget();
    if (now && frame->isAncestorOf(now))
        return;
    // The field of this panel that had the keyboard last, else its first field. A body that
    // picks its own field once shown (the order tickets, the cancel window) does so after this.
    auto takes = [frame](QWidget* w) {
        return w && w != frame && frame->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
               (w->focusPolicy() & Qt::TabFocus);
    };
    QWidget* target = frame->focusWidget();
    if (!takes(target)) {
        target = nullptr;
        for (QWidget* w = frame->nextInFocusChain(); w && w != frame; w = w->nextInFocusChain())
            if (takes(w)) {
                target = w;
                break;
            }
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void WorkspaceCanvas::syncNow() {
    const QSizeF area = m_workspace.workspaceSize();
    const auto own = m_workspace.panelIdOfPage();
    const auto preset = m_workspace.homePresetOfPage(m_workspace.currentPage());
    DockedLayout docked;
    if (preset)
        docked = m_workspace.dockedLayout(*preset, area);
    const QString active = activePanelId();
    const QColor themeAccent = palette().color(QPalette::Highlight);

    // Split handles of the current layout, reusing the widgets of the same splits.
    QHash<QString, QWidget*> oldHandles;
    for (QWidget* h : std::as_const(m_handles))
        oldHandles.insert(static_cast<SplitHandle*>(h)->key(), h);
    m_handles.clear();
    if (preset)
        for (const DockHandle& h : docked.handles) {
            const QString key = deskShareKey(*preset, h.split);
            auto* handle = static_cast<SplitHandle*>(oldHandles.take(key));
            if (handle)
                handle->update(*preset, h);
            else
                handle = new SplitHandle(m_workspace, *preset, h, this);
            m_handles << handle;
        }
    for (QWidget* h : std::as_const(oldHandles)) {
        h->hide();
        h->deleteLater();
    }
    if (!oldHandles.isEmpty())
        m_stack.clear(); // a new widget may take a gone one's address: restack everything

    QSet<QString> shown;
    QList<PanelFrame*> dockedFrames;
    QList<PanelFrame*> floating;
    // A copy: building a body may change the workspace's list while it is walked.
    const PanelList panels = m_workspace.panels();
    for (const PanelWindow& p : panels) {
        if (!p.isVisible)
            continue;
        shown.insert(p.id);
        PanelFrame* frame = ensureFrame(p.id);
        PanelFrameState s;
        s.title = p.title;
        s.orderKind = isOrderKindPanel(p.id);
        QColor accent = m_accent ? m_accent(p.id) : QColor();
        s.accent = accent.isValid() ? accent : themeAccent;
        s.active = p.id == active;
        s.pagePanel = own && p.id == *own;
        s.docked = docked.rects.contains(p.id);
        s.glass = m_glass;
        frame->setState(s);
        QRectF r;
        if (s.pagePanel) {
            r = QRectF(QPointF(0, 0), area);
            frame->setGeometry(r.toAlignedRect());
        } else {
            // A stored rectangle from a larger screen or an older layout is shown within the
            // workspace; the first edit writes the shown one back.
            r = s.docked ? docked.rects.value(p.id)
                         : PanelBoxRules::forPanel(p.id, area).constrained(p.rect());
            frame->setPanelRect(r);
            frame->setGeometry(r.adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin)
                                   .toAlignedRect());
        }
        (s.docked || s.pagePanel ? dockedFrames : floating) << frame;
    }
    for (PanelFrame* f : std::as_const(floating)) {
        PanelBoxRules rules = PanelBoxRules::forPanel(f->panelId(), area);
        for (PanelFrame* other : std::as_const(floating))
            if (other != f)
                rules.neighbours << other->panelRect();
        f->setRules(rules);
    }
    for (auto it = m_frames.cbegin(); it != m_frames.cend(); ++it)
        if (!shown.contains(it.key()))
            it.value()->hide();
    // Bottom to top: page panel and docked tiles, split handles, floating boxes.
    QList<QWidget*> stack;
    for (PanelFrame* f : dockedFrames)
        stack << f;
    for (QWidget* h : std::as_const(m_handles))
        stack << h;
    for (PanelFrame* f : floating)
        stack << f;
    if (stack != m_stack) {
        // Raise only from the first place where the order differs.
        int same = 0;
        while (same < stack.size() && same < m_stack.size() && stack[same] == m_stack[same])
            ++same;
        for (int i = same; i < stack.size(); ++i)
            stack[i]->raise();
        m_stack = stack;
    }
    // A frame lying wholly under one frame above it is not painted: it could not be seen
    // through more than a faint tint, and painting a stack of 36 panels would cost a page switch
    // a hundred milliseconds. It stays shown: hiding it would tell its body the panel closed,
    // and the body would let its symbols and fetches go while the panel is still open.
    for (int i = 0; i < stack.size(); ++i) {
        bool covered = false;
        for (int j = i + 1; j < stack.size() && !covered; ++j)
            covered = qobject_cast<PanelFrame*>(stack[j]) &&
                      stack[j]->geometry().contains(stack[i]->geometry());
        if (auto* frame = qobject_cast<PanelFrame*>(stack[i])) {
            frame->setCovered(covered);
            frame->setVisible(true);
        } else {
            stack[i]->setVisible(!covered); // a split handle
        }
    }
}

bool WorkspaceCanvas::isInCoveredFrame(const QWidget* w) const {
    for (; w && w != this; w = w->parentWidget())
        if (auto* frame = qobject_cast<const PanelFrame*>(w))
            return frame->parentWidget() == this && frame->isCovered();
    return false;
}

bool WorkspaceCanvas::focusNextPrevChild(bool next) {
    // Tab passes over the fields of panels nobody can see, as it did when they were hidden.
    const QWidget* start = QApplication::focusWidget();
    for (int step = 0; step < kMaxFocusSteps; ++step) {
        if (!QWidget::focusNextPrevChild(next))
            return false;
        const QWidget* now = QApplication::focusWidget();
        if (!isInCoveredFrame(now) || now == start)
            return true;
    }
    return true;
}

void WorkspaceCanvas::scheduleSync() {
    if (m_syncQueued)
        return;
    m_syncQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_syncQueued = false;
        sync();
    });
}

void WorkspaceCanvas::scheduleRescale() {
    if (m_rescalePending)
        return;
    m_rescalePending = true;
    // After the frame in which the new size is seen, as the layout settles.
    QTimer::singleShot(0, this, [this] {
        m_rescalePending = false;
        const QSizeF now(size());
        if (now != m_workspace.workspaceArea())
            m_workspace.rescaleWorkspace(now);
        m_workspace.initialiseWorkspace();
        sync();
    });
}

void WorkspaceCanvas::resizeEvent(QResizeEvent*) {
    if (QSizeF(size()) != m_workspace.workspaceArea() || !m_workspace.workspaceInitialised())
        scheduleRescale();
}

bool WorkspaceCanvas::eventFilter(QObject* watched, QEvent* event) {
    // A press anywhere in a frame focuses its panel before the press reaches the content.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        for (QWidget* w = static_cast<QWidget*>(watched); w && w != this; w = w->parentWidget())
            if (auto* frame = qobject_cast<PanelFrame*>(w)) {
                if (frame->parentWidget() == this)
                    m_workspace.focusPanel(frame->panelId());
                break;
            }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace app::workspace::ui
