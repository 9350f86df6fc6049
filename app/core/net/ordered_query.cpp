#include "app/core/net/ordered_query.h"

#include <QStringList>
#include <QUrl>

namespace app::core {

QString pathWithQuery(const QString& path, const OrderedQuery& query) {
    if (query.isEmpty())
        return path;
    QStringList parts;
    parts.reserve(query.size());
    for (const auto& [key, value] : query)
        parts << QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' +
                                     QUrl::toPercentEncoding(value));
    return path + QLatin1Char('?') + parts.join(QLatin1Char('&'));
}

} // namespace app::core
