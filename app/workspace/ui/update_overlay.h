#pragma once

#include "app/workspace/desktop_update.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace app::ui_kit::ui {
class AppButton;
}

namespace app::workspace::ui {

// The update host over the terminal frame: while the update is idle it shows nothing; otherwise
// it covers the window with black at 55 % and shows the update card in the middle: heading, text,
// and a progress bar, or "Retry" after a failure.
class UpdateOverlay : public QWidget {
    Q_OBJECT
public:
    UpdateOverlay(DesktopUpdateService& service, QWidget* host);

    QString headingText() const;
    QString bodyText() const;
    QProgressBar* progressBar() const { return m_bar; }
    ui_kit::ui::AppButton* retryButton() const { return m_retry; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    QPointer<DesktopUpdateService> m_service;
    QWidget* m_card;
    QLabel* m_heading;
    QLabel* m_text;
    QProgressBar* m_bar;
    QLabel* m_percent;
    ui_kit::ui::AppButton* m_retry;
};

} // namespace app::workspace::ui
