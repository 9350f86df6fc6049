#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace app::market {

struct MarketVolumeTotal {
    QString mkt;
    qint64 volume = 0;
    qint64 value = 0;
    qint64 trades = 0;
};

// Advancing, declining and unchanged counts with each market's totals ("mktSummary").
struct MarketBreadth {
    qint64 advanced = 0;
    qint64 declined = 0;
    qint64 unchanged = 0;
    qint64 totalSymbols = 0;
    qint64 exchVolume = 0;
    QList<MarketVolumeTotal> totalVolumeByMkt;
};

// One index's statistics row ("es"): value, change and the distances to the day's high and low.
struct IndexSliderRow {
    QString code;
    double current = 0;
    double change = 0;
    double changePercent = 0;
    double high = 0;
    double low = 0;
    double highDistancePercent = 0;
    double highDistance = 0;
    double lowDistancePercent = 0;
    double lowDistance = 0;
    qint64 volume = 0;
    double value = 0;
};

using IndexSliderRows = QList<IndexSliderRow>;

// Readers; each throws app::portfolio::ReplyFormatError when the message has the wrong shape.
MarketBreadth parseMarketBreadth(const QJsonObject& d);
MarketVolumeTotal parseMarketVolumeTotal(const QJsonObject& m);
// "code|current|previous|high|low|volume|value"; blank fields are dropped first. An empty text
// gives the empty row; one to six fields or a field that is not a number fail.
IndexSliderRow parseIndexSliderRow(const QString& text);

// The index rows as the feed keeps them: one text per code in the order codes first arrived.
class IndexRowStore {
public:
    // Parses and stores one "es" text. False (nothing changed) when it does not parse or its
    // code is empty.
    bool applyIndexText(const QString& text);
    const IndexSliderRows& rows() const { return m_rows; }
    const QStringList& codes() const { return m_codes; }
    // The row of a code, or the empty row.
    IndexSliderRow rowOf(const QString& code) const;
    // "KSE100" when known, else the first code, else "".
    QString defaultIndexCode() const;

private:
    QStringList m_codes;
    QHash<QString, QString> m_texts;
    IndexSliderRows m_rows;
};

} // namespace app::market
