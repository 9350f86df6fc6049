#pragma once

#include "app/ui_kit/feedback/toast_presenter.h"
#include "app/ui_kit/screen_scale.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QVariantAnimation;

namespace app::ui_kit::ui {

// The spinning progress indicator of the kit, in the palette's accent.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(int diameter = 32, double stroke = 3, QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(m_diameter, m_diameter); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_diameter;
    double m_stroke;
    double m_angle = 0;
    QVariantAnimation* m_anim;
};

// The layer over the whole window with a small card reading the latest status ("loading"). It
// takes every pointer and key event over the window while it is shown.
class LoadingOverlay : public QWidget {
    Q_OBJECT
public:
    LoadingOverlay(QWidget* root, const ScreenScale& scale);

    void setStatus(const QString& text);
    QString status() const;
    QRect cardGeometry() const;
    // Status texts sent so far (the stream's events).
    int statusEvents() const { return m_events; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void layoutCard();

    ScreenScale m_scale;
    QWidget* m_card;
    QLabel* m_status;
    double m_layerAlpha = 0;
    int m_events = 0;
};

// One per window: shows at most one overlay; a second show only re-sends "loading"; one hide
// removes it whatever number of shows came before.
class LoadingOverlayHolder : public QObject, public LoadingOverlayPresenter {
    Q_OBJECT
public:
    explicit LoadingOverlayHolder(QWidget* root, ScreenScale scale = {}, QObject* parent = nullptr);
    ~LoadingOverlayHolder() override;

    void showLoadingOverlay() override;
    void hideLoadingOverlay() override;
    bool isLoadingOverlayShown() const override { return !m_current.isNull(); }
    LoadingOverlay* current() const { return m_current; }
    void setScale(const ScreenScale& scale) { m_scale = scale; }

private:
    QPointer<QWidget> m_root;
    ScreenScale m_scale;
    QPointer<LoadingOverlay> m_current;
};

} // namespace app::ui_kit::ui
