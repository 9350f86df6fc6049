/*
 * Filters a list by typed text, gives each match a rank number, sorts by it and cuts the result at
 * kMaxSuggestions. Matching and ranking use upper-case copies, while the entries returned keep
 * their own spelling. Duplicates in the input stay duplicates in the output.
 */
#include "app/cash_reports/suggestions.h"

#include <algorithm>

namespace app::cash_reports {

QStringList rankedAccountSuggestions(const QStringList& codes, const QString& typed) {
    const QString query = typed.trimmed().toUpper();
    // This check matters: every string contains the empty string, so blank input would match every
    // code.
    if (query.isEmpty())
        return {};
    QList<std::pair<int, QString>> ranked;
    for (const QString& code : codes) {
        const QString upper = code.toUpper();
        if (!upper.contains(query))
            continue;
        // With "AB" typed, "ab" gets 0, "ABC" 1 and "XAB" 2.
        ranked.append({upper == query ? 0 : upper.startsWith(query) ? 1 : 2, code});
    }
    // Pairs compare by rank first, then by code, and that text comparison is case-sensitive.
    std::sort(ranked.begin(), ranked.end());
    QStringList out;
    for (const auto& r : ranked) {
        if (out.size() == kMaxSuggestions)
            break;
        out.append(r.second);
    }
    return out;
}

QList<SymbolChoice> rankedSymbolSuggestions(const QList<SymbolChoice>& symbols,
                                            const QString& typed) {
    const QString query = typed.trimmed().toUpper();
    if (query.isEmpty())
        return {};
    struct Ranked {
        int rank;
        SymbolChoice symbol;
    };
    QList<Ranked> ranked;
    for (const SymbolChoice& s : symbols) {
        const QString code = s.code.toUpper();
        const QString name = s.name.toUpper();
        if (!code.contains(query) && !name.contains(query))
            continue;
        // Rank 4 remains when the text sits inside the name but not at its start, and not in the
        // code.
        int rank = 4;
        if (code == query)
            rank = 0;
        else if (code.startsWith(query))
            rank = 1;
        else if (name.startsWith(query))
            rank = 2;
        else if (code.contains(query))
            rank = 3;
        ranked.append({rank, s});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (a.symbol.code.size() != b.symbol.code.size())
            return a.symbol.code.size() < b.symbol.code.size();
        return a.symbol.code < b.symbol.code;
    });
    QList<SymbolChoice> out;
    for (const Ranked& r : ranked) {
        if (out.size() == kMaxSuggestions)
            break;
        out.append(r.symbol);
    }
    return out;
}

} // namespace app::cash_reports
