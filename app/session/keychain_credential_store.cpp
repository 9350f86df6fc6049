#include "app/session/keychain_credential_store.h"

#include "app/session/session_log.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace app::session {
namespace {

// Starts a job and waits for it; the job is deleted on a later turn of the event loop.
template <typename J> QCoro::Task<> runJob(J* job) {
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

QString errorLine(const char* what, const QKeychain::Job& job) {
    // The error text names the backend's problem, never the secret.
    return QStringLiteral("Credential store %1: %2").arg(QLatin1String(what), job.errorString());
}

} // namespace

QCoro::Task<bool> KeychainCredentialStore::remember(QString entry, QString secret) {
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(entry);
    job->setTextData(secret);
    co_await runJob(job);
    const bool ok = job->error() == QKeychain::NoError;
    if (!ok)
        logMessage(errorLine("refused to remember", *job));
    job->deleteLater();
    co_return ok;
}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(QString entry) {
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(entry);
    co_await runJob(job);
    std::optional<QString> out;
    if (job->error() == QKeychain::NoError)
        out = job->textData();
    else if (job->error() != QKeychain::EntryNotFound)
        logMessage(errorLine("read failed", *job));
    job->deleteLater();
    co_return out;
}

QCoro::Task<> KeychainCredentialStore::forget(QString entry) {
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(entry);
    co_await runJob(job);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        logMessage(errorLine("forget failed", *job));
    job->deleteLater();
}

} // namespace app::session
