#pragma once

#include <QStringList>
#include <QUrl>

namespace app::ui_kit {

// Which web origins the embedded browser trusts with a permission, a certificate exception, a
// download or a yes-or-no question: only the firm's own origins from the configuration (https,
// the host or one of its subdomains). Everything else is refused.
class WebOriginPolicy {
public:
    explicit WebOriginPolicy(QStringList firmOrigins = {});
    bool isFirmOrigin(const QUrl& url) const;
    const QStringList& firmHosts() const { return m_hosts; }

private:
    QStringList m_hosts;
};

} // namespace app::ui_kit
