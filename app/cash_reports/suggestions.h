#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace app::cash_reports {

// Suggestion lists show at most this many entries.
inline constexpr int kMaxSuggestions = 40;

// The codes whose upper-case form holds the typed text (trimmed, upper case): the equal code
// first, then the codes that start with it, then the rest, each group in text order. An empty
// text proposes nothing.
QStringList rankedAccountSuggestions(const QStringList& codes, const QString& typed);

struct SymbolChoice {
    QString code;
    QString name;
};
// Symbols whose code or name holds the typed text, ranked: the code equal, the code starting
// with it, the name starting with it, the code holding it, the rest; then shorter codes first,
// then code order.
QList<SymbolChoice> rankedSymbolSuggestions(const QList<SymbolChoice>& symbols,
                                            const QString& typed);

} // namespace app::cash_reports
