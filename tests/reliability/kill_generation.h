#pragma once

// The values the kill test's writer stores for generation n: a preference text and a workspace
// layout, both derived from n alone, and the check that a store holds exactly generation n.

#include "app/workspace/workspace_layout.h"
#include "engine/api/preference_store.h"

#include <QJsonArray>
#include <QJsonObject>

namespace killtest {

inline const QString kGenerationKey = QStringLiteral("kill_generation");
inline const QString kValueKey = QStringLiteral("kill_value");
inline const QString kUser = QStringLiteral("CUST01");

// From a few bytes to some hundred kilobytes, so that writes take a while and differ in length.
inline QString valueFor(qint64 n) {
    const int length = int((n * 7919) % 300000) + 16;
    QString text(length, QLatin1Char('a' + char(n % 26)));
    text.replace(0, 20, QStringLiteral("generation %1;").arg(n, 8));
    return text;
}

inline QJsonObject layoutPagesFor(qint64 n) {
    QJsonArray panels;
    for (int i = 0; i < int(n % 40) + 1; ++i)
        panels.append(QJsonObject{{"id", QString::number(i + 1)},
                                  {"l", double((n + i) % 100) / 100.0},
                                  {"t", 0.25},
                                  {"w", 0.5},
                                  {"h", 0.5},
                                  {"vis", (n + i) % 2 == 0}});
    return QJsonObject{{QStringLiteral("1"), panels}};
}

inline qint64 generationIn(const engine::PreferenceStore& store) {
    return store.getInt(kGenerationKey).value_or(0);
}

inline void writeGeneration(engine::PreferenceStore& store, qint64 n) {
    store.setInt(kGenerationKey, n);
    store.setString(kValueKey, valueFor(n));
    store.setString(app::workspace::workspaceLayoutKey(kUser),
                    app::workspace::encodeWorkspaceLayout(layoutPagesFor(n)));
}

// Empty when the store holds generation n whole (generation 0: nothing written yet), else what
// differs.
inline QString mismatchWith(const engine::PreferenceStore& store, qint64 n) {
    if (generationIn(store) != n)
        return QStringLiteral("generation %1, expected %2").arg(generationIn(store)).arg(n);
    if (n == 0)
        return store.keys().isEmpty() ? QString() : QStringLiteral("keys without a generation");
    if (store.getString(kValueKey) != valueFor(n))
        return QStringLiteral("the value is not that of generation %1").arg(n);
    QString error;
    const auto pages = app::workspace::parseWorkspaceLayout(
        store.getString(app::workspace::workspaceLayoutKey(kUser)).value_or(QString()), &error);
    if (!pages || *pages != layoutPagesFor(n))
        return QStringLiteral("the layout is not that of generation %1 %2").arg(n).arg(error);
    return {};
}

} // namespace killtest
