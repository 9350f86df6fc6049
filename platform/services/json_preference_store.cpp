#include "platform/services/json_preference_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

namespace platform {

JsonPreferenceStore::JsonPreferenceStore(const QString& path, QObject* parent)
    : engine::PreferenceStore(parent)
    , m_path(path) {}

JsonPreferenceStore::~JsonPreferenceStore() {
    flush();
}

namespace {

// A write stopped between QSaveFile's temporary ("<name>.XXXXXX" beside the file) and its rename,
// by a kill or a power cut, leaves that temporary behind while the file keeps the previous state.
// Only this store writes the file, and only on the owner's thread, so at opening any such
// temporary is dead; left alone, every crash would add one more partial copy to the folder.
void removeSaveLeftovers(const QFileInfo& file) {
    const QRegularExpression leftover(QStringLiteral("^") +
                                      QRegularExpression::escape(file.fileName()) +
                                      QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    QDir folder = file.absoluteDir();
    for (const QString& name :
         folder.entryList({file.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        if (leftover.match(name).hasMatch())
            folder.remove(name);
}

} // namespace

JsonPreferenceStore* JsonPreferenceStore::open(const QString& filePath, QObject* parent) {
    const QFileInfo info(filePath);
    if (!QDir().mkpath(info.absolutePath()))
        throw std::runtime_error("cannot create folder " + info.absolutePath().toStdString());
    removeSaveLeftovers(info);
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
