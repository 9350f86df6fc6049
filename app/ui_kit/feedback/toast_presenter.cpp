/*
 * Builds toast requests and works out where a notice sits in the window. The named variants all
 * end in the free showToast, which fills a ToastRequest and hands it to the presenter. The
 * placement functions are pure arithmetic and leave the presenter alone.
 */
#include "app/ui_kit/feedback/toast_presenter.h"

#include <algorithm>

namespace app::ui_kit {

ToastPresenter::~ToastPresenter() = default;
LoadingOverlayPresenter::~LoadingOverlayPresenter() = default;

void showToast(ToastPresenter& presenter, const QString& message, int durationMs,
               const QString& title, std::optional<quint32> argb) {
    ToastRequest r;
    r.message = message;
    // Zero and negative durations fall back to 3 seconds.
    r.durationMs = durationMs > 0 ? durationMs : 3000;
    r.title = title;
    r.argb = argb;
    presenter.showToast(r);
}

void showToastDefault(ToastPresenter& presenter, const QString& message) {
    showToast(presenter, message);
}
void showThemedToast(ToastPresenter& presenter, const QString& message) {
    showToast(presenter, message);
}
void showInfoToast(ToastPresenter& presenter, const QString& message) {
    showToast(presenter, message);
}
void showPlainToast(ToastPresenter& presenter, const QString& message) {
    showToast(presenter, message);
}
void showTitledToast(ToastPresenter& presenter, const QString& message, const QString& title) {
    // The duration is spelled out only because the title comes after it in the parameter list.
    showToast(presenter, message, 3000, title);
}

QString toastMessageText(const QString& message) {
    return message.isEmpty() ? QStringLiteral("No message") : message;
}

ToastPlacement toastPlacementAboveBottom(int windowWidth, int windowHeight, int cardHeight,
                                         int bottomClearance) {
    ToastPlacement p;
    // A window 1000 wide gives a width of 420 and left 290; one 300 wide gives 268 and left 16.
    // The outer max keeps the width from going negative in windows under 32.
    p.maxWidth = std::max(0, std::min(420, windowWidth - 32));
    p.left = (windowWidth - p.maxWidth) / 2;
    // In a window 800 high, a card of 60 with clearance 112 gets top 628. When the room runs out,
    // the top margin of 16 wins over the clearance.
    p.top = std::max(16, windowHeight - bottomClearance - cardHeight);
    return p;
}

ToastPlacement toastPlacementFor(int windowWidth) {
    ToastPlacement p;
    // 436 is the widest card plus its right margin of 16. A window 1000 wide gives left 564 and
    // width 420; one 400 wide gives left 16 and width 368.
    p.left = std::max(windowWidth - 436, 16);
    p.top = 16;
    p.maxWidth = std::max(0, std::min(420, windowWidth - p.left - 16));
    return p;
}

} // namespace app::ui_kit
