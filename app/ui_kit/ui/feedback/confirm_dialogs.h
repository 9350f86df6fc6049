#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace app::ui_kit::ui {

class ModalRoute;
class ModalStack;

using DialogAction = std::function<void(ModalRoute& dialog)>;

struct ConfirmDialogOptions {
    QString title;
    std::optional<QString> message;     // default "Are you sure you want to close this\n window?"
    std::optional<QString> confirmText; // default "Confirm", or "Ok" with one button
    std::optional<QString> cancelText;  // default "Cancel"
    bool twoButtons = true;
    // Must close the dialog (through the handle it is given) when it is done.
    DialogAction onConfirm;
    // Absent: the cancel button closes its own dialog.
    DialogAction onCancel;
};

// The blurred, sliding confirmation card. Its confirm action runs at most once per dialog, so a
// second click (or a toast in the way of the close) can never confirm twice.
ModalRoute* showConfirmDialog(ModalStack& stack, ConfirmDialogOptions options);

struct YesNoDialogOptions {
    QString title;
    QString message;
    QWidget* content = nullptr; // shown in place of the message when given
    DialogAction onYes;         // closes the dialog itself
    std::function<void()> onNo; // runs after "No" closed the dialog
    // The look of the route: the barrier's colour, the entry's length and rise, and whether a
    // press on the barrier closes the dialog (running neither action).
    QColor barrier = QColor(0, 0, 0, 138);
    int entryMs = 400;
    bool riseOneCardHeight = false;
    bool barrierCloses = false;
};

ModalRoute* showYesNoDialog(ModalStack& stack, YesNoDialogOptions options);

QString defaultConfirmMessage();

} // namespace app::ui_kit::ui
