#pragma once

#include <QPointer>
#include <QWidget>

namespace engine {

class Engine;

// The root view of one engine. The application puts its screens inside it. A frame counts as
// drawn once the view has content and has been rendered, which also works while the window is
// still hidden (the window is shown only after the first frame).
class EngineView : public QWidget {
    Q_OBJECT
public:
    explicit EngineView(QWidget* parent = nullptr);
    void setEngine(Engine* engine) { m_engine = engine; }
    void requestFrame();
    bool hasContent() const;
    int framesDrawn() const { return m_frames; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void drawFrame();
    QPointer<Engine> m_engine;
    bool m_framePending = false;
    int m_frames = 0;
};

} // namespace engine
