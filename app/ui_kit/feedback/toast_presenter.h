#pragma once

#include <QString>
#include <optional>

namespace app::ui_kit {

// One transient notice. The colour is ARGB; absent means the theme's accent.
struct ToastRequest {
    QString message;
    int durationMs = 3000;
    QString title;
    std::optional<quint32> argb;
};

// What controllers see of the window's toast queue; the UI layer implements it and tests fake it.
class ToastPresenter {
public:
    virtual ~ToastPresenter();
    virtual void showToast(const ToastRequest& request) = 0;
    // Closes the shown notice and discards every notice still waiting.
    virtual void closeToast() = 0;
    virtual bool isToastShowing() const = 0;
};

// The thin variants every controller uses: 3 s, accent colour.
void showToast(ToastPresenter& presenter, const QString& message, int durationMs = 3000,
               const QString& title = {}, std::optional<quint32> argb = std::nullopt);
void showToastDefault(ToastPresenter& presenter, const QString& message);
void showThemedToast(ToastPresenter& presenter, const QString& message);
void showInfoToast(ToastPresenter& presenter, const QString& message);
void showPlainToast(ToastPresenter& presenter, const QString& message);
void showTitledToast(ToastPresenter& presenter, const QString& message, const QString& title = {});

// The text a notice shows for `message`: an empty message reads "No message".
QString toastMessageText(const QString& message);

// Placement of a notice in a window `windowWidth` wide: left margin max(W - 436, 16), top 16,
// right 16; at most 420 wide.
struct ToastPlacement {
    int left = 16;
    int top = 16;
    int maxWidth = 420;
};
ToastPlacement toastPlacementFor(int windowWidth);

// Room kept free under a notice that rests above the bottom edge: a bottom tab bar (96 high)
// and a gap.
inline constexpr int kToastBottomClearance = 112;
// Placement of a notice `cardHeight` high that rests centred above the bottom edge of a window
// `windowWidth` x `windowHeight`, `bottomClearance` above it (never above the top margin), at
// most 420 wide with 16 at either side. The top corners, where windows keep their version
// number, title-bar and header icons, stay uncovered.
ToastPlacement toastPlacementAboveBottom(int windowWidth, int windowHeight, int cardHeight,
                                         int bottomClearance = kToastBottomClearance);

// The window's loading overlay, as controllers see it. One overlay at most; one hide removes it.
class LoadingOverlayPresenter {
public:
    virtual ~LoadingOverlayPresenter();
    virtual void showLoadingOverlay() = 0;
    virtual void hideLoadingOverlay() = 0;
    virtual bool isLoadingOverlayShown() const = 0;
};

} // namespace app::ui_kit
