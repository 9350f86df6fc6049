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
