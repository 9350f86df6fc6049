/*
 * Runs the self-update as one coroutine: fetch the version record, compare versions, download the
 * package, check it, then start the installer or open the folder. Each stage stores its result in
 * the members and emits changed(), from which the banner texts can be read again. The coroutine
 * can outlive the service, so it tests a guarded pointer after each wait before it touches
 * members. Endings before the download leave the state idle, and later errors go through fail(),
 * from where only a retry starts another run.
 */
#include "app/workspace/desktop_update.h"

#include "app/session/session_error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

namespace app::workspace {

namespace {

// Splits "1.4.2+17" into 1, 4, 2, 17. A part such as "2-rc" is not a number as a whole and becomes
// 0.
QList<qlonglong> looseParts(QString version) {
    version.replace(QLatin1Char('+'), QLatin1Char('.'));
    QList<qlonglong> parts;
    for (const QString& p : version.split(QLatin1Char('.'))) {
        bool ok = false;
        const qlonglong n = p.trimmed().toLongLong(&ok, 10);
        parts.append(ok ? n : 0);
    }
    return parts;
}

// Compares whole host names, so a subdomain of a listed host does not match. Empty list entries
// are skipped, as they would otherwise equal the empty host of a URL that has none.
bool fromFirmHost(const QUrl& url, const QStringList& hosts) {
    for (const QString& h : hosts)
        if (!h.isEmpty() && url.host().compare(h, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

bool isNewerVersion(const QString& server, const QString& installed) {
    const QList<qlonglong> a = looseParts(server);
    const QList<qlonglong> b = looseParts(installed);
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        // The shorter list is padded with zeros, so "1.2" and "1.2.0" are equal and neither is
        // newer. Parts compare as numbers: "1.10" is newer than "1.9".
        const qlonglong x = i < a.size() ? a[i] : 0;
        const qlonglong y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x > y;
    }
    return false;
}

QString bytesToMegabytes(qint64 bytes) {
    // 1572864 bytes give "1.5".
    return QString::number(double(bytes) / 1048576.0, 'f', 1);
}

QString updatePackageFileName(const QString& version, bool zip) {
    // "2.1/7 b" becomes "2.1_7_b". Replacing slashes and backslashes keeps the version from adding
    // path steps when the name is joined to the package folder.
    QString safe = version;
    for (QChar& c : safe) {
        const bool keep = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('.') ||
                          c == QLatin1Char('+') || c == QLatin1Char('-');
        if (!keep)
            c = QLatin1Char('_');
    }
    return QStringLiteral("orvex-update-") + safe +
           (zip ? QStringLiteral(".zip") : QStringLiteral(".exe"));
}

QString fileSha256(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads the file through to its end in pieces, so the package is not held in memory whole. A
    // read error gives the same empty result as a file that does not open.
    if (!hash.addData(&f))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

QString updateErrorText(UpdateFailure failure, int status) {
    switch (failure) {
    case UpdateFailure::notHttp:
        return QStringLiteral("The update could not be applied.");
    case UpdateFailure::timeout:
        return QStringLiteral("The download timed out.");
    case UpdateFailure::connection:
        return QStringLiteral("Could not reach the update server.");
    case UpdateFailure::badStatus:
        return QStringLiteral("The update server answered %1.").arg(status);
    case UpdateFailure::otherHttp:
        return QStringLiteral("The download failed.");
    }
    return QStringLiteral("The download failed.");
}

UpdatePlatform::~UpdatePlatform() = default;

DesktopUpdateService::DesktopUpdateService(DesktopUpdateDeps deps, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps)) {}

DesktopUpdateService::~DesktopUpdateService() = default;

QString DesktopUpdateService::packageFolder() {
    if (!m_folder) {
        // Readable by this user only, and removed with everything in it when the service goes.
        m_folder = std::make_unique<QTemporaryDir>(
            QDir::temp().filePath(QStringLiteral("orvex-update-XXXXXX")));
        // The invalid object is kept, so later calls also return an empty path and do not try to
        // create the folder again.
        if (!m_folder->isValid())
            return {};
        QFile::setPermissions(m_folder->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner);
    }
    return m_folder->isValid() ? m_folder->path() : QString();
}

void DesktopUpdateService::removePackageFolderAtExit() {
    // State installing covers the wait between starting the installer and ending the program, when
    // the installer file must stay on disk. In other states, or where no installer runs, resetting
    // the pointer deletes the folder.
    if (m_deps.platform && m_deps.platform->runsInstaller() && m_state == State::installing)
        return;
    m_folder.reset();
}

void DesktopUpdateService::setState(State s) {
    m_state = s;
    Q_EMIT changed();
}

void DesktopUpdateService::fail(const QString& text) {
    // The text is stored before the state changes, because listeners of changed() may read it at
    // once.
    m_error = text;
    setState(State::failed);
}

void DesktopUpdateService::updateProgressListener(qint64 received, qint64 total) {
    m_received = received;
    m_total = total;
    // 50 of 200 bytes give 0.25. A total below 1 means the size is unknown, and -1 then stands for
    // a progress that cannot be measured.
    m_progress = total >= 1 ? double(received) / double(total) : -1.0;
    Q_EMIT changed();
}

QCoro::Task<> DesktopUpdateService::runDesktopUpdate() {
    if (m_started)
        co_return;
    // Stays set after every ending, also when the program is up to date, so only
    // retryDesktopUpdate can open the way for another run.
    m_started = true;
    // The service may be destroyed while the coroutine is suspended. The log function is copied
    // for the same reason: the local copy lives in the coroutine and does not depend on the
    // members.
    QPointer<DesktopUpdateService> self(this);
    const auto log = m_deps.log;
    try {
        auto fetch = m_deps.fetchVersion();
        const QJsonObject replyMap = co_await std::move(fetch);
        if (!self)
            co_return;
        const session::AppVersionResponse reply = session::parseAppVersionResponse(replyMap);
        if (!reply.success) {
            log(QStringLiteral("version API returned success=false (") + reply.msg +
                QLatin1Char(')'));
            co_return;
        }
        const QString server = reply.version.trimmed();
        QString installed = m_deps.installedVersion;
        // Installed "1.2.0" with build "45" is compared as "1.2.0+45". Without the build number, a
        // server version "1.2.0+45" would look newer than the same build and be fetched again.
        if (!installed.contains(QLatin1Char('+')) && !m_deps.buildNumber.isEmpty())
            installed += QLatin1Char('+') + m_deps.buildNumber;
        if (server.isEmpty() || !isNewerVersion(server, installed)) {
            log(QStringLiteral("up to date: installed ") + installed +
                QStringLiteral(", server \"") + server + QLatin1Char('"'));
            co_return;
        }
        const QString url = reply.updateLink.trimmed();
        if (url.isEmpty()) {
            log(QStringLiteral("newer version ") + server +
                QStringLiteral(" reported but the response carries no download URL (neither "
                               "`link` nor `data.updated_version`) — skipped"));
            co_return;
        }
        // Nothing fetched or described in the clear, or from a host not the firm's, is taken.
        const QUrl packageUrl(url);
        if (!m_deps.versionOverHttps || packageUrl.scheme() != QLatin1String("https")) {
            log(QStringLiteral("newer version ") + server +
                QStringLiteral(
                    " skipped: the version record and the package must come over https"));
            co_return;
        }
        if (!fromFirmHost(packageUrl, m_deps.firmHosts)) {
            log(QStringLiteral("newer version ") + server + QStringLiteral(" skipped: ") +
                packageUrl.host() + QStringLiteral(" is not one of the firm's hosts"));
            co_return;
        }
        log(QStringLiteral("update available: installed ") + installed +
            QStringLiteral(" → server ") + server + QStringLiteral(", url ") + url);
        // A retry comes through here too, so the figures of the earlier attempt are cleared before
        // the card shows the new download.
        m_target = server;
        m_progress = 0.0;
        m_received = 0;
        m_total = 0;
        m_error.clear();
        setState(State::downloading);

        const bool zip = url.toLower().endsWith(QLatin1String(".zip"));
        const QString folder = packageFolder();
        if (folder.isEmpty()) {
            log(QStringLiteral("FAILED: no private temporary folder"));
            fail(updateErrorText(UpdateFailure::notHttp));
            co_return;
        }
        const QString file = QDir(folder).filePath(updatePackageFileName(server, zip));
        QElapsedTimer watch;
        watch.start();
        // Holds the guarded pointer and not this, so a progress report that arrives after the
        // service is gone does nothing.
        auto progress = [self](qint64 r, qint64 t) {
            if (self)
                self->updateProgressListener(r, t);
        };
        auto download = m_deps.download(packageUrl, file, progress);
        const DesktopUpdateDeps::Download got = co_await std::move(download);
        if (!self)
            co_return;
        if (!got.ok) {
            // Removes whatever part of the package was written before the transfer failed.
            QFile::remove(file);
            log(QStringLiteral("FAILED: download of ") + url + QStringLiteral(" did not complete"));
            fail(updateErrorText(got.failure, got.status));
            co_return;
        }
        log(QStringLiteral("downloaded ") + QString::number(QFileInfo(file).size()) +
            QStringLiteral(" bytes in ") + QString::number(watch.elapsed() / 1000.0, 'f', 1) +
            QStringLiteral(" s → ") + file);
        // Checking and unpacking report no share of work done, so progress goes back to the value
        // for unmeasurable.
        m_progress = -1.0;
        setState(State::installing);

        // A digest sent with the record must match; hashing a large package is not the
        // window's wait.
        const QString published = reply.packageSha256;
        if (!published.isEmpty()) {
            const QString digest = co_await QtConcurrent::run(fileSha256, file);
            if (!self)
                co_return;
            // The comparison is exact and fileSha256 gives lower-case hex, so the published digest
            // must be lower case as well. A file that cannot be read gives an empty digest and
            // fails here.
            if (digest != published) {
                QFile::remove(file);
                log(QStringLiteral("FAILED: the package digest ") + digest +
                    QStringLiteral(" is not the published ") + published +
                    QStringLiteral("; the package was removed and nothing was run"));
                fail(updateErrorText(UpdateFailure::notHttp));
                co_return;
            }
            log(QStringLiteral("package digest verified (SHA-256 ") + digest +
                QStringLiteral("): ") + file);
        }
        UpdatePlatform& platform = *m_deps.platform;
        if (!platform.runsInstaller()) {
            // Nothing is run here: the user gets the package's folder.
            if (platform.launch(file))
                log(QStringLiteral("package folder opened: ") + file);
            else
                log(QStringLiteral("could not open the folder of ") + file);
            // The package stays in its folder for the user until the service ends or
            // removePackageFolderAtExit runs; with the state idle, that call deletes it.
            setState(State::idle);
            co_return;
        }
        // An .exe package is its own installer. For a zip the value is replaced by the unpacking
        // result, and an empty one means that no installer was found.
        std::optional<QString> installer = file;
        if (zip) {
            auto unpack = platform.extractUpdatePackage(
                file, QDir(folder).filePath(QStringLiteral("orvex-update-extract")), log);
            installer = co_await std::move(unpack);
            if (!self)
                co_return;
        }
        if (!installer) {
            fail(kNoInstaller);
            co_return;
        }
        auto check = platform.verifySignature(*installer);
        const InstallerSignature signature = co_await std::move(check);
        if (!self)
            co_return;
        // An empty expected publisher refuses every installer, so a missing setting cannot match a
        // signature without a publisher name. The names must be equal in every character,
        // including case.
        if (!signature.verified || m_deps.expectedPublisher.isEmpty() ||
            signature.publisher != m_deps.expectedPublisher) {
            QFile::remove(*installer);
            log(QStringLiteral("FAILED: the installer ") + *installer +
                QStringLiteral(" is not signed by \"") + m_deps.expectedPublisher +
                QStringLiteral("\" (") +
                (signature.verified
                     ? QStringLiteral("signed by \"") + signature.publisher + QLatin1Char('"')
                     : signature.detail) +
                QStringLiteral("); it was removed and not started"));
            fail(updateErrorText(UpdateFailure::notHttp));
            co_return;
        }
        log(QStringLiteral("launching installer ") + *installer);
        if (!platform.launch(*installer)) {
            log(QStringLiteral("FAILED: the installer could not be started"));
            fail(updateErrorText(UpdateFailure::notHttp));
            co_return;
        }
        // The state stays installing during this delay, which makes removePackageFolderAtExit
        // leave the running installer's folder alone. With this as the timer's context, the call
        // is dropped if the service is destroyed first.
        QTimer::singleShot(kExitAfterLaunchMs, this, [this] {
            if (m_deps.exitApp)
                m_deps.exitApp();
        });
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        log(QStringLiteral("FAILED: ") + session::errorText(e));
        // An exception while fetching or reading the version record finds the state idle and is
        // only logged. Once the download has begun, the card shows the failure.
        if (m_state != State::idle)
            fail(updateErrorText(UpdateFailure::notHttp));
    }
}

QCoro::Task<> DesktopUpdateService::retryDesktopUpdate() {
    if (m_state != State::failed)
        co_return;
    m_deps.log(QStringLiteral("retry requested by user"));
    m_error.clear();
    setState(State::idle);
    // Must be cleared before the call below, which would otherwise return at once. The state has
    // already left failed, so a second retry request during the run does nothing.
    m_started = false;
    co_await runDesktopUpdate();
}

QString DesktopUpdateService::bannerHeading() const {
    switch (m_state) {
    case State::idle:
        return {};
    case State::downloading:
        return QStringLiteral("Updating Orvex Quintaro");
    case State::installing:
        return QStringLiteral("Installing version ") + m_target;
    case State::failed:
        return QStringLiteral("Update not installed");
    }
    return {};
}

QString DesktopUpdateService::bannerText() const {
    switch (m_state) {
    case State::idle:
        return {};
    case State::downloading:
        // Without a known total only the received amount is shown, such as "1.5 MB"; with one it
        // reads "1.5 of 10.0 MB".
        if (m_total < 1)
            return QStringLiteral("Downloading version ") + m_target + QStringLiteral("  ·  ") +
                   bytesToMegabytes(m_received) + QStringLiteral(" MB");
        return QStringLiteral("Downloading version ") + m_target + QStringLiteral("  ·  ") +
               bytesToMegabytes(m_received) + QStringLiteral(" of ") + bytesToMegabytes(m_total) +
               QStringLiteral(" MB");
    case State::installing:
        return QStringLiteral("The app will close and reopen automatically. Windows may ask for "
                              "permission first.");
    case State::failed:
        return m_error +
               QStringLiteral(
                   "  You can keep using the app; it will try again next time it starts.");
    }
    return {};
}

} // namespace app::workspace
