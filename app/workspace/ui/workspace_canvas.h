#pragma once

#include "app/workspace/home_presets.h"
#include "app/workspace/ui/panel_bodies.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace app::workspace {
class DesktopWorkspaceController;
}

namespace app::workspace::ui {

class PanelFrame;

// The workspace area: the visible panels of the current page drawn as framed boxes, docked
// tiles and their split handles on a docked Home, floating boxes above them. Frames are made
// once per panel id and kept (hidden) when their panel is hidden, so switching pages never
// rebuilds a body; a frame wholly covered by another stays shown but is not painted. All geometry
// lives in the controller; the canvas only mirrors it.
class WorkspaceCanvas : public QWidget {
    Q_OBJECT
public:
    WorkspaceCanvas(DesktopWorkspaceController& workspace, PanelBodyFactories bodies,
                    QWidget* parent = nullptr);
    ~WorkspaceCanvas() override;

    // Glass look of the frames (the "desktop_glass_mode" preference, true when unset).
    void setGlassMode(bool glass);
    // Accent of a panel's frame; the theme accent when absent or it gives an invalid colour.
    void setAccentProvider(std::function<QColor(const QString& id)> accent);

    PanelFrame* frameOf(const QString& id) const { return m_frames.value(id); }
    // The id drawn as active: the focused panel when visible, else the last panel of the list.
    QString activePanelId() const;
    // Rebuilds the children from the controller. Changes the controller announces are
    // coalesced into one sync on the next turn of the event loop.
    void sync();
    void scheduleSync();
    int frameCount() const { return int(m_frames.size()); }

protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Tab stops tried in one press before giving up on finding a field outside covered frames.
    static constexpr int kMaxFocusSteps = 200;
    bool isInCoveredFrame(const QWidget* w) const;
    void syncNow();
    void giveKeyboardToFocusedPanel();
    PanelFrame* ensureFrame(const QString& id);
    void scheduleRescale();

    DesktopWorkspaceController& m_workspace;
    PanelBodyFactories m_bodies;
    std::function<QColor(const QString&)> m_accent;
    QHash<QString, PanelFrame*> m_frames;
    QList<QWidget*> m_handles;
    // The bottom-to-top order last applied; restacking only when it changes keeps a switch
    // from repainting every frame several times.
    QList<QWidget*> m_stack;
    bool m_syncQueued = false;
    // A panel's body may run other code while it is built (a PIN store answering inside the
    // call): a sync asked for meanwhile runs after the one under way, never inside it.
    bool m_syncing = false;
    bool m_syncAgain = false;
    bool m_glass = true;
    bool m_rescalePending = false;
    // The focused panel changed (a command or a click brought one forward): once its frame is
    // shown, the keyboard goes into it.
    bool m_keyboardFollows = false;
};

} // namespace app::workspace::ui
