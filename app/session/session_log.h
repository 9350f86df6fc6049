#pragma once

#include <QLoggingCategory>
#include <QString>

namespace app::session {

Q_DECLARE_LOGGING_CATEGORY(lcSession)

// Developer log of the session flows. Nothing passed here may hold a password, PIN or token.
void logMessage(const QString& text);
// Writes a long text in pieces of at most 800 characters, one line each.
void logLongText(const QString& text);

} // namespace app::session
