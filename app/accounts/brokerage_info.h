#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace app::accounts {

// The firm's about text ("/brokerage/info?mode=1").
struct BrokerageInfo {
    bool success = false;
    QString info;
    QString msg;
};

// The contact line ("/brokerage/info?mode=2"): "phone|email|website|address[|...]".
struct ContactDetails {
    QString phone;
    QString email;
    QString website;
    QString address;
};
struct ContactUsResponse {
    bool success = false;
    ContactDetails contact;
    QString msg;
};

inline constexpr auto kAboutUsPath = "/brokerage/info?mode=1";
inline constexpr auto kContactUsPath = "/brokerage/info?mode=2";

// Both throw std::runtime_error for a reply they cannot read; a contact line of fewer than four
// "|"-separated pieces is one.
BrokerageInfo parseBrokerageInfo(const QJsonObject& reply);
ContactUsResponse parseContactUsResponse(const QJsonObject& reply);
ContactDetails contactDetailsFrom(const QString& info);

// One reply of either kind, as both screen sets read it.
struct BrokerageInfoReply {
    std::optional<BrokerageInfo> about;
    std::optional<ContactUsResponse> contact;
    bool success = false;
    QString msg;
};
BrokerageInfoReply brokerageInfoReplyOf(const BrokerageInfo& about);
BrokerageInfoReply brokerageInfoReplyOf(const ContactUsResponse& contact);

// One desktop About Us or Contact Us dialog's state: loading, an error text, the loaded reply.
// It loads when it starts and again on Retry; once the dialog has closed a late reply changes
// nothing.
class BrokerageInfoLoader : public QObject {
    Q_OBJECT
public:
    enum class Kind { aboutUs, contactUs };
    // Gives the read reply of a GET on a path under the API base (after the session cookies
    // were copied to it); throws, as the readers do, for a reply it cannot read.
    using Fetch = std::function<QCoro::Task<BrokerageInfoReply>(QString path)>;

    BrokerageInfoLoader(Kind kind, Fetch fetch, QObject* parent = nullptr);

    Kind kind() const { return m_kind; }
    bool isLoading() const { return m_loading; }
    std::optional<QString> errorText() const { return m_error; }
    const std::optional<BrokerageInfo>& about() const { return m_about; }
    const std::optional<ContactUsResponse>& contact() const { return m_contact; }

    QCoro::Task<> load();
    // The dialog has gone: nothing that arrives later is kept.
    void close() { m_closed = true; }

Q_SIGNALS:
    void changed();

private:
    Kind m_kind;
    Fetch m_fetch;
    bool m_loading = false;
    bool m_closed = false;
    std::optional<QString> m_error;
    std::optional<BrokerageInfo> m_about;
    std::optional<ContactUsResponse> m_contact;
};

// Throws as the readers do.
BrokerageInfoReply readBrokerageInfoReply(BrokerageInfoLoader::Kind kind, const QJsonObject& reply);
QString brokerageInfoPath(BrokerageInfoLoader::Kind kind);

} // namespace app::accounts
