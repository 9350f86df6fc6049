/*
 * Loads one firm text for a page: the cookies are copied to the path, the reply is awaited, kept
 * in the controller and announced with changed(). A refusal or a std::exception ends inside load()
 * as a toast, so the texts read earlier stay in place and the signal is not sent.
 */
#include "app/accounts/brokerage_info_pages.h"

#include <QPointer>
#include <stdexcept>

namespace app::accounts {

BrokerageInfoPageController::BrokerageInfoPageController(Kind kind, BrokerageInfoPagePorts ports,
                                                         QObject* parent)
    : QObject(parent)
    , m_kind(kind)
    , m_ports(std::move(ports)) {}

QCoro::Task<> BrokerageInfoPageController::load() {
    // The controller may be destroyed while the reply is awaited. Ports and kind therefore live in
    // the coroutine's own frame, where the toast and the log still work, and members are reached
    // only through self after its check.
    QPointer<BrokerageInfoPageController> self(this);
    const BrokerageInfoPagePorts ports = m_ports;
    const Kind kind = m_kind;
    const QString path = brokerageInfoPath(kind);
    const QString prefix =
        kind == Kind::aboutUs ? QStringLiteral("About Us ") : QStringLiteral("Contact Us ");
    if (ports.copyCookiesTo)
        ports.copyCookiesTo(path);
    if (!ports.fetch || (ports.networkAvailable && !ports.networkAvailable()))
        co_return;
    const auto toast = [&ports](const QString& text) {
        if (ports.toast)
            ports.toast(text);
    };
    try {
        auto task = ports.fetch(path);
        // The same reading as the dialogs': the replies mean the same on both screen sets.
        const BrokerageInfoReply read = co_await std::move(task);
        if (!read.success) {
            toast(prefix + read.msg);
            co_return;
        }
        if (!self)
            co_return;
        self->m_about = read.about;
        self->m_contact = read.contact;
        Q_EMIT self->changed();
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        if (ports.log)
            ports.log(prefix + text);
        toast(prefix + text);
    }
}

} // namespace app::accounts
