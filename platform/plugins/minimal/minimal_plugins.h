/*
 * Provides engine plugins that need little or nothing from this desktop. Some give a fixed answer
 * and touch no system service, while sharing, PDF page counting and window translucency do their
 * work in the source file. Callers reach them through the engine's plugin interfaces, so a fixed
 * answer has to be a valid reply for its interface.
 */
#pragma once

#include "engine/api/plugins/simple_plugins.h"

namespace platform {

// Plugins whose platform side is small on this desktop.

class VendorSdk final : public engine::VendorSdkPlugin {
    Q_OBJECT
public:
    explicit VendorSdk(QString component, QObject* parent = nullptr)
        : engine::VendorSdkPlugin(parent), m_component(std::move(component)) {}
    QString component() const override { return m_component; }
    // Always false: the object keeps its component name and starts nothing.
    bool isInitialized() const override { return false; }

private:
    QString m_component;
};

// Refuses every authentication without a prompt, in line with isAvailable being false.
class NoLocalAuth final : public engine::LocalAuthPlugin {
    Q_OBJECT
public:
    using engine::LocalAuthPlugin::LocalAuthPlugin;
    bool isAvailable() const override { return false; }
    bool authenticate(const QString&) override { return false; }
};

// Desktop programs hold no runtime permissions: storage and notifications are granted.
class DesktopPermissions final : public engine::PermissionsPlugin {
    Q_OBJECT
public:
    using engine::PermissionsPlugin::PermissionsPlugin;
    engine::PermissionStatus status(const QString&) const override { return engine::PermissionStatus::granted; }
    // Asks nobody; the answer is the same as from status, whatever the permission name.
    engine::PermissionStatus request(const QString& p) override { return status(p); }
};

class DesktopShare final : public engine::SharePlugin {
    Q_OBJECT
public:
    using engine::SharePlugin::SharePlugin;
    bool shareFiles(const QStringList& paths, const QString& text) override;
};

class QtPdfViewer final : public engine::PdfViewerPlugin {
    Q_OBJECT
public:
    using engine::PdfViewerPlugin::PdfViewerPlugin;
    // Returns -1 when the document can't be loaded.
    int pageCount(const QByteArray& document) const override;
};

class WindowTranslucency final : public engine::WindowTranslucencyPlugin {
    Q_OBJECT
public:
    explicit WindowTranslucency(QObject* window, QObject* parent = nullptr)
        : engine::WindowTranslucencyPlugin(parent), m_window(window) {}
    // Returns false when the window object is null or not a widget, and the stored effect stays as
    // it was.
    bool setEffect(const QString& effect, quint32 argb) override;
    QString effect() const override { return m_effect; }

private:
    // Not owned; it must still exist whenever setEffect runs.
    QObject* m_window;
    QString m_effect = QStringLiteral("disabled");
};

} // namespace platform
