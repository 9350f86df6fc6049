/*
 * Window actions run through the window plugins: showing and placing a window, logging its id, and
 * asking before it is destroyed. A null window manager makes showing and centring do nothing.
 */
#include "app/core/ui/window_callbacks.h"

#include "engine/api/plugins/multi_window.h"
#include "engine/api/plugins/window_manager.h"

#include <QDebug>
#include <QMessageBox>
#include <QPointer>
#include <stdexcept>

namespace app::core::ui {

void showMainWindowWhenReady(engine::WindowManagerPlugin* wm) {
    if (!wm)
        return;
    if (wm->isMinimized())
        wm->restore();
    wm->show();
    wm->focus();
    wm->centre();
    wm->setHasShadow(false);
    wm->setAsFrameless();
}

void centreSecondaryWindow(engine::WindowManagerPlugin* wm) {
    if (wm)
        wm->centre();
}

void logMainWindowId(engine::MultiWindowPlugin* multiWindow) {
    // A null plugin and a plugin without a definition both become an empty optional, so both end
    // in the exception below.
    const auto def = multiWindow ? multiWindow->currentWindowDefinition() : std::nullopt;
    if (!def)
        throw std::runtime_error("Failed to get window definition");
    qInfo().noquote() << QStringLiteral("Main Window Controller: ") +
                             QString::number(def->windowId);
}

void confirmCloseWindow(QWidget* parent, engine::WindowManagerPlugin* wm) {
    // open() returns at once, so the answer comes after this function has ended. The guarded
    // pointer turns null if the plugin is deleted in the meantime, and a late Yes then does
    // nothing.
    QPointer<engine::WindowManagerPlugin> guard(wm);
    auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Close"),
                                QStringLiteral("Are you sure you want to close?"),
                                QMessageBox::Yes | QMessageBox::No, parent);
    box->setObjectName(QStringLiteral("confirmCloseDialog"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, box, [guard](int result) {
        if (result == QMessageBox::Yes && guard)
            guard->destroy();
    });
    box->open();
}

} // namespace app::core::ui
