#include "app/session/ui/window_notifier.h"

#include "app/session/ui/error_card_overlay.h"

#include "app/ui_kit/ui/feedback/confirm_dialogs.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"
#include "app/ui_kit/ui/feedback/modal_route.h"
#include "app/ui_kit/ui/feedback/toast_host.h"

#include <qcoro/qcorosignal.h>

namespace app::session::ui {

namespace {

// Notice colours (ARGB). The accent tone leaves the colour to the theme.
std::optional<quint32> toneColour(ToastTone tone) {
    switch (tone) {
    case ToastTone::Default:
        return 0xFF37474Fu;
    case ToastTone::Positive:
        return 0xFF2E7D32u;
    case ToastTone::Negative:
        return 0xFFC62828u;
    case ToastTone::Accent:
        break;
    }
    return std::nullopt;
}

} // namespace

WindowNotifier::WindowNotifier(engine::Clock& clock, std::function<QWidget*()> window,
                               QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_window(std::move(window)) {}

WindowNotifier::~WindowNotifier() = default;

QWidget* WindowNotifier::window() {
    if (!m_boundWindow && m_window) {
        QWidget* w = m_window();
        m_boundWindow = w ? w->window() : nullptr;
    }
    return m_boundWindow;
}

ui_kit::ui::ToastHost* WindowNotifier::toastHost() {
    if (!m_toasts) {
        if (QWidget* w = window()) {
            m_toasts = new ui_kit::ui::ToastHost(w, m_clock, w);
            // The top right corner holds the sign-in page's version number and the page
            // headers' icons; notices rest above the bottom edge instead.
            m_toasts->setRestAboveBottom(true);
        }
    }
    return m_toasts;
}

ui_kit::ui::ModalStack* WindowNotifier::modalStack() {
    if (!m_modals) {
        if (QWidget* w = window())
            m_modals = new ui_kit::ui::ModalStack(w, {}, toastHost(), w);
    }
    return m_modals;
}

void WindowNotifier::showToast(const QString& message, int durationMs, ToastTone tone) {
    if (ui_kit::ui::ToastHost* host = toastHost()) {
        ui_kit::ToastRequest request;
        request.message = message;
        request.durationMs = durationMs > 0 ? durationMs : 3000;
        request.argb = toneColour(tone);
        host->showToast(request);
    }
}

QCoro::Task<bool> WindowNotifier::confirm(QString title, QString message, QString confirmText,
                                          QString cancelText) {
    ui_kit::ui::ModalStack* stack = modalStack();
    if (!stack)
        co_return false;
    auto* answer = new DialogAnswer;
    QPointer<DialogAnswer> guard(answer);
    ui_kit::ui::ConfirmDialogOptions options;
    options.title = title;
    options.message = message;
    options.confirmText = confirmText;
    options.cancelText = cancelText;
    options.onConfirm = [guard](ui_kit::ui::ModalRoute& dialog) {
        dialog.close();
        if (guard)
            Q_EMIT guard->answered(true);
    };
    options.onCancel = [guard](ui_kit::ui::ModalRoute& dialog) {
        dialog.close();
        if (guard)
            Q_EMIT guard->answered(false);
    };
    ui_kit::ui::showConfirmDialog(*stack, options);
    const bool confirmed = co_await qCoro(answer, &DialogAnswer::answered);
    answer->deleteLater();
    co_return confirmed;
}

QCoro::Task<> WindowNotifier::inform(QString title, QString message, QString buttonText) {
    ui_kit::ui::ModalStack* stack = modalStack();
    if (!stack)
        co_return;
    auto* answer = new DialogAnswer;
    QPointer<DialogAnswer> guard(answer);
    ui_kit::ui::ConfirmDialogOptions options;
    options.title = title;
    options.message = message;
    options.confirmText = buttonText;
    options.twoButtons = false;
    options.onConfirm = [guard](ui_kit::ui::ModalRoute& dialog) {
        dialog.close();
        if (guard)
            Q_EMIT guard->answered(true);
    };
    ui_kit::ui::showConfirmDialog(*stack, options);
    co_await qCoro(answer, &DialogAnswer::answered);
    answer->deleteLater();
}

QCoro::Task<> WindowNotifier::showErrorCard(QString message) {
    QWidget* w = window();
    if (!w)
        co_return;
    QPointer<ErrorCardOverlay> card(ErrorCardOverlay::show(w, message));
    // Every caller waiting on the shown card resumes with its "OK".
    co_await qCoro(card.data(), &ErrorCardOverlay::dismissed);
}

void WindowNotifier::showLoadingOverlay() {
    if (!m_overlay) {
        if (QWidget* w = window())
            m_overlay = new ui_kit::ui::LoadingOverlayHolder(w, {}, w);
    }
    if (m_overlay)
        m_overlay->showLoadingOverlay();
}

void WindowNotifier::hideLoadingOverlay() {
    if (m_overlay)
        m_overlay->hideLoadingOverlay();
}

} // namespace app::session::ui
