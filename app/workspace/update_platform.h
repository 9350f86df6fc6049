#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace app::workspace {

// The code signature found on a downloaded installer.
struct InstallerSignature {
    bool verified = false; // the signature and its chain check out for code signing
    QString publisher;     // the signing certificate's subject name; empty when unsigned
    QString detail;        // what the check said, for the update log
};

// What the self-update asks of the operating system. Windows unpacks the package, checks the
// installer's signature and starts it; elsewhere no installer runs and the package's folder is
// opened for the user. Every wait runs off the UI thread.
class UpdatePlatform {
public:
    virtual ~UpdatePlatform();
    // Whether a package ends in an installer started by this program (which then ends).
    virtual bool runsInstaller() const = 0;
    // Unpacks `zip` into `folder` (emptied first) and answers the first ".exe" inside, or none;
    // `log` gets the reason when there is none.
    virtual QCoro::Task<std::optional<QString>>
    extractUpdatePackage(QString zip, QString folder, std::function<void(const QString&)> log) = 0;
    virtual QCoro::Task<InstallerSignature> verifySignature(QString file) = 0;
    // Starts the installer detached, or opens the folder of a package; false when it could not.
    virtual bool launch(const QString& file) = 0;
};

// This platform's implementation; `openFolder` shows a folder to the user (the URL launcher).
std::unique_ptr<UpdatePlatform> makeUpdatePlatform(std::function<bool(const QUrl&)> openFolder);

} // namespace app::workspace
