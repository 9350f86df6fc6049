#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace app::research::ui {

// The back guard of the full-screen chart page: a back request (Escape, the Back key sequence or
// the mouse's back button, as the desktop's stand-ins for the system back action) does not close
// the page at once; `leave` runs kLeaveDelayMs later, once however often back was asked for, and
// not at all when the page has gone by other means (its close button) in the meantime.
class TradingViewBackGuard final : public QObject {
    Q_OBJECT
public:
    static constexpr int kLeaveDelayMs = 200;
    TradingViewBackGuard(QWidget* page, std::function<void()> leave);

    void requestBack();
    bool leaving() const { return m_leaving; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_page;
    std::function<void()> m_leave;
    bool m_leaving = false;
};

} // namespace app::research::ui
