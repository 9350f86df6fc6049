#include "app/page_set/page_set_watch_lists.h"

#include "app/core/format/natural_order.h"

#include "app/watch/reply_table.h"

#include <QJsonArray>
#include <QSet>
#include <algorithm>

namespace app::page_set::watch_lists {

namespace {

QString textOr(const QJsonValue& v, const QString& fallback) {
    if (v.isNull() || v.isUndefined())
        return fallback;
    const QString t = v.isString() ? v.toString() : v.toVariant().toString();
    return t.isEmpty() ? fallback : t;
}

double numberOf(const QString& text) {
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok ? d : 0.0;
}

int compareRows(const Row& a, const Row& b, int position) {
    switch (position / 2) {
    case 0:
        return compareNatural(a.symbolCode.trimmed(), b.symbolCode.trimmed());
    case 1:
        return compareNatural(a.lastTradePrice, b.lastTradePrice);
    case 2:
        return compareNatural(a.volume, b.volume);
    case 3: {
        const double x = numberOf(a.netChange), y = numberOf(b.netChange);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default: {
        const double x = numberOf(a.netChangePercentage), y = numberOf(b.netChangePercentage);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    }
}

} // namespace

std::optional<Row> rowFromShortFeed(const QJsonValue& value, const watch::SymbolMaster* master,
                                    const QString& apiBaseUrl) {
    const QJsonArray items = value.toArray();
    if (items.size() < 5 || !items.at(0).isString() || !items.at(1).isString())
        return std::nullopt;
    Row row;
    row.symbolCode = items.at(0).toString();
    row.marketCode = items.at(1).toString();
    row.volume = textOr(items.at(2), QStringLiteral("0"));
    row.netChange = textOr(items.at(3), QStringLiteral("0.00"));
    row.lastTradePrice = textOr(items.at(4), QStringLiteral("0"));
    const double change = numberOf(textOr(items.at(3), QStringLiteral("0")));
    const double base = numberOf(textOr(items.at(4), QStringLiteral("0"))) - change;
    row.netChangePercentage =
        base != 0.0 ? QString::number(change / base * 100.0, 'f', 2) : QStringLiteral("0.00");
    row.symbolImg = watch::symbolLogoUrl(apiBaseUrl, row.symbolCode);
    if (master) {
        const watch::SymbolEntity e = master->findSymbolByMarket(row.marketCode, row.symbolCode);
        row.symbolName = e.symbolName;
        row.securityStatus = e.securityStatus;
        row.isSharia = e.shariaStatus;
    }
    return row;
}

QStringList securityStatusLabels(const QString& securityStatus) {
    static const QHash<QString, QString> labels{{QStringLiteral("1"), QStringLiteral("SUS")},
                                                {QStringLiteral("2"), QStringLiteral("XR")},
                                                {QStringLiteral("3"), QStringLiteral("XD")},
                                                {QStringLiteral("100"), QStringLiteral("DEF")},
                                                {QStringLiteral("101"), QStringLiteral("SP.DEF")},
                                                {QStringLiteral("102"), QStringLiteral("XB")},
                                                {QStringLiteral("103"), QStringLiteral("XSD")}};
    QStringList out;
    if (securityStatus.isEmpty())
        return out;
    for (const QString& code : securityStatus.split(u','))
        if (const QString label = labels.value(code); !label.isEmpty())
            out << label;
    return out;
}

bool securityStatusWarns(const QString& label) {
    return label == u"SUS" || label == u"DEF" || label == u"SP.DEF";
}

QString symbolRowText(const Row& r) {
    const QString price = r.lastTradePrice.isEmpty() ? QStringLiteral("-") : r.lastTradePrice;
    const QString change = r.netChange.isEmpty() ? QStringLiteral("0.00") : r.netChange;
    const QString pct =
        r.netChangePercentage.isEmpty() ? QStringLiteral("0.00") : r.netChangePercentage;
    const QString code = r.isSharia == u"Y" ? r.symbolCode + u' ' + kShariahMark : r.symbolCode;
    QString text =
        QStringLiteral("%1 (%2)   %3   %4(%5%)").arg(code, r.marketCode, price, change, pct);
    if (!r.volume.isEmpty())
        text += QStringLiteral("   Vol ") + r.volume;
    if (!r.symbolName.isEmpty())
        text += u'\n' + r.symbolName;
    return text;
}

double figureValue(const QString& text, bool* ok) {
    static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const qsizetype n = text.size();
    qsizetype i = 0;
    const bool negative = n > 0 && text.at(0) == u'-';
    if (n > 0 && (negative || text.at(0) == u'+'))
        ++i;
    qint64 whole = 0, fraction = 0;
    int digits = 0, places = 0;
    bool grouped = false;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            whole = whole * 10 + (c - u'0');
            ++digits;
        } else if (c == u',' && digits > 0) {
            grouped = true;
        } else {
            break;
        }
    }
    if (i < n && text.at(i) == u'.')
        for (++i; i < n; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                break;
            fraction = fraction * 10 + (c - u'0');
            ++places;
        }
    if (i == n && digits + places > 0 && digits + places <= 15) {
        if (ok)
            *ok = true;
        // Exact integers and one rounding: one figure written two ways ("10.5", "10.50") reads
        // the same, and two figures apart never meet.
        const double value = double(whole) + double(fraction) / kTens[places];
        return negative ? -value : value;
    }
    return grouped || text.contains(u',') ? QString(text).remove(u',').toDouble(ok)
                                          : text.toDouble(ok);
}

BoxFlash boxFlashFor(const QString& now, const QString& before) {
    if (now == before)
        return BoxFlash::clear;
    bool newOk = false, oldOk = false;
    const double n = figureValue(now, &newOk);
    const double o = figureValue(before, &oldOk);
    if (newOk && oldOk && n > o)
        return BoxFlash::up;
    if (newOk && oldOk && n < o)
        return BoxFlash::down;
    return BoxFlash::plain;
}

QStringList sortTypeLabels() {
    return {QStringLiteral("Symbol Name: A-Z"),       QStringLiteral("Symbol Name: Z-A"),
            QStringLiteral("Price: Low-High"),        QStringLiteral("Price: High-Low"),
            QStringLiteral("Volume: Low-High"),       QStringLiteral("Volume: High-Low"),
            QStringLiteral("Net Change: Low-High"),   QStringLiteral("Net Change: High-Low"),
            QStringLiteral("Net Change %: Low-High"), QStringLiteral("Net Change %: High-Low")};
}

QString sortShortLabel(int position) {
    static const QStringList labels{QStringLiteral("Sym"), QStringLiteral("LTP"),
                                    QStringLiteral("Vol"), QStringLiteral("Chg"),
                                    QStringLiteral("Chg%")};
    return labels.value(qBound(0, position / 2, 4));
}

namespace {
bool opensAnalytics(const QString& level) {
    return level == u"L3" || level == u"LA";
}
} // namespace

QStringList favouriteRowActions(const QString& level) {
    QStringList actions;
    if (opensAnalytics(level))
        actions << QStringLiteral("Analytics");
    actions << QStringLiteral("Move Top") << QStringLiteral("Move Bottom")
            << QStringLiteral("Delete");
    return actions;
}

QStringList shortRowActions(const QString& level) {
    QStringList actions;
    if (opensAnalytics(level))
        actions << QStringLiteral("Analytics");
    actions << QStringLiteral("Add To Favourite");
    return actions;
}

int compareNatural(QStringView a, QStringView b) {
    return core::compareNatural(a, b);
}

int compareTabRows(const Row& a, const Row& b, int position) {
    return compareRows(a, b, position);
}

QVector<Row> orderTabRows(const QVector<Row>& rows, int position) {
    // The newest row of a symbol stands where the symbol first appeared.
    QHash<QString, qsizetype> at;
    QVector<Row> unique;
    unique.reserve(rows.size());
    for (const Row& r : rows) {
        const QString key = r.key();
        if (const auto it = at.constFind(key); it != at.cend()) {
            unique[*it] = r;
        } else {
            at.insert(key, unique.size());
            unique.append(r);
        }
    }
    const bool down = sortDescending(position);
    std::stable_sort(unique.begin(), unique.end(), [position, down](const Row& a, const Row& b) {
        const int c = compareRows(a, b, position);
        return down ? c > 0 : c < 0;
    });
    return unique;
}

QHash<QString, QString> symbolNameMap(const QList<watch::SymbolEntity>& symbols) {
    QHash<QString, QString> names;
    names.reserve(symbols.size());
    for (const watch::SymbolEntity& s : symbols)
        names.insert(s.symbolCode.toUpper(), s.symbolName.toUpper());
    return names;
}

QVector<Row> filterTabRows(const QVector<Row>& rows, const QString& filter,
                           const QHash<QString, QString>& names) {
    if (filter.isEmpty())
        return rows;
    QVector<Row> kept;
    for (const Row& r : rows)
        if (tabRowMatches(r, filter, names))
            kept.append(r);
    return kept;
}

bool tabRowMatches(const Row& r, const QString& filter, const QHash<QString, QString>& names) {
    const QString code = r.symbolCode.toUpper();
    return code.contains(filter) || r.symbolName.toUpper().contains(filter) ||
           names.value(code).contains(filter);
}

int symbolSearchRank(const QString& symbolCode, const QString& query) {
    const QString code = symbolCode.toUpper();
    if (code == query)
        return 0;
    if (code.startsWith(query))
        return 1;
    return code.contains(query) ? 2 : 3;
}

QList<watch::SymbolEntity> symbolSearchResults(const QList<watch::SymbolEntity>& symbols,
                                               const QString& query, bool shariahOnly) {
    QList<watch::SymbolEntity> out;
    for (const watch::SymbolEntity& s : symbols) {
        if (shariahOnly && s.shariaStatus != u"Y")
            continue;
        if (!query.isEmpty() && !s.symbolCode.toUpper().contains(query) &&
            !s.symbolName.toUpper().contains(query))
            continue;
        out.append(s);
    }
    if (query.isEmpty())
        return out;
    std::stable_sort(out.begin(), out.end(),
                     [&query](const watch::SymbolEntity& a, const watch::SymbolEntity& b) {
                         const int ra = symbolSearchRank(a.symbolCode, query);
                         const int rb = symbolSearchRank(b.symbolCode, query);
                         if (ra != rb)
                             return ra < rb;
                         return a.symbolCode < b.symbolCode;
                     });
    return out;
}

QList<watch::SymbolEntity> typeAheadSymbols(const QList<watch::SymbolEntity>& symbols,
                                            const QString& text) {
    QList<watch::SymbolEntity> byCode, byName;
    for (const watch::SymbolEntity& s : symbols) {
        if (s.symbolCode.contains(text, Qt::CaseInsensitive))
            byCode.append(s);
        else if (s.symbolName.contains(text, Qt::CaseInsensitive))
            byName.append(s);
    }
    return byCode + byName;
}

} // namespace app::page_set::watch_lists
