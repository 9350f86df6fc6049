/*
 * Writes session text at info level, with noquote so that Qt adds no quotes or escapes.
 */
#include "app/session/session_log.h"

namespace app::session {

Q_LOGGING_CATEGORY(lcSession, "velmora.session")

void logMessage(const QString& text) {
    qCInfo(lcSession).noquote() << text;
}

// A text of 1700 characters gives lines of 800, 800 and 100; an empty text writes none.
void logLongText(const QString& text) {
    constexpr int kPiece = 800;
    for (int at = 0; at < text.size(); at += kPiece)
        qCInfo(lcSession).noquote() << text.mid(at, kPiece);
}

} // namespace app::session
