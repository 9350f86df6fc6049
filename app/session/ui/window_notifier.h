#pragma once

#include "app/session/session_ports.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace engine {
class Clock;
}

namespace app::ui_kit::ui {
class LoadingOverlayHolder;
class ModalStack;
class ToastHost;
} // namespace app::ui_kit::ui

namespace app::session::ui {

// Carries the answer of one modal question to the coroutine that waits for it.
class DialogAnswer : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void answered(bool confirmed);
};

// The session flows' notices, questions and loading overlay over the UI kit's toast queue,
// confirmation dialog and overlay of the window. The window is looked up at first use: pages are
// built after the session services.
class WindowNotifier final : public QObject, public Notifier {
    Q_OBJECT
public:
    WindowNotifier(engine::Clock& clock, std::function<QWidget*()> window,
                   QObject* parent = nullptr);
    ~WindowNotifier() override;

    void showToast(const QString& message, int durationMs, ToastTone tone) override;
    QCoro::Task<bool> confirm(QString title, QString message, QString confirmText,
                              QString cancelText) override;
    QCoro::Task<> inform(QString title, QString message, QString buttonText) override;
    void showLoadingOverlay() override;
    void hideLoadingOverlay() override;
    QCoro::Task<> showErrorCard(QString message) override;

    ui_kit::ui::ToastHost* toastHost();

private:
    QWidget* window();
    ui_kit::ui::ModalStack* modalStack();

    engine::Clock& m_clock;
    std::function<QWidget*()> m_window;
    QPointer<QWidget> m_boundWindow;
    QPointer<ui_kit::ui::ToastHost> m_toasts;
    QPointer<ui_kit::ui::ModalStack> m_modals;
    QPointer<ui_kit::ui::LoadingOverlayHolder> m_overlay;
};

} // namespace app::session::ui
