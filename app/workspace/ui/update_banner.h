#pragma once

#include "app/workspace/desktop_update.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace app::ui_kit::ui {
class AppButton;
class UpdateOverlayHost;
} // namespace app::ui_kit::ui

namespace app::workspace::ui {

// The update card: heading, text, and a progress bar, or "Retry" after a failure. It follows the
// update service; the kit's overlay host dims the screens under it.
class UpdateBanner : public QWidget {
    Q_OBJECT
public:
    explicit UpdateBanner(DesktopUpdateService& service, QWidget* parent = nullptr);

    QString headingText() const;
    QString bodyText() const;
    QProgressBar* progressBar() const { return m_bar; }
    ui_kit::ui::AppButton* retryButton() const { return m_retry; }

private:
    void refresh();
    QPointer<DesktopUpdateService> m_service;
    QLabel* m_heading;
    QLabel* m_text;
    QProgressBar* m_bar;
    QLabel* m_percent;
    ui_kit::ui::AppButton* m_retry;
};

// The kit's update overlay over `page` with the update card in it, shown while the service's
// update is not idle.
ui_kit::ui::UpdateOverlayHost* showUpdatesOver(DesktopUpdateService& service, QWidget* page);

} // namespace app::workspace::ui
