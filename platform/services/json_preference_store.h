#pragma once

#include "engine/api/preference_store.h"

namespace platform {

// The preference store as a JSON file, loaded whole at opening and replaced atomically on write.
class JsonPreferenceStore final : public engine::PreferenceStore {
    Q_OBJECT
public:
    ~JsonPreferenceStore() override;
    // Opens (or creates) the file. Throws std::runtime_error when it exists but cannot be read or
    // is not a JSON object, or when its folder cannot be created.
    static JsonPreferenceStore* open(const QString& filePath, QObject* parent = nullptr);
    bool isPersistent() const override { return true; }
    QString filePath() const { return m_path; }

protected:
    bool persist(const QJsonObject& values, QString* error) override;

private:
    explicit JsonPreferenceStore(const QString& path, QObject* parent);
    QString m_path;
};

// The folder for per-user application data: LOCALAPPDATA when set, else the XDG data home.
QString localAppDataFolder();

} // namespace platform
