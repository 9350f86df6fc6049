/*
 * Answers the session code's requests, dialogs and credential calls from memory and records what
 * was asked. The HTTP verbs all funnel into one coroutine, answer(), which logs the call, waits if
 * told to, fails if told to, and otherwise picks a queued reply. Calls that should never finish
 * wait on a timer that nobody starts.
 */
#include "session/session_fakes.h"

#include <QTimer>
#include <qcoro/qcorosignal.h>

// Compares only the part before "?", so "/a?x=1" counts as a call to "/a".
int FakeSessionApi::countCalls(const QString& path) const {
    int n = 0;
    for (const auto& c : calls)
        n += c.path.section('?', 0, 0) == path;
    return n;
}

QCoro::Task<QJsonObject> FakeSessionApi::answer(QString method, QString path, QByteArray body) {
    // Logged before the wait and the failure, so a test can see a call that is still held or that
    // failed.
    calls.append({method, path, body});
    if (hold)
        co_await qCoro(this, &FakeSessionApi::release);
    // Looked at after the wait, so a test can set failWith while the call is held and then release
    // it into a failure.
    if (failWith)
        throw app::session::HttpClientFailure(*failWith);
    // With replies A and B queued, the first call takes A, and B then answers every later call
    // because the last one is never removed.
    auto& queue = replies[path.section('?', 0, 0)];
    // Copies first: g++ 12 moves from an lvalue named in co_return.
    QJsonObject out = queue.isEmpty()     ? fallback
                      : queue.size() == 1 ? queue.first()
                                          : queue.takeFirst();
    co_return out;
}

QCoro::Task<QJsonObject> FakeSessionApi::get(QString path) {
    return answer("GET", path, {});
}
QCoro::Task<QJsonObject> FakeSessionApi::post(QString path, QJsonObject body) {
    return answer("POST", path, QJsonDocument(body).toJson(QJsonDocument::Compact));
}
QCoro::Task<QJsonObject> FakeSessionApi::postText(QString path, QByteArray body) {
    return answer("POST", path, body);
}
QCoro::Task<QJsonObject> FakeSessionApi::putText(QString path, QByteArray body) {
    return answer("PUT", path, body);
}
QCoro::Task<QJsonObject> FakeSessionApi::del(QString path, QJsonObject body) {
    return answer("DELETE", path, QJsonDocument(body).toJson(QJsonDocument::Compact));
}
QCoro::Task<> FakeSessionApi::copyCookiesToPath(QString fromPath, QString toPath) {
    cookieCopies.append({fromPath, toPath});
    co_return;
}

QStringList FakeNotifier::texts() const {
    QStringList out;
    for (const auto& t : toasts)
        out.append(t.text);
    return out;
}

QCoro::Task<bool> FakeNotifier::confirm(QString title, QString message, QString yes, QString no) {
    dialogs.append(title + '|' + message + '|' + yes + '/' + no);
    // Answers are used up in order; with none left the user says no.
    co_return answers.isEmpty() ? false : answers.takeFirst();
}

QCoro::Task<> FakeNotifier::inform(QString title, QString message, QString button) {
    dialogs.append(title + '|' + message + '|' + button);
    co_return;
}

QCoro::Task<bool> FakeNetwork::probeInternet() {
    ++probes;
    co_return internet;
}

namespace {
// A timer that is never started: a call waiting on it stays open for good.
QTimer* neverFires() {
    static QTimer* timer = new QTimer;
    return timer;
}
} // namespace

QCoro::Task<bool> InMemoryCredentialStore::remember(QString entry, QString secret) {
    // Tested before `available`, so a store set to hang hangs even when it is also unavailable.
    if (neverAnswers)
        co_await qCoro(neverFires(), &QTimer::timeout);
    if (!available)
        co_return false;
    entries.insert(entry, secret);
    co_return true;
}
QCoro::Task<std::optional<QString>> InMemoryCredentialStore::read(QString entry) {
    if (neverAnswers)
        co_await qCoro(neverFires(), &QTimer::timeout);
    if (!entries.contains(entry))
        co_return std::nullopt;
    co_return entries.value(entry);
}
QCoro::Task<> InMemoryCredentialStore::forget(QString entry) {
    if (neverAnswers)
        co_await qCoro(neverFires(), &QTimer::timeout);
    entries.remove(entry);
    co_return;
}

// Carries execTime because the client list parser reports a reply without it as an error.
QJsonObject okReply(const QString& msg) {
    return {{"success", true}, {"msg", msg}, {"execTime", 0.0}, {"errCode", 0}};
}
QJsonObject refusedReply(const QString& msg) {
    return {{"success", false}, {"msg", msg}, {"execTime", 0.0}, {"errCode", 0}};
}
