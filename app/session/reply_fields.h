#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

namespace app::session {

// A reply of the back office that does not have the shape its reader insists on. The whole reply
// is refused: readers never hand out a partly filled record.
class ReplyFormatError : public std::runtime_error {
public:
    explicit ReplyFormatError(const QString& text)
        : std::runtime_error(text.toStdString())
        , m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The text of any failure a controller catches, for its log line and its error text.
QString failureText(const std::exception& e);

// Typed member reads. "Absent" means the key is missing or null, unless a reader says otherwise.
namespace reply {

bool requiredBool(const QJsonObject& o, const QString& key);
std::optional<bool> optBool(const QJsonObject& o, const QString& key);
// The member's text, `fallback` when absent or null; any other kind fails.
QString text(const QJsonObject& o, const QString& key, const QString& fallback = {});
QString requiredText(const QJsonObject& o, const QString& key);
// Absent or a number; the value itself is not kept by the callers.
void checkNumber(const QJsonObject& o, const QString& key);
// Absent or a whole number.
void checkInteger(const QJsonObject& o, const QString& key);
// Absent gives `fallback`; present must be a whole number.
qint64 integer(const QJsonObject& o, const QString& key, qint64 fallback = 0);
qint64 requiredInteger(const QJsonObject& o, const QString& key);
QJsonArray requiredArray(const QJsonObject& o, const QString& key);
std::optional<QJsonArray> optArray(const QJsonObject& o, const QString& key);
QJsonObject requiredObject(const QJsonObject& o, const QString& key);
std::optional<QJsonObject> optObject(const QJsonObject& o, const QString& key);
// Each element must be an object.
QList<QJsonObject> objectsOf(const QJsonArray& list, const QString& what);

// The row maps of a tabular reply ("header" with the column names, "data" with the rows); empty
// when either is absent or null. A header or data that is not a list fails.
QList<QJsonObject> tabularRows(const QJsonObject& o);

// A value's ordinary text form: a text as it is, a number as its shortest decimal text (1234,
// 12.5), a truth value as true/false; null gives `nullText`.
QString textForm(const QJsonValue& v, const QString& nullText = {});

// The standard envelope checks shared by most replies: "execTime" a number or absent, "errCode"
// a whole number or absent; "msg" a text or absent, which is returned.
QString envelopeMsg(const QJsonObject& o);

} // namespace reply
} // namespace app::session
