/*
 * Implements the update platform for systems where no installer is started: unpacking answers
 * none, the signature check answers unverified, and launch opens the folder holding the package.
 */
#include "app/workspace/update_platform.h"

#include <QFileInfo>

namespace app::workspace {

namespace {

// No installer runs here: the package stays where it was downloaded and its folder is opened.
class PosixUpdatePlatform final : public UpdatePlatform {
public:
    explicit PosixUpdatePlatform(std::function<bool(const QUrl&)> openFolder)
        : m_open(std::move(openFolder)) {}
    bool runsInstaller() const override { return false; }
    QCoro::Task<std::optional<QString>>
    extractUpdatePackage(QString, QString, std::function<void(const QString&)>) override {
        co_return std::nullopt;
    }
    QCoro::Task<InstallerSignature> verifySignature(QString) override {
        co_return InstallerSignature{false, {}, QStringLiteral("no code signatures here")};
    }
    bool launch(const QString& file) override {
        // An empty opener gives false, as does one that fails. For /tmp/u/app.zip the opener gets
        // the file URL of /tmp/u, not of the package itself.
        return m_open && m_open(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
    }

private:
    std::function<bool(const QUrl&)> m_open;
};

} // namespace

std::unique_ptr<UpdatePlatform> makeUpdatePlatform(std::function<bool(const QUrl&)> openFolder) {
    return std::make_unique<PosixUpdatePlatform>(std::move(openFolder));
}

} // namespace app::workspace
