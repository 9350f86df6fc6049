/*
 * Picks the field that gets the first keyboard focus and defers that choice until a frame has been
 * drawn. Both steps work on the same targets, of which any may be null.
 */
#include "app/accounts/ui/statement_focus.h"

#include "app/accounts/account_codes.h"

#include <QPointer>
#include <QWidget>

namespace app::accounts::ui {

void focusStatementField(const AccountCodeSource* codes, const StatementFocusTargets& targets) {
    if (!targets.window || !targets.window->isVisible())
        return;
    QWidget* target = targets.accountField;
    if (codes) {
        const AccountCodeList list = codes->accountCodes();
        if (list.loaded && list.codes.size() == 1 && targets.afterAccount)
            target = targets.afterAccount;
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void focusStatementFieldAfterFirstFrame(
    const std::function<void(std::function<void()>)>& afterNextFrame,
    const AccountCodeSource* codes, StatementFocusTargets targets) {
    // The window, its fields or the list may be gone by the time the frame is drawn.
    QPointer<QWidget> window = targets.window;
    QPointer<QWidget> account = targets.accountField;
    QPointer<QWidget> after = targets.afterAccount;
    QPointer<const AccountCodeSource> source = codes;
    afterNextFrame([window, account, after, source] {
        // Whatever was destroyed meanwhile arrives as null: without a window nothing happens,
        // without a source the account field is used, and without the later field focus also falls
        // back to the account field.
        focusStatementField(source, {window, account, after});
    });
}

} // namespace app::accounts::ui
