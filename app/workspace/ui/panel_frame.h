#pragma once

#include "app/workspace/panel_box_geometry.h"

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class QLabel;
class QToolButton;

namespace app::workspace::ui {

// How one panel box is drawn and what it allows.
struct PanelFrameState {
    QString title;
    QColor accent;       // the panel's accent (order tickets: buy or sell colour)
    bool active = false; // the workspace's active panel
    bool orderKind = false;
    bool pagePanel = false; // fills the page: no border, no title bar, fixed
    bool docked = false;    // a tile of a docked Home: no close button, fixed
    bool glass = true;
    bool operator==(const PanelFrameState&) const = default;
};

// The frame of one workspace panel: border, title bar with its close button, and the body.
// Moving and resizing with the pointer report each step's rectangle; the canvas hands it to the
// workspace controller, which is the one owner of the geometry.
class PanelFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTitleBarHeight = 30;
    static constexpr int kResizeHit = 8;

    PanelFrame(const QString& panelId, QWidget* body, QWidget* parent = nullptr);

    QString panelId() const { return m_id; }
    QWidget* body() const { return m_body; }
    // A body for a frame that was made without one (its builder had nothing to show yet).
    void setBody(QWidget* body);
    // A frame wholly under another one is not painted, but stays shown: its panel is still open
    // and keeps working (subscriptions, fetches); only a close hides the frame.
    void setCovered(bool covered);
    bool isCovered() const { return m_covered; }
    void setState(const PanelFrameState& state);
    const PanelFrameState& state() const { return m_state; }
    // The limits for pointer moves and resizes (floating boxes only).
    void setRules(const PanelBoxRules& rules) { m_rules = rules; }
    // The panel's exact rectangle in the workspace (the frame's geometry is rounded).
    void setPanelRect(const QRectF& rect) { m_panelRect = rect; }
    QRectF panelRect() const { return m_panelRect; }
    QToolButton* closeButton() const { return m_close; }
    bool isMovable() const { return !m_state.pagePanel && !m_state.docked; }

Q_SIGNALS:
    void geometryEdited(const QString& id, const QRectF& rect);
    void closeClicked(const QString& id);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void layoutChildren();
    QRectF bodyRect() const;

    QString m_id;
    QPointer<QWidget> m_body;
    QLabel* m_titleLabel;
    QToolButton* m_close;
    PanelFrameState m_state;
    PanelBoxRules m_rules;
    // The gesture under way: a move (no edges) or a resize, from the press position.
    bool m_dragging = false;
    ResizeEdges m_edges;
    QPointF m_pressGlobal;
    QRectF m_pressRect;
    QRectF m_panelRect;
    bool m_covered = false;
};

} // namespace app::workspace::ui
