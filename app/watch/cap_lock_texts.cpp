/*
 * Builds the one-line log texts of the cap and lock types; the reply's text calls the row's text
 * for each entry, so both forms stay alike.
 */
#include "app/watch/cap_lock_texts.h"

#include "app/core/format/debug_text.h"
#include "app/watch/cap_lock.h"

#include <QStringList>

namespace app::watch {

QString upperLowerEntityText(const UpperLowerEntity& r) {
    return core::debugTextOneLine(QStringLiteral("UpperLowerEntity"),
                                  {{QStringLiteral("marketCode"), r.marketCode},
                                   {QStringLiteral("symbolCode"), r.symbolCode},
                                   {QStringLiteral("uval"), r.uval},
                                   {QStringLiteral("lval"), r.lval}});
}

QString capLockRSEntityText(const CapLockRSEntity& reply) {
    // The rows are joined beforehand because data is a single bracketed value at the end of the
    // line. Two rows read "[row, row]", and a reply without rows gives "[]".
    QStringList rows;
    rows.reserve(reply.data.size());
    for (const UpperLowerEntity& r : reply.data)
        rows << upperLowerEntityText(r);
    return core::debugTextOneLine(
        QStringLiteral("CapLockRSEntity"),
        {{QStringLiteral("success"), core::debugValue(reply.success)},
         {QStringLiteral("execTime"), core::debugValue(reply.execTime)},
         {QStringLiteral("msg"), reply.msg},
         {QStringLiteral("errCode"), core::debugValue(reply.errCode)},
         {QStringLiteral("data"), u'[' + rows.join(QStringLiteral(", ")) + u']'}});
}

} // namespace app::watch
