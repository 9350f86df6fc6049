#include "app/core/net/user_preference_response.h"

#include <cmath>

namespace app::core {

namespace {
[[noreturn]] void bad(const char* field) {
    throw ReplyFormatError(std::string("UserPreferenceResponse: bad field ") + field);
}

QString optionalText(const QJsonObject& map, const char* key) {
    const QJsonValue v = map.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return QString();
    if (!v.isString())
        bad(key);
    return v.toString();
}
} // namespace

UserPreferenceResponse parseUserPreferenceResponse(const QJsonObject& map) {
    UserPreferenceResponse r;
    const QJsonValue success = map.value(QLatin1String("success"));
    if (!success.isBool())
        bad("success");
    r.success = success.toBool();
    r.data = optionalText(map, "data");
    r.msg = optionalText(map, "msg");
    const QJsonValue exec = map.value(QLatin1String("execTime"));
    if (!exec.isUndefined() && !exec.isNull() && !exec.isDouble())
        bad("execTime");
    const QJsonValue code = map.value(QLatin1String("errCode"));
    if (!code.isUndefined() && !code.isNull() &&
        (!code.isDouble() || std::trunc(code.toDouble()) != code.toDouble()))
        bad("errCode");
    return r;
}

} // namespace app::core
