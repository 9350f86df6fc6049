#include "app/research/technical_ratings.h"

#include "app/order_status/number_text.h"

namespace app::research {

namespace {

using app::order_status::formatAmountText;
using app::order_status::numberOr0;

const QString kOversold = QStringLiteral("Oversold");
const QString kNeutral = QStringLiteral("Neutral");
const QString kOverbought = QStringLiteral("Overbought");

QString valueTextOf(const TechnicalIndicator& i) {
    return i.values.isEmpty() ? QStringLiteral("0.00") : i.values.first();
}

QString shown(const QString& text) {
    if (text.isEmpty())
        return {};
    return formatAmountText(text).value_or(text);
}

// Named cases first; everything else, a value that is no number included, takes the last.
QString bandRating(double v, double low, double high, bool lowInclusive) {
    if (lowInclusive ? v <= low : v < low)
        return kOversold;
    if (v < high)
        return kNeutral;
    return kOverbought;
}

} // namespace

TechnicalIndicator findIndicator(const QList<TechnicalIndicator>& list, const QString& name) {
    for (const TechnicalIndicator& i : list)
        if (i.name == name)
            return i;
    return {};
}

TechnicalIndicator findMovingAverage(const QList<TechnicalIndicator>& list, const QString& period) {
    for (const TechnicalIndicator& i : list)
        if (i.name.toLower() == u"sma" && !i.parameters.isEmpty() && i.parameters.first() == period)
            return i;
    return {};
}

QList<TechnicalRatingRow> technicalIndicatorRows(const QList<TechnicalIndicator>& list) {
    QList<TechnicalRatingRow> rows;
    const auto add = [&](const QString& label, const QString& name, auto rate) {
        const QString text = valueTextOf(findIndicator(list, name));
        rows.append({label, shown(text), rate(numberOr0(text))});
    };
    const auto thirtySeventy = [](double v) { return bandRating(v, 30, 70, true); };
    add(QStringLiteral("RSI"), QStringLiteral("rsi"), thirtySeventy);
    add(QStringLiteral("MACD(12)"), QStringLiteral("macd"), [](double v) {
        if (v > 0)
            return QStringLiteral("Bullish");
        if (v < 0)
            return QStringLiteral("Bearish");
        return kNeutral;
    });
    add(QStringLiteral("STOCH(9)"), QStringLiteral("stoch"),
        [](double v) { return bandRating(v, 20, 78, false); });
    add(QStringLiteral("ROC"), QStringLiteral("roc"), thirtySeventy);
    add(QStringLiteral("CCI"), QStringLiteral("cci"), thirtySeventy);
    add(QStringLiteral("VOLT"), QStringLiteral("volt"), thirtySeventy);
    return rows;
}

QList<TechnicalRatingRow> movingAverageRows(const QList<TechnicalIndicator>& list,
                                            const QString& lastPrice) {
    const double p = numberOr0(lastPrice);
    QList<TechnicalRatingRow> rows;
    for (const char* period : {"5", "10", "15", "20", "25", "50", "100"}) {
        const QString text = valueTextOf(findMovingAverage(list, QString::fromLatin1(period)));
        const double v = numberOr0(text);
        const QString rating = v < p ? kOversold : (v > p ? kOverbought : kNeutral);
        rows.append({QStringLiteral("SMA") + QString::fromLatin1(period), shown(text), rating});
    }
    return rows;
}

QList<TechnicalRatingRow> pivotPointRows(const PivotPoints& p, PivotValues values) {
    const auto shown = [values](const QString& text) {
        return values == PivotValues::asReceived ? text : research::shown(text);
    };
    return {
        {QStringLiteral("R3"), shown(p.r3), {}}, {QStringLiteral("R2"), shown(p.r2), {}},
        {QStringLiteral("R1"), shown(p.r1), {}}, {QStringLiteral("Pivot Point"), shown(p.pp), {}},
        {QStringLiteral("S1"), shown(p.s1), {}}, {QStringLiteral("S2"), shown(p.s2), {}},
        {QStringLiteral("S3"), shown(p.s3), {}}};
}

int ratingTone(const QString& rating) {
    if (rating == kOversold || rating == u"Bearish")
        return -1;
    if (rating == kOverbought || rating == u"Bullish")
        return 1;
    return 0;
}

} // namespace app::research
