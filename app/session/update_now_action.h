#pragma once

#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <memory>
#include <qcoro/qcorotask.h>

namespace engine {
class UrlLauncherPlugin;
}

namespace app::session {

class Notifier;

// What "Update Now" of the "Update App ?" dialog needs: the store's lookup origin, the TLS
// settings of the instance, the platform's launcher and the hosts whose links it may open.
struct UpdateNowPorts {
    QString storeOrigin;
    QString packageName;
    QSslConfiguration ssl;
    engine::UrlLauncherPlugin* launcher = nullptr;
    QStringList trustedHosts;
    Notifier* notifier = nullptr;
};

// Looks this program's listing up at the store, with a client of its own rather than the API's,
// and opens it; when none is found or it cannot be opened, "Could not launch " + the address
// (empty when none was found) is shown. Each press runs once more.
class UpdateNowAction {
public:
    explicit UpdateNowAction(UpdateNowPorts ports);
    ~UpdateNowAction();
    // Holds the action until the lookup ends, so the dialog may go meanwhile.
    static QCoro::Task<> run(std::shared_ptr<UpdateNowAction> action);

private:
    struct State;
    std::unique_ptr<State> m;
};

} // namespace app::session
