#pragma once

#include "app/connections/symbol_quote.h"
#include "app/market/top_movers_columns.h"
#include "app/watch/watch_columns.h"

namespace app::market {

// The text of the quote field a top-30 column shows; "" for a key that is not one of the 21.
QString topMoversCellValue(const connections::SymbolQuote& row, const QString& key);
// The quote member behind a top-30 column; null for a key that is not one of the 21.
QString connections::SymbolQuote::*topMoversCellMember(const QString& key);
// A number column's text that parses (commas removed) is formatted, with "%" after "Change %";
// any other text is shown as it came, "-" when empty.
QString formatTopMoversCell(const TopMoversColumn& column, const QString& text);
QString topMoversCellText(const connections::SymbolQuote& row, const TopMoversColumn& column);
// The text colour role of an unflashed cell by its title and shown text (a flashed cell is
// always white): the market-watch rules with the built-in colours only.
watch::WatchTextTone topMoversCellTone(const TopMoversColumn& column, const QString& shownText);

} // namespace app::market
