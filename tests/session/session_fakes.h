/*
 * Stands in for the outside world of the session code: server, navigation, dialogs, network,
 * sockets and keyring. Tests set public fields to choose how a fake behaves, run the code under
 * test, then read the recorded calls and counters. SessionFixture owns one of each and hands out
 * pointers to them through services(), so the code under test and the test look at the same
 * objects.
 */
#pragma once

#include "app/session/credential_store.h"
#include "app/session/device_id.h"
#include "app/session/session_api.h"
#include "app/session/session_ports.h"
#include "app/session/session_services.h"
#include "app/session/session_store.h"
#include "app/session/socket_manager_control.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"

#include <QHash>
#include <QJsonDocument>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <optional>

// One call that reached the fake API.
struct ApiCall {
    QString method; // GET, POST, PUT, DELETE
    // Kept as passed, with any query string; countCalls strips it when counting.
    QString path;
    QByteArray body;
};

// Derives from QObject because held calls wait on its release() signal. Emitting that signal
// resumes the calls waiting at that moment; while hold stays true, later calls wait for another
// one.
class FakeSessionApi : public QObject, public app::session::SessionApi {
    Q_OBJECT
public:
    // Replies by path (the path before "?"); a path without one gets `fallback`.
    QHash<QString, QList<QJsonObject>> replies;
    // An accepted reply, so a test only has to queue the replies it cares about.
    QJsonObject fallback{{"success", true}, {"msg", "ok"}, {"execTime", 0.0}, {"errCode", 0}};
    QList<ApiCall> calls;
    // Pairs of source path and target path, in the order they were copied.
    QList<QPair<QString, QString>> cookieCopies;
    // When set, each call fails as the HTTP client does with this text.
    std::optional<QString> failWith;
    // While set, each call waits for release() before answering.
    bool hold = false;
    // Adds to the path's queue instead of replacing it. To change the answer after a call, clear
    // the queue first, since the last reply stays in it. The path must be given without "?",
    // because lookups cut the query off.
    void reply(const QString& path, const QJsonObject& r) { replies[path].append(r); }
    int countCalls(const QString& path) const;

    QCoro::Task<QJsonObject> get(QString path) override;
    QCoro::Task<QJsonObject> post(QString path, QJsonObject body) override;
    QCoro::Task<QJsonObject> postText(QString path, QByteArray body) override;
    QCoro::Task<QJsonObject> putText(QString path, QByteArray body) override;
    QCoro::Task<QJsonObject> del(QString path, QJsonObject body) override;
    QCoro::Task<> copyCookiesToPath(QString fromPath, QString toPath) override;

Q_SIGNALS:
    void release();

private:
    QCoro::Task<QJsonObject> answer(QString method, QString path, QByteArray body);
};

class FakeNavigator : public app::session::Navigator {
public:
    // The route the session code sees at the start; offAllNamed replaces it and adds the move to
    // history.
    QString current = "/DLogin";
    QList<QPair<QString, QVariant>> history;
    void offAllNamed(const QString& route, const QVariant& argument = {}) override {
        history.append({route, argument});
        current = route;
    }
    QString currentRouteName() const override { return current; }
};

struct Toast {
    QString text;
    int durationMs;
    app::session::ToastTone tone;
};

class FakeNotifier : public app::session::Notifier {
public:
    QList<Toast> toasts;
    QStringList dialogs; // "title|message|buttons"
    QList<bool> answers; // consumed by confirm(); empty answers "no"
    // Counted apart, so a test can check that each overlay shown was also hidden.
    int overlayShown = 0, overlayHidden = 0;
    QStringList texts() const;
    void showToast(const QString& m, int ms, app::session::ToastTone tone) override {
        toasts.append({m, ms, tone});
    }
    QCoro::Task<bool> confirm(QString title, QString message, QString yes, QString no) override;
    QCoro::Task<> inform(QString title, QString message, QString button) override;
    void showLoadingOverlay() override { ++overlayShown; }
    void hideLoadingOverlay() override { ++overlayHidden; }
};

class FakeNetwork : public app::session::NetworkStatus {
public:
    // The two flags are independent: available with no internet models a connected network that
    // leads nowhere. Only the probe is counted.
    bool available = true;
    bool internet = true;
    int probes = 0;
    bool isNetworkAvailable() const override { return available; }
    QCoro::Task<bool> probeInternet() override;
};

class FakeSockets : public app::session::SocketManagerControl {
public:
    // Zero stands for no desktop manager, the state removal leaves behind.
    quint64 desktopId = 0;
    bool mobile = false;
    int tokenResets = 0, closedAll = 0, closedMobile = 0;
    QList<quint64> removedDesktop;
    int removedMobile = 0;
    void resetSocketTokenCache() override { ++tokenResets; }
    quint64 desktopManagerId() const override { return desktopId; }
    void closeAllSockets() override { ++closedAll; }
    // Acts only on the current id. With desktopId 7, removing 5 does nothing, removing 7 records
    // it and sets desktopId to 0, and removing 7 again is ignored.
    void removeDesktopManager(quint64 id) override {
        if (id == desktopId) {
            removedDesktop.append(id);
            desktopId = 0;
        }
    }
    bool hasMobileManager() const override { return mobile; }
    void closeAllSocketsMobile() override { ++closedMobile; }
    void removeMobileManager() override {
        // Counts each call, even when no mobile manager is present.
        ++removedMobile;
        mobile = false;
    }
};

// The credential store of the tests; `available` false behaves like a machine without a keyring.
class InMemoryCredentialStore : public app::session::CredentialStore {
public:
    bool available = true;
    // Every call stays open for good (a locked keyring that never answers).
    bool neverAnswers = false;
    // Public, so a test can plant or inspect secrets without going through the coroutines.
    QHash<QString, QString> entries;
    QCoro::Task<bool> remember(QString entry, QString secret) override;
    QCoro::Task<std::optional<QString>> read(QString entry) override;
    QCoro::Task<> forget(QString entry) override;
};

// Every fake wired into one set of services.
struct SessionFixture {
    FakeSessionApi api;
    FakeNavigator navigator;
    FakeNotifier notifier;
    FakeNetwork network;
    FakeSockets sockets;
    InMemoryCredentialStore credentials;
    engine::PreferenceStore prefs;
    engine::FakeClock clock;
    // A fixed key, so device ids do not depend on a key made for each run.
    app::session::HmacDeviceIdSource deviceIds{"test-device-key"};
    // Built from prefs and credentials, so it must stay declared after them. Tests can read
    // through prefs what the store has written.
    app::session::SessionStore store{prefs, credentials};
    app::session::BiometricAuthenticator biometrics;
    // The result holds plain pointers into this fixture, so the fixture must outlive every service
    // or controller built from it. Declare it first in a test.
    app::session::SessionServices services() {
        app::session::SessionServices s;
        s.api = &api;
        // Path prefixes for replies and checks: the client list, for example, is queued under
        // "/priv/client/list".
        s.paths = {"/pub", "/priv"};
        s.network = &network;
        s.navigator = &navigator;
        s.notifier = &notifier;
        s.store = &store;
        s.deviceIds = &deviceIds;
        s.sockets = &sockets;
        s.biometrics = &biometrics;
        s.clock = &clock;
        return s;
    }
};

QJsonObject okReply(const QString& msg = "ok");
QJsonObject refusedReply(const QString& msg);
