/*
 * Removes a bound device or ends its session on the server, then moves the user on. load() copies
 * the stored record into m_record, removeDevice() asks, calls the server and edits that copy only
 * after the server agreed, and continueToNext() writes the copy back and leaves the screen; until
 * then the store keeps the old record. Both controllers follow this path and share the texts, the
 * endpoint choice and applyUnbind(). removeDevice() is a coroutine that can outlive its
 * controller, so it keeps the services in locals and tests a QPointer before it touches members
 * again.
 */
#include "app/session/account_security_controller.h"

#include "app/session/routes.h"
#include "app/session/session_error.h"
#include "app/session/session_log.h"
#include "app/session/session_ports.h"
#include "app/session/session_repositories.h"
#include "app/session/session_store.h"

#include <QPointer>

namespace app::session {
namespace {

// textsFor() fills these by position, so this order has to match both of its lists; all six are
// QString, so a swapped pair would still compile.
struct RemovalTexts {
    QString title, question, refusedPrefix, catchPrefix, errorPrefix, continueHint;
};

RemovalTexts textsFor(bool concurrent) {
    if (concurrent)
        return {QStringLiteral("Logout Device"),
                QStringLiteral("Do you want to logout this device"),
                QStringLiteral("Concurrent Device : "),
                QStringLiteral("Concurrent Device catch "),
                QStringLiteral("Concurrent Device error "),
                QStringLiteral("Please remove your concurrent device & continue")};
    return {QStringLiteral("Unbind Device"),
            QStringLiteral("Do you want to unbind this device"),
            QStringLiteral("Binding Device : "),
            QStringLiteral("Binding Device catch "),
            QStringLiteral("Binding Device error "),
            QStringLiteral("Please remove your binded device & continue")};
}

// The server learns the mode only from this path: the repository call and its uniqueId are the
// same for unbinding and for ending a session.
QString endpointFor(const SessionServices& s, bool concurrent) {
    return s.paths.priv(concurrent ? QStringLiteral("/auth/concurrent")
                                   : QStringLiteral("/auth/device"));
}

} // namespace

// The index has to be a row of bindList. With bindList A, B and conLogin B, B, C, index 1 leaves A
// and C and clears maxConLogin, as every session with the removed uniqueId goes. Index 0 leaves B
// in bindList and changes neither conLogin nor maxConLogin, because A has no session.
void applyUnbind(UserEntity& record, qsizetype index) {
    const BoundDevice removed = record.bindList.takeAt(index);
    const auto sameDevice = [&](const BoundDevice& d) { return d.uniqueId == removed.uniqueId; };
    if (std::any_of(record.conLogin.cbegin(), record.conLogin.cend(), sameDevice)) {
        record.maxConLogin = false;
        record.conLogin.removeIf(sameDevice);
    }
}

// The index has to be a row of conLogin. bindList is left alone, so the device stays bound after
// its session has ended.
void applySessionEnd(UserEntity& record, qsizetype index) {
    record.conLogin.removeAt(index);
    record.maxConLogin = false;
}

AccountSecurityController::AccountSecurityController(const SessionServices& services,
                                                     Flavour flavour, QObject* parent)
    : QObject(parent)
    , m_s(services)
    , m_flavour(flavour) {}

// The reference points into m_record, so its rows change with the next removal or load().
const QList<BoundDevice>& AccountSecurityController::shownDevices() const {
    return m_concurrentMode ? m_record.conLogin : m_record.bindList;
}

QList<BoundDevice>& AccountSecurityController::shownList() {
    return m_concurrentMode ? m_record.conLogin : m_record.bindList;
}

void AccountSecurityController::load(const std::optional<bool>& concurrentModeArgument) {
    // The other flavours ignore the argument and stay in the concurrent mode that m_concurrentMode
    // starts with.
    if (m_flavour == Flavour::Desktop && concurrentModeArgument)
        m_concurrentMode = *concurrentModeArgument;
    const auto stored = m_s.store->readUserEntity();
    if (!stored)
        return;
    m_record = *stored;
    Q_EMIT changed();
    if (m_flavour != Flavour::Desktop)
        Q_EMIT updateRequested(QStringLiteral("RemoveConcurrentDevice"));
}

QCoro::Task<> AccountSecurityController::removeDevice(qsizetype index) {
    QPointer<AccountSecurityController> self(this);
    if (m_busy || index < 0 || index >= shownList().size())
        co_return;
    // Set before the question, so a second row action returns at the test above while the question
    // or the request is open.
    m_busy = true;
    Q_EMIT changed();
    // Copied because the code after a co_await may run when the controller is gone, and it still
    // has to reach the notifier.
    const SessionServices s = m_s;
    const bool concurrent = m_concurrentMode;
    const RemovalTexts t = textsFor(concurrent);
    const bool sheet = m_flavour == Flavour::SignInSheet;
    const QString yes = QStringLiteral("Yes"), no = QStringLiteral("No");
    const bool confirmed = co_await s.notifier->confirm(t.title, t.question, yes, no);
    if (!self)
        co_return;
    // In the dialog, "No" also forgets an earlier removal: Continue asks for one again.
    if (!confirmed && m_flavour == Flavour::PageSetDialog)
        m_canContinue = false;
    // The network is tested after the answer, since the question may stay open for long. Both ways
    // out clear the busy flag, or the rows would stay blocked.
    if (!confirmed || !s.network->isNetworkAvailable()) {
        m_busy = false;
        Q_EMIT changed();
        co_return;
    }
    s.notifier->showLoadingOverlay();
    try {
        const QString path = endpointFor(s, concurrent);
        const QString from = s.paths.authPath();
        // Kept as a copy of its own: after the reply the row is looked up by this id, not by the
        // index.
        const QString uniqueId = shownList().at(index).uniqueId;
        // The cookies have to be under the request's path before the request goes out, so this is
        // awaited first.
        co_await s.api->copyCookiesToPath(from, path);
        DeleteBindedRepository repo(*s.api);
        const ServerReply reply = co_await repo.remove(path, uniqueId);
        if (self) {
            // Find the row again by its device: the list may not have moved, but never trust it.
            const QList<BoundDevice>& list = shownList();
            const auto row = std::find_if(list.cbegin(), list.cend(), [&](const BoundDevice& d) {
                return d.uniqueId == uniqueId;
            });
            if (reply.success && row != list.cend()) {
                const qsizetype at = row - list.cbegin();
                if (concurrent)
                    applySessionEnd(m_record, at);
                else
                    applyUnbind(m_record, at);
                // One removal is enough for Continue, however many rows are left. A refusal or a
                // failure leaves the flag as it was.
                m_canContinue = true;
                if (sheet)
                    s.notifier->showToast(reply.msg, 3000, ToastTone::Positive);
                else
                    s.notifier->showToastDefault(reply.msg);
                if (m_flavour != Flavour::Desktop)
                    Q_EMIT updateRequested(QStringLiteral("RemoveConcurrentDevice"));
            } else if (!reply.success) {
                if (sheet)
                    s.notifier->showToast(t.refusedPrefix + reply.msg, 3000, ToastTone::Negative);
                else
                    s.notifier->showToastDefault(t.refusedPrefix + reply.msg);
            }
        }
    } catch (const std::exception& e) {
        // The controller may be gone when the exception arrives, so this branch uses the locals
        // and not m_flavour.
        if (sheet) {
            const QString text = QStringLiteral("Device Concurrent ") + errorText(e);
            logMessage(text);
            s.notifier->showToast(text, 3000, ToastTone::Negative);
        } else {
            logMessage(t.catchPrefix + errorText(e));
            s.notifier->showToastDefault(t.errorPrefix + errorText(e));
        }
    }
    // Stands after the try block and before the self test: the overlay has to go after a failure
    // too, and also when the controller ended during the request.
    s.notifier->hideLoadingOverlay();
    if (self) {
        m_busy = false;
        Q_EMIT changed();
    }
}

// Without a removal this only shows the hint and stores nothing. The flavour decides first where
// it leads; the mode counts only for Desktop, where ending a session leads to dBase and unbinding
// to dVerifyEmail with the user id.
void AccountSecurityController::continueToNext() {
    const RemovalTexts t = textsFor(m_concurrentMode);
    if (!m_canContinue) {
        m_s.notifier->showToastDefault(t.continueHint);
        return;
    }
    // The whole edited record is stored: unbinding a device also edits conLogin and maxConLogin,
    // and the screens after this one read them.
    const UserEntity& next = m_record;
    m_s.store->saveUserEntity(next);
    if (m_flavour == Flavour::SignInSheet || m_flavour == Flavour::PageSetDialog)
        Q_EMIT closeRequested();
    else if (m_flavour == Flavour::PageSetConcurrent)
        m_s.navigator->offAllNamed(QLatin1String(routes::base));
    else if (m_concurrentMode)
        m_s.navigator->offAllNamed(QLatin1String(routes::dBase));
    else
        m_s.navigator->offAllNamed(QLatin1String(routes::dVerifyEmail),
                                   m_s.store->currentUserIdText());
}

void BoundDevicesController::load() {
    const auto stored = m_s.store->readUserEntity();
    if (!stored)
        return;
    m_record = *stored;
    Q_EMIT updateRequested(QStringLiteral("RemoveBindDevice"));
}

// This page only unbinds, so textsFor() and endpointFor() get a fixed false; of the texts it uses
// just the title and the question.
QCoro::Task<> BoundDevicesController::removeDevice(qsizetype index) {
    QPointer<BoundDevicesController> self(this);
    if (index < 0 || index >= m_record.bindList.size())
        co_return;
    const SessionServices s = m_s;
    const RemovalTexts t = textsFor(false);
    const QString yes = QStringLiteral("Yes"), no = QStringLiteral("No");
    const bool confirmed = co_await s.notifier->confirm(t.title, t.question, yes, no);
    // The page has no busy flag: another removal may have changed the list during the question.
    if (!self || !confirmed || !s.network->isNetworkAvailable() ||
        index >= self->m_record.bindList.size())
        co_return;
    s.notifier->showLoadingOverlay();
    try {
        const QString path = endpointFor(s, false);
        const QString from = s.paths.authPath();
        const QString uniqueId = m_record.bindList.at(index).uniqueId;
        co_await s.api->copyCookiesToPath(from, path);
        DeleteBindedRepository repo(*s.api);
        const ServerReply reply = co_await repo.remove(path, uniqueId);
        s.notifier->hideLoadingOverlay();
        if (self && reply.success) {
            const auto& list = m_record.bindList;
            const auto row = std::find_if(list.cbegin(), list.cend(), [&](const BoundDevice& d) {
                return d.uniqueId == uniqueId;
            });
            if (row != list.cend())
                applyUnbind(m_record, row - list.cbegin());
            // Set on the server's word, even when the row had already left the list.
            m_deviceRemoved = true;
            s.notifier->showToast(reply.msg, 3000, ToastTone::Positive);
            Q_EMIT updateRequested(QStringLiteral("RemoveBindDevice"));
        } else if (!reply.success) {
            // Uses only locals, so a refusal is shown even when the controller is gone.
            s.notifier->showToast(reply.msg, 3000, ToastTone::Negative);
        }
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("Device Binded ") + errorText(e));
        s.notifier->showPlainToast(QStringLiteral("Device Binded ") + errorText(e));
    }
    s.notifier->hideLoadingOverlay();
}

void BoundDevicesController::continueToNext() {
    if (!m_deviceRemoved) {
        m_s.notifier->showToastDefault(
            QStringLiteral("Please remove your binded device & continue"));
        return;
    }
    // Stored before the route changes, and as a whole, because applyUnbind() may have edited
    // conLogin and maxConLogin as well.
    m_s.store->saveUserEntity(m_record);
    m_s.navigator->offAllNamed(QLatin1String(routes::verifyEmail), m_s.store->currentUserIdText());
}

} // namespace app::session
