#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

class QToolButton;
class QVBoxLayout;

namespace app::core {
class PreferencesPageController;
class SettingsController;
} // namespace app::core
namespace app::ui_kit::ui {
class ToggleSwitch;
}

namespace app::page_set::ui {

// The titled bar above a scrolling column of `page`; gives the column's layout.
QVBoxLayout* pageColumn(QWidget* page, const QString& title, std::function<void()> onBack);
// The same under the page's own `header`.
QVBoxLayout* pageColumn(QWidget* page, QWidget* header, const QString& title);

// "/Settings": the picture and the five entries to the appearance, password, PIN, preferences
// and default-account pages.
// Five taps on the picture ask for the socket-log access code of the day (under `accessKey`, a
// deployment setting); the right code opens "/WebSocketLogs".
class SettingsPage final : public QWidget {
    Q_OBJECT
public:
    SettingsPage(std::function<void(const QString& route)> open, std::function<void()> onBack,
                 QByteArray accessKey = {}, QWidget* parent = nullptr);
    // The entries' titles with the routes they open, in order.
    static QList<QPair<QString, QString>> entries();

    QWidget* settingsPicture() const { return m_picture; }
    core::SettingsController& controller() const { return *m_controller; }
    // The code dialog while it is open.
    QDialog* codeDialog() const { return m_dialog; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askForCode();

    std::function<void(const QString&)> m_open;
    core::SettingsController* m_controller;
    QWidget* m_picture;
    QPointer<QDialog> m_dialog;
};

// "/Splash": the firm's logo alone, the same file in every theme.
class SplashPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr auto kLogo = "assets/images/orvex_logo.png";
    explicit SplashPage(QWidget* parent = nullptr);
};

// "/Preferences": slide-to-confirm and the leverage option, each row rebuilt on its own id.
class PreferencesPage final : public QWidget {
    Q_OBJECT
public:
    PreferencesPage(core::PreferencesPageController& controller, std::function<void()> onBack,
                    QWidget* parent = nullptr);
    ui_kit::ui::ToggleSwitch* slideSwitch() const { return m_slide; }
    ui_kit::ui::ToggleSwitch* leverageSwitch() const { return m_leverage; }
    // How often each row was rebuilt, for the views that follow one id only.
    int slideRowBuilds() const { return m_slideBuilds; }
    int leverageRowBuilds() const { return m_leverageBuilds; }

private:
    core::PreferencesPageController& m_c;
    ui_kit::ui::ToggleSwitch* m_slide;
    ui_kit::ui::ToggleSwitch* m_leverage;
    int m_slideBuilds = 0;
    int m_leverageBuilds = 0;
};

} // namespace app::page_set::ui
