/*
 * Unpacks an update with PowerShell, checks the installer's signature with WinVerifyTrust and
 * starts it through cmd.exe. The two slow steps are coroutines: unpacking waits on a child process
 * through the event loop, and the signature check runs on a worker thread. Failures come back as
 * values, an empty optional or an unverified signature, with the reason in the log or in detail.
 * The steps share no state, and launch does not check the signature itself, so the caller must act
 * on verifySignature's answer first.
 */
#include "app/workspace/update_platform.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>
#include <iterator>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcoroprocess.h>

#include <windows.h>

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

namespace app::workspace {

namespace {

constexpr std::chrono::milliseconds kUnpackLimit{10 * 60 * 1000};

struct PowerShellResult {
    // Stays -1 when the process fails to start or runs out of time, so a test for 0 covers those
    // cases too.
    int exitCode = -1;
    QString output;
};

// Runs on a worker thread: WinVerifyTrust blocks while it checks the chain and revocation.
InstallerSignature checkSignature(const QString& path) {
    InstallerSignature out;
    // Must stay alive until the closing WinVerifyTrust call, because the file record points into
    // its buffer.
    const std::wstring wide = QDir::toNativeSeparators(path).toStdWString();
    WINTRUST_FILE_INFO file{};
    file.cbStruct = sizeof(file);
    file.pcwszFilePath = wide.c_str();
    WINTRUST_DATA data{};
    data.cbStruct = sizeof(data);
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &file;
    // Keeps the provider's state open after the check; the signer's certificate is read from it
    // below.
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const LONG status = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    out.verified = status == ERROR_SUCCESS;
    // The unsigned cast keeps a negative status in plain eight-digit hex: success reads
    // 0x00000000, and a file without a signature 0x800b0100.
    out.detail =
        QStringLiteral("WinVerifyTrust 0x%1").arg(quint32(status), 8, 16, QLatin1Char('0'));
    if (out.verified) {
        CRYPT_PROVIDER_DATA* provider = WTHelperProvDataFromStateData(data.hWVTStateData);
        CRYPT_PROVIDER_SGNR* signer =
            provider ? WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0) : nullptr;
        // Entry 0 of the chain is the signing certificate itself, its issuers follow. If it cannot
        // be read, the publisher stays empty although verified is true.
        if (signer && signer->csCertChain > 0 && signer->pasCertChain[0].pCert) {
            wchar_t name[512] = {};
            CertGetNameStringW(signer->pasCertChain[0].pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0,
                               nullptr, name, DWORD(std::size(name)));
            out.publisher = QString::fromWCharArray(name);
        }
    }
    // Frees the state opened by the verify call. It is needed after a failed check as well, and
    // only once the publisher has been copied out.
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    return out;
}

class WindowsUpdatePlatform final : public UpdatePlatform {
public:
    bool runsInstaller() const override { return true; }

    QCoro::Task<std::optional<QString>>
    extractUpdatePackage(QString zip, QString folder,
                         std::function<void(const QString&)> log) override {
        // Clears what an earlier unpack left, so the search below cannot return an old installer.
        QDir(folder).removeRecursively();
        const PowerShellResult r = co_await runPowerShell(
            {QStringLiteral("-NoProfile"), QStringLiteral("-Command"),
             QStringLiteral("Expand-Archive -LiteralPath \"") + QDir::toNativeSeparators(zip) +
                 QStringLiteral("\" -DestinationPath \"") + QDir::toNativeSeparators(folder) +
                 QStringLiteral("\" -Force")});
        if (r.exitCode == 0 && QFileInfo(folder).isDir()) {
            QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString f = it.next();
                // Lower-casing makes Setup.EXE match too; subfolders are searched as well.
                if (f.toLower().endsWith(QLatin1String(".exe")))
                    co_return f;
            }
            log(QStringLiteral("no exe inside the update zip"));
            co_return std::nullopt;
        }
        log(QStringLiteral("unzip failed — ") + r.output);
        co_return std::nullopt;
    }

    QCoro::Task<InstallerSignature> verifySignature(QString file) override {
        // The path is captured by value because the lambda runs on another thread.
        co_return co_await QtConcurrent::run([file] { return checkSignature(file); });
    }

    bool launch(const QString& file) override {
        // The empty argument is start's window title; the installer outlives this program.
        return QProcess::startDetached(QStringLiteral("cmd.exe"),
                                       {QStringLiteral("/c"), QStringLiteral("start"), QString(),
                                        QDir::toNativeSeparators(file), QStringLiteral("/SILENT"),
                                        QStringLiteral("/SUPPRESSMSGBOXES"),
                                        QStringLiteral("/NORESTART")});
    }

private:
    // The window keeps running while PowerShell unpacks: the wait is the event loop's.
    static QCoro::Task<PowerShellResult> runPowerShell(QStringList arguments) {
        QProcess process;
        // Error text joins the normal output, so the reason for a failed unpack reaches the log.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("powershell.exe"), arguments);
        PowerShellResult out;
        if (!co_await qCoro(process).waitForStarted(std::chrono::milliseconds(30000))) {
            out.output = process.errorString();
            co_return out;
        }
        if (!co_await qCoro(process).waitForFinished(kUnpackLimit)) {
            process.kill();
            out.output = QStringLiteral("no answer within 10 minutes");
            co_return out;
        }
        // After a crash the process's exit code means nothing, so -1 stands in for it.
        out.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        out.output = QString::fromLocal8Bit(process.readAll()).trimmed();
        co_return out;
    }
};

} // namespace

// The folder opener is not needed here, as launch starts the installer file itself.
std::unique_ptr<UpdatePlatform> makeUpdatePlatform(std::function<bool(const QUrl&)>) {
    return std::make_unique<WindowsUpdatePlatform>();
}

} // namespace app::workspace
