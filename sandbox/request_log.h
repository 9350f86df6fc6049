#pragma once

#include <QFile>
#include <QJsonObject>
#include <QString>

namespace sandbox {

// Writes one JSON object per line for every request and socket frame received, so tests can
// see what reached the back office. Passwords, PINs, tokens, order hashes and cookies are masked.
class RequestLog {
public:
    bool open(const QString& path, QString& error);
    bool isOpen() const { return file_.isOpen(); }
    void logHttp(const QString& method, const QString& path, const QString& query,
                 const QByteArray& body, int status);
    void logFrame(const QString& server, const QString& event, const QString& frame);

private:
    void write(QJsonObject entry);
    QFile file_;
};

constexpr const char* kMask = "***";

// Replaces the values of secret keys (at any depth) with the mask.
QJsonValue maskSecrets(const QJsonValue& value);
// The same for a text that may or may not be JSON: JSON is masked structurally, anything else by
// pattern.
QString maskSecretsInText(const QString& text);
bool isSecretKey(const QString& key);

} // namespace sandbox
