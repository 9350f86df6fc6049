#pragma once

#include "app/ui_kit/links/link_opener.h"

#include <functional>
#include <memory>

namespace engine {
class UrlLauncherPlugin;
}

namespace app::core {
class AppInstance;
}

namespace app::workspace::ui {

class TerminalWorkspaceUi;

// Plugs the main menu's research links ("Research Portal", "Screener", "Analytics") into the
// terminal: each asks the analytics-info endpoint (`fetch`, after `prepare`) for its link and
// opens it in the system browser, https only; every failure ends in a toast of the terminal.
void plugMenuLinks(TerminalWorkspaceUi& ui, engine::UrlLauncherPlugin* launcher,
                   ui_kit::LinkOpener::Fetch fetch, std::function<void()> prepare);

// The same over the window: its URL launcher, and its HTTP client on the signed-in prefix with
// the sign-in cookies copied to the analytics-info path first.
void plugMenuLinks(TerminalWorkspaceUi& ui, core::AppInstance& instance);

// Opens the analytics page of one symbol over the same link path: the server's link with
// "&symbol=" and the symbol appended. Its notices go to `toasts`, which it keeps.
using SymbolLinkOpener = std::function<void(const QString& symbol)>;
SymbolLinkOpener analyticsSymbolOpener(engine::UrlLauncherPlugin* launcher,
                                       ui_kit::LinkOpener::Fetch fetch,
                                       std::function<void()> prepare,
                                       std::shared_ptr<ui_kit::ToastPresenter> toasts);
SymbolLinkOpener analyticsSymbolOpener(core::AppInstance& instance,
                                       std::shared_ptr<ui_kit::ToastPresenter> toasts);

} // namespace app::workspace::ui
