#pragma once

// Realistic feed frames for the connection benchmarks.
#include <QString>
#include <QStringList>

inline QString tickListText(int symbol, int variant) {
    QStringList items;
    items << QStringLiteral("\"SYM%1\"").arg(symbol) << QStringLiteral("\"REG\"");
    for (int i = 2; i < 24; ++i)
        items << QStringLiteral("\"%1.%2\"")
                     .arg(100 + (symbol + i + variant) % 900)
                     .arg(variant % 100, 2, 10, QLatin1Char('0'));
    items[10] = QStringLiteral("\"10:15:%1\"").arg(variant % 60, 2, 10, QLatin1Char('0'));
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

inline QString mfFrame(int symbol, int variant) {
    return QStringLiteral("{\"t\":\"mf\",\"d\":") + tickListText(symbol, variant) + u'}';
}

inline QString mmfFrame(int firstSymbol, int count, int variant, const QString& id) {
    QStringList ticks;
    for (int i = 0; i < count; ++i)
        ticks << tickListText(firstSymbol + i, variant);
    return QStringLiteral("{\"t\":\"mmf\",\"d\":[") + ticks.join(u',') +
           QStringLiteral("],\"id\":\"") + id + QStringLiteral("\"}");
}

// A tick as a trading day brings them: the trading figures move (last price, change, bid and ask
// with their volumes, last volume and time, volume, trades) while the day's figures of the
// symbol (previous close, open, high, low, band, average and aggregates) stay as they were.
inline QString typicalMfFrame(int symbol, int variant) {
    const QString moving = tickListText(symbol, variant);
    const QString steady = tickListText(symbol, 0);
    const QStringList m = moving.mid(1, moving.size() - 2).split(u',');
    QStringList s = steady.mid(1, steady.size() - 2).split(u',');
    for (int i : {3, 4, 5, 6, 7, 8, 9, 10, 17, 18})
        s[i] = m[i];
    return QStringLiteral("{\"t\":\"mf\",\"d\":[") + s.join(u',') + QStringLiteral("]}");
}
