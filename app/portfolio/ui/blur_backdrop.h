#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace app::portfolio::ui {

// A container that shows its one view over a blurred picture of what lies behind it in its
// window (the backdrop blur of floating cards). The picture is taken once per showing
// (`captureBackdrop`, with the container hidden), so moving the container only crops it anew.
class BlurBackdrop : public QWidget {
    Q_OBJECT
public:
    BlurBackdrop(QWidget* view, double sigma, QWidget* parent = nullptr);

    QWidget* view() const { return m_view; }
    double sigma() const { return m_sigma; }
    // Corner radius of the blurred area (the view's own card shape).
    void setRadius(double radius) { m_radius = radius; }
    // Takes the blurred picture of the window behind; call while this widget is hidden.
    void captureBackdrop();
    bool hasBackdrop() const { return !m_backdrop.isNull(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPointer<QWidget> m_view;
    double m_sigma;
    double m_radius = 16;
    QImage m_backdrop; // the whole window, blurred, in window coordinates
};

// The view behind a backdrop blur of `sigma` in both directions, or the view itself when
// `disabled` is true.
QWidget* wrapInBlur(QWidget* view, double sigma, bool disabled = false);

} // namespace app::portfolio::ui
