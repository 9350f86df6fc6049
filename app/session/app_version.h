#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace engine {
class PreferenceStore;
}

namespace app::session {

class SessionApi;
struct SessionServices;

// The reply of "/common/app-version".
struct AppVersionResponse {
    bool success = false;
    QString version;
    QString msg;
    // "data"."updated_version" when it has text, else the top-level "link", else "".
    QString updateLink;
    // The SHA-256 digest of the package at updateLink, lower-case hex: "data"."sha256" when it
    // has text, else the top-level "sha256", else "" (an update without one is never run).
    QString packageSha256;
};
// Throws SessionError when "success" is not a truth value.
AppVersionResponse parseAppVersionResponse(const QJsonObject& reply);

// The last version seen, kept under the preference "app_version".
struct AppVersionRecord {
    QString version;
    QString date; // yyyy-MM-dd
    QString time; // HH:mm:ss
};
inline constexpr auto appVersionKey = "app_version";
QJsonObject appVersionRecordToJson(const AppVersionRecord& record);
AppVersionRecord appVersionRecordAt(const QString& version, const QDateTime& localTime);
void storeAppVersionRecord(engine::PreferenceStore& prefs, const AppVersionRecord& record);
// Three empty texts when nothing is stored; throws SessionError when the stored record lacks a
// member or one is not a text.
AppVersionRecord readCachedAppVersion(const engine::PreferenceStore& prefs);

// Dotted versions compared by their numeric parts, a missing part counting as 0 ("1.2" is older
// than "1.10"; "1.0.15" is not older than "1.0.15.0"). Throws SessionError for a part that is not
// a number (a "+build" suffix, for example).
bool isVersionOlder(const QString& installed, const QString& server);

// The texts of the "Update App ?" dialog.
QString updateOfferMessage(const QString& server, const QString& installed);
inline constexpr auto kUpdateOfferHint =
    "Tap “Update Now” to get the latest features and improvements.";

// Shows the dialog through `show` only when the installed version is older than the server's.
// Throws SessionError for a version that is not made of numbers (the caller's check reports it).
void offerAppUpdate(
    const QString& server, const QString& installed,
    const std::function<void(const QString& server, const QString& installed)>& show);

// The app store's lookup reply: the listing address of the first result, when there is one.
std::optional<QString> storeListingFromLookup(int status, const QByteArray& body);

// The sign-in flow's version check: when online, asks for the current version, keeps it with the
// date and time of the check and offers the update when this build is older; a refusal shows
// "AppVersion Error: " + msg, a failure is logged and shown as "AppVersion failed: " + the error.
// Gives the version of the kept reply, "" when there is none (offline, refused or failed).
QCoro::Task<QString>
checkAppVersionOnStart(SessionServices services, QString installed,
                       std::function<void(const QString& server, const QString& installed)> show);

// The application's installed version, as this build was made.
QString installedAppVersion();
// The build number the build gave this program ("" when none): "1.0.15" with build "10" is
// installed as "1.0.15+10".
QString installedBuildNumber();

// GET of the app-version path; a failure of the HTTP client itself is logged
// ("error get AppVersionImpl ...") and thrown as "AppVersion " + its text.
class AppVersionImpl {
public:
    explicit AppVersionImpl(SessionApi& api)
        : m_api(api) {}
    QCoro::Task<AppVersionResponse> getAppVersion(QString path);

private:
    SessionApi& m_api;
};

// The desktop sign-in's version check: when online, asks for the current version and keeps it
// with the date and time of the check; a refusal shows "Version : " + msg, a failure is logged
// "version catch " + the error and shown as "Version error " + the error.
QCoro::Task<> recordAppVersion(SessionServices services);

} // namespace app::session
