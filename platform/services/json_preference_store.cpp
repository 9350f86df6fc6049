#include "platform/services/json_preference_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

namespace platform {

JsonPreferenceStore::JsonPreferenceStore(const QString& path, QObject* parent)
    : engine::PreferenceStore(parent), m_path(path) {}

JsonPreferenceStore::~JsonPreferenceStore() { flush(); }

JsonPreferenceStore* JsonPreferenceStore::open(const QString& filePath, QObject* parent) {
    const QFileInfo info(filePath);
    if (!QDir().mkpath(info.absolutePath()))
        throw std::runtime_error("cannot create folder " + info.absolutePath().toStdString());
    QJsonObject values;
    if (info.exists()) {
        QFile f(filePath);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + filePath.toStdString() + ": " +
                                     f.errorString().toStdString());
        const QByteArray bytes = f.readAll();
        if (!bytes.trimmed().isEmpty()) {
            QJsonParseError err{};
            const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
            if (err.error != QJsonParseError::NoError || !doc.isObject())
                throw std::runtime_error("preference file is not a JSON object: " +
                                         filePath.toStdString());
            values = doc.object();
        }
    }
    auto* store = new JsonPreferenceStore(filePath, parent);
    store->load(values);
    return store;
}

bool JsonPreferenceStore::persist(const QJsonObject& values, QString* error) {
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    f.write(QJsonDocument(values).toJson(QJsonDocument::Compact));
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

QString localAppDataFolder() {
    const QString env = qEnvironmentVariable("LOCALAPPDATA");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

} // namespace platform
