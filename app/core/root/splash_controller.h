#pragma once

#include <QObject>

namespace engine {
class Clock;
}

namespace app::core {

class Navigator;

// The splash page's controller: its start arms the one-shot redirect to the sign-in page.
class SplashController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplashController)
public:
    static constexpr int kRedirectMs = 1000;

    SplashController(engine::Clock& clock, Navigator& navigator, QObject* parent = nullptr);

    // The redirect belongs to the navigator, not to this controller or its page: it runs even
    // when the splash page has gone before the second is up, and nothing cancels it.
    void startSplashController();
    // Removes every route and shows "/Login", with no check first.
    static void leaveSplashForLogin(Navigator& navigator);

private:
    engine::Clock& m_clock;
    Navigator& m_navigator;
};

} // namespace app::core
