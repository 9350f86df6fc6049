#pragma once

#include "app/watch/quote_tick.h"
#include "engine/api/preference_store.h"

// The store with a signed-in user id: the column layouts are kept per user.
inline engine::PreferenceStore& signedIn(engine::PreferenceStore& prefs, const QString& userId) {
    prefs.setString(QStringLiteral("user_id"), userId);
    return prefs;
}

// A priced quote row for tests: market, symbol and a few live fields.
inline app::watch::QuoteTick pricedQuote(const QString& market, const QString& symbol,
                                         const QString& last, const QString& change = "1.00",
                                         const QString& volume = "1000",
                                         const QString& time = "10:00:00") {
    using app::watch::QuoteField;
    app::watch::QuoteTick q = app::watch::QuoteTick::blank(market, symbol);
    q.set(QuoteField::lastTradePrice, last);
    q.set(QuoteField::netChange, change);
    q.set(QuoteField::volume, volume);
    q.set(QuoteField::lastTradeTime, time);
    q.set(QuoteField::bidPrice, "0");
    return q;
}
