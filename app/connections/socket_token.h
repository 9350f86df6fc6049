#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace engine {
class PreferenceStore;
}

namespace app::connections {

// The cached socket token, kept under "is_Socket_Token" with the local date and time of the fetch.
struct SocketTokenCache {
    bool success = false;
    QString token;
    QString date; // "yyyy-MM-dd"
    QString time; // "HH:mm:ss"

    static inline const QString kPreferenceKey = QStringLiteral("is_Socket_Token");

    static SocketTokenCache load(const engine::PreferenceStore& store);
    void save(engine::PreferenceStore& store) const;
    // The stored text, keys in the order success, token, date, time.
    QString toJsonText() const;
};

// The reply of the socket-token request.
struct SocketTokenResponse {
    bool success = false;
    QString token; // "data"
    QString msg;
    double execTime = 0.0;
    int errCode = 0;

    static SocketTokenResponse fromJson(const QJsonObject& reply);
};

// Fresh while the fetch was today and less than six whole hours ago (a stored time later than
// now on the same day counts as fresh). Unreadable date or time texts are never fresh.
bool isSocketTokenFresh(const QString& date, const QString& time, const QDateTime& now);

// Fetches a new socket token ("/auth/socket-token" behind the signed-in prefix). The session
// subsystem implements it over the shared HTTP client; tests give a fake.
class SocketTokenSource {
public:
    virtual ~SocketTokenSource() = default;
    virtual QCoro::Task<SocketTokenResponse> fetchSocketToken() = 0;
};

} // namespace app::connections
