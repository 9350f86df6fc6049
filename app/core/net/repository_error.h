#pragma once

#include "app/core/log/dev_log.h"
#include "app/core/net/http_failure.h"

#include <QJsonObject>
#include <QString>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace app::core {

// What a repository throws when the HTTP client fails under it: its feature name, a blank and
// the user text of the failure ("AppVersion The server took too long to respond. ...").
class RepositoryError : public std::runtime_error {
public:
    explicit RepositoryError(const QString& text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// How one repository names itself in its log line and in what it throws.
struct RepositoryTag {
    QString verb;    // "Get", "get", "Post", ...; empty for none
    QString name;    // "AppVersionImpl"
    QString feature; // "AppVersion"
};

// "error <verb> <name> <failure>" (no verb: "error <name> <failure>"). The failure part is the
// method, path, status and kind only, so no request or reply body reaches the log.
QString repositoryLogLine(const RepositoryTag& tag, const HttpClientFailure& failure);

// Logs the failure through logLongText and throws RepositoryError(feature + " " + message).
[[noreturn]] void throwRepositoryError(const DevLog& log, const RepositoryTag& tag,
                                       const HttpClientFailure& failure);

// Awaits a repository's call; a client failure raised by it follows the convention above, other
// errors go on to the caller unchanged.
QCoro::Task<QJsonObject> guardRepositoryCall(DevLog log, RepositoryTag tag,
                                             QCoro::Task<QJsonObject> call);

} // namespace app::core
