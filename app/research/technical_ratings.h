#pragma once

#include "app/research/company_data.h"

#include <QList>
#include <QString>

namespace app::research {

// One row of the technical ratings: the label, the value as shown and the one-word rating
// ("Oversold", "Neutral", "Overbought", "Bullish", "Bearish"; empty for pivot rows).
struct TechnicalRatingRow {
    QString label;
    QString value;
    QString rating;
    bool operator==(const TechnicalRatingRow&) const = default;
};

// The first indicator of that exact name, else an empty one.
TechnicalIndicator findIndicator(const QList<TechnicalIndicator>& list, const QString& name);
// The first "sma" (any case) whose first parameter is the period, else an empty one.
TechnicalIndicator findMovingAverage(const QList<TechnicalIndicator>& list, const QString& period);

// RSI, MACD(12), STOCH(9), ROC, CCI and VOLT, in that order.
QList<TechnicalRatingRow> technicalIndicatorRows(const QList<TechnicalIndicator>& list);
// SMA5 to SMA100, each against the last price (0 when it cannot be read).
QList<TechnicalRatingRow> movingAverageRows(const QList<TechnicalIndicator>& list,
                                            const QString& lastPrice);
// R3, R2, R1, Pivot Point, S1, S2, S3: the desktop shows amounts of two decimals, the page set
// each value as the data set wrote it.
enum class PivotValues { asAmounts, asReceived };
QList<TechnicalRatingRow> pivotPointRows(const PivotPoints& p,
                                         PivotValues values = PivotValues::asAmounts);

// -1 for "Oversold"/"Bearish", 0 "Neutral", 1 "Overbought"/"Bullish".
int ratingTone(const QString& rating);

} // namespace app::research
