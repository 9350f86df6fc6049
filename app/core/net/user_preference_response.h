#pragma once

#include <QJsonObject>
#include <QString>
#include <stdexcept>

namespace app::core {

// A reply whose fields do not have the types the client relies on.
class ReplyFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reply of the user-preference write.
struct UserPreferenceResponse {
    bool success = false;
    QString data; // empty when absent
    QString msg;  // empty when absent
};

// "success" must be a truth value, "data" and "msg" texts or absent, "execTime" a number and
// "errCode" an integer or absent; otherwise ReplyFormatError. execTime and errCode are not kept.
UserPreferenceResponse parseUserPreferenceResponse(const QJsonObject& map);

} // namespace app::core
