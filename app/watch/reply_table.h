#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace app::watch {

// Tabular replies carry "header" (column names) and "data" (rows of values). Zips them into one
// map per row; nullopt when either is missing or not a list (the caller then has no table).
std::optional<QList<QJsonObject>> zipReplyTable(const QJsonObject& table);

// Readers of one member. Each sets *error (when not yet set) and gives a default on a wrong type.
QString requiredText(const QJsonObject& row, const QString& key, QString* error);
QString textOr(const QJsonObject& row, const QString& key, const QString& fallback, QString* error);
bool requiredBool(const QJsonObject& reply, const QString& key, QString* error);
double requiredNumber(const QJsonObject& reply, const QString& key, QString* error);
// A value printed as text: strings as they are, whole numbers without decimals, null as "".
QString valueText(const QJsonValue& v);

// The logo address of a symbol: origin + "/assets/logos/" + base symbol in upper case + ".png",
// where the base symbol is the code before its first "-".
QString symbolLogoUrl(const QString& apiBaseUrl, const QString& symbolCode);
QString baseSymbolOf(const QString& symbolCode);

} // namespace app::watch
