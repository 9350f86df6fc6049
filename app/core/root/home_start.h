#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace engine {
class Clock;
class PreferenceStore;
} // namespace engine

namespace app::core {

// One entry of the session record's listener ports.
struct ListenerPortEntry {
    int port = 0;
    QString name;
};

// The three socket servers' ports; unset when the session record names none for a server.
struct ServerPorts {
    std::optional<int> messageServer;
    std::optional<int> feedServer;
    std::optional<int> chartServer;
    bool operator==(const ServerPorts&) const = default;
};

// First match wins: a name containing "pm" is the Message Server, else "br" the Feed Server, else
// "ch" the Chart Server; any other name is the Feed Server. A later entry overrides an earlier one
// for the same server.
ServerPorts serverPortsFrom(const QList<ListenerPortEntry>& entries);

// The start of the desktop terminal's home controller after sign-in. The loads themselves belong
// to their subsystems and come in as steps; a step that is not set is skipped.
class DesktopHomeStart : public QObject {
    Q_OBJECT
public:
    struct Steps {
        std::function<void()> showOverlay;
        std::function<void()> hideOverlay;
        std::function<QCoro::Task<>()> loadMarketTypes;  // awaited
        std::function<QCoro::Task<>()> loadSymbolList;   // started, then the cap and lock load
        std::function<QCoro::Task<>()> loadCapLockRates; // after the symbol list
        std::function<void()> activityLogsInitialLoad;   // first call only
        std::function<void()> outstandingInitialLoad;    // first call only
        std::function<void()> loadAccountDirectory;
        std::function<void()> startSocketManager;
        // Parses and holds the session record and gives its listener ports; throws
        // std::exception when the record is malformed.
        std::function<QList<ListenerPortEntry>(const QJsonObject&)> acceptSession;
        std::function<void(const QString&)> log;
    };

    explicit DesktopHomeStart(Steps steps, QObject* parent = nullptr);

    // Reads "user_entity"; when present, holds it, bumps the session version, takes the ports
    // and awaits startUpApiCalls(). Failures are logged, never thrown.
    QCoro::Task<> loadUserSession(const engine::PreferenceStore& preferences);
    // The first loads; only the market types are awaited, under the loading overlay, which is
    // hidden whatever happens.
    QCoro::Task<> startUpApiCalls();

    int sessionVersion() const { return m_sessionVersion; }
    const ServerPorts& ports() const { return m_ports; }

Q_SIGNALS:
    void sessionVersionChanged(int version);

private:
    std::shared_ptr<const Steps> m_steps;
    int m_sessionVersion = 0;
    ServerPorts m_ports;
    bool m_activityStarted = false;
    bool m_outstandingStarted = false;
};

// The cached application-version record.
struct AppVersionRecord {
    QString version;
    QString date; // "yyyy-MM-dd"
    QString time; // "HH:mm:ss"
};

// True when the record's date is today's calendar day; an unreadable date is not today.
bool isVersionRecordFromToday(const AppVersionRecord& record, const QDateTime& now);

// The start-up loads of the page-set home controller.
class MobileHomeStart : public QObject {
    Q_OBJECT
public:
    // Sent on the Feed Server after the first loads, exactly as written.
    static const char* const topMoversRequest;

    struct Steps {
        std::function<bool()> isNetworkAvailable;
        std::function<AppVersionRecord()> readCachedAppVersion;
        std::function<void(const AppVersionRecord&)> storeAppVersionRecord;
        std::function<QCoro::Task<QJsonObject>()> getAppVersion;
        // Server version, installed version.
        std::function<void(const QString&, const QString&)> offerAppUpdate;
        std::function<void()> startSockets;
        std::function<QCoro::Task<>()> loadMarketTypes;
        std::function<QCoro::Task<>()> loadSymbolList;
        std::function<QCoro::Task<>()> loadCapLockRates;                // not awaited
        std::function<QCoro::Task<>()> loadClientListAndDefaultAccount; // not awaited
        std::function<void(const QString&)> sendOnFeedServer;
        std::function<void()> hideOverlay;
        std::function<void(const QString&)> log;
    };

    MobileHomeStart(Steps steps, const engine::Clock& clock, QString installedVersion,
                    QObject* parent = nullptr);

    // Asks the server for the current version at most once per calendar day.
    QCoro::Task<> checkAppVersion();
    // The page-set first loads in order; the overlay is hidden whatever happens.
    QCoro::Task<> loadStartUpData();

private:
    std::shared_ptr<const Steps> m_steps;
    const engine::Clock& m_clock;
    QString m_installedVersion;
};

// What one result of the page-set internet probe does to the three sockets.
enum class SocketServer { Feed, Message, Chart };
enum class ServerLink { Disconnected, Connecting, Connected };

struct ProbeReactionSteps {
    std::function<ServerLink(SocketServer)> linkState;
    std::function<QCoro::Task<>(SocketServer)> connect;
    std::function<void()> resubscribeOpenPage;
    std::function<void(const QString&)> sendOnMessageServer;
    std::function<void()> refreshBasePageHeader;
    std::function<void()> closeAllSockets;
};

// Online, with the socket manager and the home controller registered and off the sign-in routes:
// reconnects each disconnected server in turn (the Feed Server re-subscribes the open page, the
// Message Server asks for the market status and refreshes the header). Offline under the same
// conditions: closes all sockets when any is connected. Otherwise nothing.
QCoro::Task<> reactToInternetProbe(bool online, bool managerRegistered, bool homeRegistered,
                                   bool onSignInRoute, ProbeReactionSteps steps);

} // namespace app::core
