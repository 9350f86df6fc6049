#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace engine {

// One registrar per engine. Plugins are registered under their registration name, in order, and
// are owned by the registrar; the application looks them up by name and interface type.
class PluginRegistrar : public QObject {
    Q_OBJECT
public:
    explicit PluginRegistrar(QObject* view, QObject* parent = nullptr);
    ~PluginRegistrar() override;

    // Takes ownership. A second plugin under the same name replaces nothing and is deleted.
    bool registerPlugin(const QString& name, QObject* plugin);
    QObject* plugin(const QString& name) const;
    template <typename T> T* get(const QString& name) const {
        return qobject_cast<T*>(plugin(name));
    }
    QStringList registrationOrder() const { return m_order; }

    // The root view (a QWidget) of the engine this registrar belongs to; its top-level widget is
    // the window. Kept as QObject so this layer needs no widgets.
    QObject* viewObject() const { return m_view; }

private:
    QPointer<QObject> m_view;
    QHash<QString, QObject*> m_plugins;
    QStringList m_order;
};

} // namespace engine
