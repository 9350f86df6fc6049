#include "app/session/update_now_action.h"

#include "app/session/session_ports.h"
#include "app/session/store_listing.h"
#include "app/ui_kit/feedback/toast_presenter.h"
#include "app/ui_kit/links/link_opener.h"

#include <QNetworkAccessManager>

namespace app::session {

namespace {

// The link opener's notices go to the window's session notifier.
class NotifierToasts final : public ui_kit::ToastPresenter {
public:
    explicit NotifierToasts(Notifier* notifier)
        : m_notifier(notifier) {}
    void showToast(const ui_kit::ToastRequest& request) override {
        if (m_notifier)
            m_notifier->showToast(request.message, request.durationMs, ToastTone::Accent);
    }
    void closeToast() override {}
    bool isToastShowing() const override { return false; }

private:
    Notifier* m_notifier;
};

} // namespace

struct UpdateNowAction::State {
    explicit State(UpdateNowPorts p)
        : ports(std::move(p))
        , toasts(ports.notifier)
        , opener(ports.launcher, toasts, ports.trustedHosts) {}
    UpdateNowPorts ports;
    NotifierToasts toasts;
    ui_kit::LinkOpener opener;
    // Apart from the API client: the store never sees the sign-in cookies.
    QNetworkAccessManager network;
};

UpdateNowAction::UpdateNowAction(UpdateNowPorts ports)
    : m(std::make_unique<State>(std::move(ports))) {}

UpdateNowAction::~UpdateNowAction() = default;

QCoro::Task<> UpdateNowAction::run(std::shared_ptr<UpdateNowAction> action) {
    State& s = *action->m;
    auto lookup =
        storeListingUrlLookup(s.network, s.ports.ssl, s.ports.storeOrigin, s.ports.packageName);
    const std::optional<QString> listing = co_await std::move(lookup);
    s.opener.launchUpdateLink(listing.value_or(QString()));
}

} // namespace app::session
