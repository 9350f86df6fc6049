/*
 * Sums source rows per account and, within it, per symbol and market, then formats the sums as
 * text. Adding is done on doubles and rounding comes last, so account totals are built from the
 * unrounded sums and not from the line texts.
 */
#include "app/order_status/logs/log_consolidation.h"

#include <QMap>

namespace app::order_status {

namespace {

struct Sums {
    QString symbol, market;
    double buyQty = 0, buyAmt = 0, sellQty = 0, sellAmt = 0;
};

// Rounding comes before the sign check, as it can create the negative zero: -0.004 at two decimals
// becomes "0.00", while -0.006 stays "-0.01".
QString fixed(double v, int decimals) {
    QString t = QString::number(v, 'f', decimals);
    // -0.00 would read as a loss that is not there.
    if (t.startsWith(u'-') && t.mid(1).toDouble() == 0)
        t.remove(0, 1);
    return t;
}

// Also serves the net rate: 100 bought at 10 and 40 sold at 12 give 520 / 60, so "8.67". Equal
// quantities give "0.00" instead of a division by zero.
QString rate(double amount, double quantity) {
    return quantity == 0 ? QStringLiteral("0.00") : fixed(amount / quantity, 2);
}

} // namespace

QList<ConsolidatedAccountGroup> consolidateLogRows(const QList<ConsolidatedSourceRow>& rows,
                                                   const LogRowFilter& filter) {
    QMap<QString, QMap<QString, Sums>> byAccount;
    for (const ConsolidatedSourceRow& r : rows) {
        // Written as a negation so that NaN is skipped along with zero and negative quantities.
        if (!(r.quantity > 0))
            continue;
        if (!filter.acceptsAccount(r.account) || !filter.acceptsSymbol(r.symbol) ||
            !filter.acceptsTrader(r.trader) || !filter.acceptsMarket(r.market))
            continue;
        // The entry is made before the side is known, so a row of neither side still yields a
        // line, with zero sums.
        Sums& s = byAccount[r.account][r.symbol + u'|' + r.market];
        s.symbol = r.symbol;
        s.market = r.market;
        if (isBuySideText(r.side)) {
            s.buyQty += r.quantity;
            s.buyAmt += r.quantity * r.rate;
        } else if (isSellSideText(r.side)) {
            s.sellQty += r.quantity;
            s.sellAmt += r.quantity * r.rate;
        }
    }
    QList<ConsolidatedAccountGroup> groups;
    // QMap iterates in key order, so accounts come out sorted. Lines follow the joined key, where
    // "|" sorts after letters: "ABC|REG" precedes "AB|REG".
    for (auto a = byAccount.cbegin(); a != byAccount.cend(); ++a) {
        ConsolidatedAccountGroup g;
        g.account = a.key();
        double bq = 0, ba = 0, sq = 0, sa = 0;
        for (const Sums& s : a.value()) {
            g.lines << ConsolidatedLine{g.account,
                                        s.symbol,
                                        s.market,
                                        fixed(s.buyQty, 0),
                                        fixed(s.sellQty, 0),
                                        fixed(s.buyQty - s.sellQty, 0),
                                        rate(s.buyAmt, s.buyQty),
                                        rate(s.sellAmt, s.sellQty),
                                        rate(s.buyAmt - s.sellAmt, s.buyQty - s.sellQty),
                                        fixed(s.buyAmt, 4),
                                        fixed(s.sellAmt, 4),
                                        fixed(s.buyAmt - s.sellAmt, 4)};
            bq += s.buyQty;
            ba += s.buyAmt;
            sq += s.sellQty;
            sa += s.sellAmt;
        }
        g.buyQty = fixed(bq, 0);
        g.buyAmt = fixed(ba, 2);
        g.sellQty = fixed(sq, 0);
        g.sellAmt = fixed(sa, 2);
        g.netQty = fixed(bq - sq, 0);
        g.netAmt = fixed(ba - sa, 2);
        groups << g;
    }
    return groups;
}

} // namespace app::order_status
