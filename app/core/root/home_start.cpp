/*
 * Sequences the work that follows sign-in for the desktop and page-set homes, and reacts to
 * connectivity probes. The work itself arrives as optional callbacks; the code here decides order,
 * what is awaited and where a failure stops. Both home classes keep their callbacks in a shared
 * constant object that each coroutine copies first, so a suspended run does not depend on the home
 * object for them. On the desktop, a stored session record yields the ports and then leads into
 * the first loads.
 */
#include "app/core/root/home_start.h"

#include "engine/api/clock.h"
#include "engine/api/preference_store.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QPointer>

#include <exception>

namespace app::core {

namespace {

template <class F, class... Args> void callIfSet(const F& f, Args&&... args) {
    if (f)
        f(std::forward<Args>(args)...);
}

// The coroutine keeps only a reference to f, so the function must outlive the await; callers hold
// the shared steps in their own frame meanwhile.
template <class F> QCoro::Task<> awaitIfSet(const F& f) {
    if (f)
        co_await f();
}

// Rethrows to recover the exception's type, so error must not be null.
QString errorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

ServerPorts serverPortsFrom(const QList<ListenerPortEntry>& entries) {
    ServerPorts ports;
    // Matching is case-sensitive. For example, "pm1" 5001, "br" 5002, "x" 5003 gives message 5001
    // and feed 5003, because the unmatched name also writes the feed port; chart stays unset.
    for (const ListenerPortEntry& entry : entries) {
        if (entry.name.contains(QLatin1String("pm")))
            ports.messageServer = entry.port;
        else if (entry.name.contains(QLatin1String("br")))
            ports.feedServer = entry.port;
        else if (entry.name.contains(QLatin1String("ch")))
            ports.chartServer = entry.port;
        else
            ports.feedServer = entry.port;
    }
    return ports;
}

DesktopHomeStart::DesktopHomeStart(Steps steps, QObject* parent)
    : QObject(parent)
    , m_steps(std::make_shared<const Steps>(std::move(steps))) {}

QCoro::Task<> DesktopHomeStart::loadUserSession(const engine::PreferenceStore& preferences) {
    // Without a record, nothing is logged or loaded, and the version and ports stay as they were.
    const std::optional<QString> stored = preferences.getString(QStringLiteral("user_entity"));
    if (!stored)
        co_return;
    const auto steps = m_steps;
    std::exception_ptr failure;
    try {
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(stored->toUtf8(), &parseError);
        // Malformed text reports the parser's message; valid JSON of another shape, such as [1],
        // parses without error and needs the fixed text.
        if (!doc.isObject())
            throw std::runtime_error(parseError.error != QJsonParseError::NoError
                                         ? parseError.errorString().toStdString()
                                         : std::string("the session record is not an object"));
        // If acceptSession is unset, the list stays empty: the version still rises and all three
        // ports become unset. If it throws, neither changes.
        QList<ListenerPortEntry> listenerPorts;
        if (steps->acceptSession)
            listenerPorts = steps->acceptSession(doc.object());
        ++m_sessionVersion;
        Q_EMIT sessionVersionChanged(m_sessionVersion);
        m_ports = serverPortsFrom(listenerPorts);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        callIfSet(steps->log, QStringLiteral("Error loading user session: ") + errorText(failure));
        co_return;
    }
    co_await startUpApiCalls();
}

QCoro::Task<> DesktopHomeStart::startUpApiCalls() {
    const auto steps = m_steps;
    // This object may be destroyed while the market types load; the pointer then turns null and
    // guards the member flags below.
    QPointer<DesktopHomeStart> self(this);
    callIfSet(steps->showOverlay);
    std::exception_ptr failure;
    try {
        co_await awaitIfSet(steps->loadMarketTypes);
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed market-type load skips every load below, including the background ones.
    if (!failure) {
        try {
            // The symbol list and then the cap and lock prices run in their own time; they
            // report their own failures. Only the steps are captured: this object may go first.
            if (steps->loadSymbolList) {
                // The steps are a parameter, not a lambda capture: parameters are copied into the
                // coroutine frame, while captures would die with this temporary lambda at the end
                // of the statement.
                [](std::shared_ptr<const Steps> s) -> QCoro::Task<> {
                    try {
                        co_await s->loadSymbolList();
                        co_await awaitIfSet(s->loadCapLockRates);
                    } catch (...) {
                        callIfSet(s->log, QStringLiteral("_basicCallingApis: ") +
                                              errorText(std::current_exception()));
                    }
                }(steps);
            }
            // The flag is set before the call and stays set even if the step throws, so later
            // starts on this object do not repeat it.
            if (self && !self->m_activityStarted) {
                self->m_activityStarted = true;
                callIfSet(steps->activityLogsInitialLoad);
            }
            if (self && !self->m_outstandingStarted) {
                self->m_outstandingStarted = true;
                callIfSet(steps->outstandingInitialLoad);
            }
            // These two need only the steps, so they run even when this object is gone.
            callIfSet(steps->loadAccountDirectory);
            callIfSet(steps->startSocketManager);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure)
        callIfSet(steps->log, QStringLiteral("_basicCallingApis: ") + errorText(failure));
    callIfSet(steps->hideOverlay);
}

bool isVersionRecordFromToday(const AppVersionRecord& record, const QDateTime& now) {
    const QDate date = QDate::fromString(record.date, QStringLiteral("yyyy-MM-dd"));
    // A record stored at 23:59 stops counting one minute later. The validity check matters because
    // two null dates compare equal.
    return date.isValid() && date == now.date();
}

const char* const MobileHomeStart::topMoversRequest =
    R"({"a":"topMovers","m":"g", "d":{"type": "byVol", "limit": 10, "feed": "mf2"}})";

MobileHomeStart::MobileHomeStart(Steps steps, const engine::Clock& clock, QString installedVersion,
                                 QObject* parent)
    : QObject(parent)
    , m_steps(std::make_shared<const Steps>(std::move(steps)))
    , m_clock(clock)
    , m_installedVersion(std::move(installedVersion)) {}

QCoro::Task<> MobileHomeStart::checkAppVersion() {
    // Everything used after the await is taken from the members beforehand; the clock is still a
    // reference and must outlive the request.
    const auto steps = m_steps;
    const QString installed = m_installedVersion;
    const engine::Clock& clock = m_clock;
    std::exception_ptr failure;
    try {
        // An unset network check counts as offline, so the cached version is offered, empty if
        // there is no cache.
        const bool online = steps->isNetworkAvailable && steps->isNetworkAvailable();
        const AppVersionRecord cached =
            steps->readCachedAppVersion ? steps->readCachedAppVersion() : AppVersionRecord{};
        if (isVersionRecordFromToday(cached, clock.now()) || !online) {
            callIfSet(steps->offerAppUpdate, cached.version, installed);
        } else if (steps->getAppVersion) {
            const QJsonObject reply = co_await steps->getAppVersion();
            // A missing or non-boolean "success" reads as false: the cached record stays and the
            // next call can ask again.
            if (reply.value(QStringLiteral("success")).toBool()) {
                const QString version = reply.value(QStringLiteral("version")).toString();
                // One reading supplies both date and time, so the pair cannot straddle midnight.
                const QDateTime now = clock.now();
                callIfSet(steps->storeAppVersionRecord,
                          AppVersionRecord{version, now.toString(QStringLiteral("yyyy-MM-dd")),
                                           now.toString(QStringLiteral("HH:mm:ss"))});
                callIfSet(steps->offerAppUpdate, version, installed);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        callIfSet(steps->hideOverlay);
        callIfSet(steps->log, QStringLiteral("AppVersion ") + errorText(failure));
    }
}

QCoro::Task<> MobileHomeStart::loadStartUpData() {
    const auto steps = m_steps;
    std::exception_ptr failure;
    try {
        // Handles its own load failures, so a failed version request does not stop the steps
        // below; a throw from a later awaited load does skip the rest.
        co_await checkAppVersion();
        callIfSet(steps->startSockets);
        co_await awaitIfSet(steps->loadMarketTypes);
        co_await awaitIfSet(steps->loadSymbolList);
        // The returned task is dropped, so an exception inside the running coroutine does not
        // reach the catch below, and the feed request may go out before this load ends.
        if (steps->loadCapLockRates)
            steps->loadCapLockRates();
        if (steps->loadClientListAndDefaultAccount)
            steps->loadClientListAndDefaultAccount();
        callIfSet(steps->sendOnFeedServer, QString::fromLatin1(topMoversRequest));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // C++ exceptions carry no stack trace; the second line keeps the log's two-line shape.
        callIfSet(steps->log, QStringLiteral("ERROR: ") + errorText(failure));
        callIfSet(steps->log, QStringLiteral("ERROR StackTrace: loadStartUpData"));
    }
    callIfSet(steps->hideOverlay);
}

QCoro::Task<> reactToInternetProbe(bool online, bool managerRegistered, bool homeRegistered,
                                   bool onSignInRoute, ProbeReactionSteps steps) {
    if (!managerRegistered || !homeRegistered || onSignInRoute || !steps.linkState)
        co_return;
    // Asks afresh on each use, so a state that changed during an earlier await is seen.
    auto state = [&](SocketServer server) { return steps.linkState(server); };
    if (!online) {
        // Connecting does not count: with one server connecting and two disconnected, nothing is
        // closed.
        if (state(SocketServer::Feed) == ServerLink::Connected ||
            state(SocketServer::Message) == ServerLink::Connected ||
            state(SocketServer::Chart) == ServerLink::Connected)
            callIfSet(steps.closeAllSockets);
        co_return;
    }
    // Each connection is awaited before the next server is looked at.
    if (state(SocketServer::Feed) == ServerLink::Disconnected && steps.connect) {
        co_await steps.connect(SocketServer::Feed);
        callIfSet(steps.resubscribeOpenPage);
    }
    // The status request and header refresh follow a reconnect made here; an already connected
    // Message Server gets neither.
    if (state(SocketServer::Message) == ServerLink::Disconnected && steps.connect) {
        co_await steps.connect(SocketServer::Message);
        callIfSet(steps.sendOnMessageServer, QStringLiteral(R"({"a":"mktStatus","m":"g"})"));
        callIfSet(steps.refreshBasePageHeader);
    }
    if (state(SocketServer::Chart) == ServerLink::Disconnected && steps.connect)
        co_await steps.connect(SocketServer::Chart);
}

} // namespace app::core
