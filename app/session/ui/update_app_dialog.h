#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPropertyAnimation;

namespace app::ui_kit::ui {
class AppButton;
}

namespace app::session::ui {

// "Update App ?": covers the window with black at 40 %, its card sliding up from below the bottom
// edge over 200 ms. A tap outside does not close it and it has no close button; "Update Now" runs
// `onUpdateNow` and the dialog stays.
class UpdateAppDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 200;
    UpdateAppDialog(const QString& server, const QString& installed,
                    std::function<void()> onUpdateNow, QWidget* window);
    QWidget* card() const { return m_card; }
    ui_kit::ui::AppButton* updateNowButton() const { return m_button; }
    QString messageText() const;

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void place(bool slideIn);
    QWidget* m_card;
    QLabel* m_message;
    ui_kit::ui::AppButton* m_button;
    QPropertyAnimation* m_slide;
};

} // namespace app::session::ui
