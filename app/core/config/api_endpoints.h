#pragma once

#include "app/core/config/app_config.h"

#include <QHash>
#include <QStringList>

namespace app::core {

// The endpoints' own paths, by the prefix they live under.
const QStringList& publicEndpointPaths();  // 14 paths, before sign-in or public market data
const QStringList& privateEndpointPaths(); // 45 paths, need the session

// The full endpoint paths of one configuration, built once and kept.
class ApiEndpoints {
public:
    explicit ApiEndpoints(const AppConfig& config);

    // The prefix followed by the own path, the prefix picked by the lists above. An own path in
    // neither list is a programming error: it gives an empty text.
    QString path(const QString& ownPath) const { return m_paths.value(ownPath); }
    // "/user/preference?propertyName=" followed by the encoded property name.
    QString userPreferenceFor(const QString& propertyName) const;

    bool isPublic(const QString& ownPath) const { return publicEndpointPaths().contains(ownPath); }
    bool isPrivate(const QString& ownPath) const {
        return privateEndpointPaths().contains(ownPath);
    }

private:
    QHash<QString, QString> m_paths;
};

} // namespace app::core
