/*
 * Puts one text label into the host's root view and then schedules a frame; a root view that is no
 * QWidget is left untouched.
 */
#include "app/core/ui/app_main.h"

#include "engine/api/app_host.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace app::core::ui {

void startApplication(engine::AppHost* host) {
    auto* view = qobject_cast<QWidget*>(host->rootView());
    if (!view)
        return;
    auto* layout = new QVBoxLayout(view);
    layout->addWidget(new QLabel(QStringLiteral("Velmora")));
    host->scheduleFrame();
}

} // namespace app::core::ui
