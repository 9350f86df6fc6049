#pragma once

#include "app/session/app_version.h"
#include "app/workspace/update_platform.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class QTemporaryDir;

namespace app::workspace {

// Server newer than installed, "+" read as ".", parts that are not numbers counting as 0.
bool isNewerVersion(const QString& server, const QString& installed);
// "12.3": bytes in mebibytes with one decimal.
QString bytesToMegabytes(qint64 bytes);
// The package file's name: "orvex-update-" + the version with every character other than an
// ASCII letter, a digit, ".", "+" or "-" replaced by "_", then ".zip" or ".exe".
QString updatePackageFileName(const QString& version, bool zip);
// The lower-case hex SHA-256 of a file; empty when it cannot be read.
QString fileSha256(const QString& path);

// The failure of a download, as the update card words it.
enum class UpdateFailure { notHttp, timeout, connection, badStatus, otherHttp };
QString updateErrorText(UpdateFailure failure, int status = 0);

// What the self-update needs from the window and the platform. Null functions are not allowed
// unless said otherwise.
struct DesktopUpdateDeps {
    // GET of the app-version path through the shared API client (the reply map).
    std::function<QCoro::Task<QJsonObject>()> fetchVersion;
    // Whether that reply came over https; a record fetched in the clear is not trusted.
    bool versionOverHttps = false;
    QString installedVersion;
    QString buildNumber;
    // The hosts a package may be downloaded from: the firm's own (case does not matter).
    QStringList firmHosts;
    // The publisher whose valid code signature an installer must carry before it is started.
    QString expectedPublisher;
    // Downloads `url` into `file`, reporting progress; the outcome of the transfer.
    struct Download {
        bool ok = false;
        UpdateFailure failure = UpdateFailure::otherHttp;
        int status = 0;
    };
    std::function<QCoro::Task<Download>(QUrl url, QString file,
                                        std::function<void(qint64, qint64)> progress)>
        download;
    // Unpacks, checks signatures and starts installers, or opens the package's folder.
    std::shared_ptr<UpdatePlatform> platform;
    // Ends the program through the exit sequence once the installer has started (no layouts are
    // saved); may be empty where no installer runs.
    std::function<void()> exitApp;
    // One line of the update log (never fails).
    std::function<void(const QString&)> log;
};

// The desktop self-update of one window instance: at most once per instance unless retried. The
// package is fetched over https only, from one of the firm's hosts, into a private temporary
// folder. A SHA-256 digest that comes with the version record must match the package; without
// one the package goes on. Where an installer runs (Windows) it is started only when its code
// signature verifies for the firm's publisher, and the program then ends through the exit
// sequence; elsewhere the package's folder is opened and the terminal stays in use. A package or
// installer that fails a check is deleted and the update ends in the failed state.
class DesktopUpdateService : public QObject {
    Q_OBJECT
public:
    enum class State { idle, downloading, installing, failed };
    static constexpr int kExitAfterLaunchMs = 700; // the installer's start settles first
    static inline const QString kNoInstaller =
        QStringLiteral("The downloaded package contains no installer.");

    explicit DesktopUpdateService(DesktopUpdateDeps deps, QObject* parent = nullptr);
    ~DesktopUpdateService() override;

    State state() const { return m_state; }
    QString targetVersion() const { return m_target; }
    double progress() const { return m_progress; }
    qint64 receivedBytes() const { return m_received; }
    qint64 totalBytes() const { return m_total; }
    QString errorText() const { return m_error; }
    // The folder the package goes into (created on first use, removed with the service).
    QString packageFolder();
    // The program is ending: the folder goes with everything in it, since the exit skips the
    // destructors. It stays only when an installer that outlives the program runs from it.
    void removePackageFolderAtExit();

    QCoro::Task<> runDesktopUpdate();
    QCoro::Task<> retryDesktopUpdate();
    void updateProgressListener(qint64 received, qint64 total);

    // The card's texts for the state now.
    QString bannerHeading() const;
    QString bannerText() const;

Q_SIGNALS:
    void changed();

private:
    void setState(State s);
    void fail(const QString& text);

    DesktopUpdateDeps m_deps;
    std::unique_ptr<QTemporaryDir> m_folder;
    bool m_started = false;
    State m_state = State::idle;
    QString m_target;
    double m_progress = 0.0;
    qint64 m_received = 0;
    qint64 m_total = 0;
    QString m_error;
};

} // namespace app::workspace
