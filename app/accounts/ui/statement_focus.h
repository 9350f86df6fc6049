#pragma once

#include <functional>

class QWidget;

namespace app::accounts {
class AccountCodeSource;
}

namespace app::accounts::ui {

// The Account Statement window's first focus, run once after its first frame is drawn: a user
// with exactly one account code has the account fixed, so the keys go to the input after it;
// anyone else (and a missing or unloaded list) starts in the account field. A window no longer
// shown by then is left alone.
struct StatementFocusTargets {
    QWidget* window = nullptr;
    QWidget* accountField = nullptr;
    QWidget* afterAccount = nullptr;
};

// `afterNextFrame` registers a callback that runs once after the next frame (the engine's
// next-frame hook); `codes` is the client-list service's source, null when none is registered.
void focusStatementFieldAfterFirstFrame(
    const std::function<void(std::function<void()>)>& afterNextFrame,
    const AccountCodeSource* codes, StatementFocusTargets targets);

// The step itself, as it runs after the frame.
void focusStatementField(const AccountCodeSource* codes, const StatementFocusTargets& targets);

} // namespace app::accounts::ui
