#pragma once

#include "app/accounts/brokerage_info.h"

#include <QObject>
#include <functional>
#include <optional>

namespace app::accounts {

// What the "/AboutUs" and "/ContactUs" pages need from the window: the GET of the texts (the
// dialogs' fetch), the session cookies copied to a path, the network state, the toast and the
// developer log.
struct BrokerageInfoPagePorts {
    BrokerageInfoLoader::Fetch fetch;
    std::function<void(const QString& path)> copyCookiesTo;
    std::function<bool()> networkAvailable; // none counts as online
    std::function<void(const QString&)> toast;
    std::function<void(const QString&)> log;
};

// The page set's loader of one firm text. Unlike the desktop dialog it stays silent offline and
// reports a refusal or an unreadable reply as a toast ("About Us " / "Contact Us " + the words);
// the page stays empty until a reply was read.
class BrokerageInfoPageController : public QObject {
    Q_OBJECT
public:
    using Kind = BrokerageInfoLoader::Kind;
    BrokerageInfoPageController(Kind kind, BrokerageInfoPagePorts ports, QObject* parent = nullptr);

    Kind kind() const { return m_kind; }
    // The loaded reply of the page's kind (none until loaded).
    const std::optional<BrokerageInfo>& about() const { return m_about; }
    const std::optional<ContactUsResponse>& contact() const { return m_contact; }

Q_SIGNALS:
    void changed();

protected:
    QCoro::Task<> load();

private:
    Kind m_kind;
    BrokerageInfoPagePorts m_ports;
    std::optional<BrokerageInfo> m_about;
    std::optional<ContactUsResponse> m_contact;
};

// "/AboutUs": the about text.
class AboutUsController final : public BrokerageInfoPageController {
    Q_OBJECT
public:
    explicit AboutUsController(BrokerageInfoPagePorts ports, QObject* parent = nullptr)
        : BrokerageInfoPageController(Kind::aboutUs, std::move(ports), parent) {}
    QCoro::Task<> loadAboutUs() { return load(); }
};

// "/ContactUs": the phone, e-mail, website and address.
class ContactUsController final : public BrokerageInfoPageController {
    Q_OBJECT
public:
    explicit ContactUsController(BrokerageInfoPagePorts ports, QObject* parent = nullptr)
        : BrokerageInfoPageController(Kind::contactUs, std::move(ports), parent) {}
    QCoro::Task<> loadContactUs() { return load(); }
};

} // namespace app::accounts
