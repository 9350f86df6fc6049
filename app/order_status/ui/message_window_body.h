#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;

namespace app::ui_kit::ui {
class MessageWindowPanel;
}

namespace app::order_status {
class MessageWindowList;
class DesktopOrderStatusHandler;
} // namespace app::order_status

namespace app::order_status::ui {

// The body of panel "5" (Message Window): the message-window lines (notices, rejects, replies,
// market-status lines and the stores' load results) newest on top, under a line with the
// regular market's phase as the server last reported it.
class MessageWindowBody : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShownLines = 100;

    MessageWindowBody(MessageWindowList& list, DesktopOrderStatusHandler* handler,
                      QWidget* parent = nullptr);

    ui_kit::ui::MessageWindowPanel* panel() const { return m_panel; }
    QString phaseText() const;
    // The texts shown, newest first.
    QStringList shownTexts() const;
    // A notice card whose order is still working gets a "Cancel" action.
    struct CancelHooks {
        std::function<bool(const QString& exchangeOrderId)> cancellable;
        std::function<void(const QString& exchangeOrderId)> cancel;
    };
    void setCancelHooks(CancelHooks hooks);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void refresh();
    void addCancelActions();
    void showPhase(const QString& phase);

    QPointer<MessageWindowList> m_list;
    ui_kit::ui::MessageWindowPanel* m_panel;
    QLabel* m_phase;
    CancelHooks m_cancelHooks;
    bool m_stale = false;
};

} // namespace app::order_status::ui
