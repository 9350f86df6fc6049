#pragma once

#include "app/market/market_breadth.h"

#include <QObject>

namespace app::market {

// The breadth and the index rows the desktop shows, fed by the dispatcher with the decoded
// "mktSummary" and "es" messages ({"t": kind, "d": data}). A message that does not parse is
// dropped and what is shown stays.
class MarketFeedState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const MarketBreadth& breadth() const { return m_breadth; }
    const IndexSliderRows& indexRows() const { return m_rows.rows(); }
    const IndexRowStore& indexStore() const { return m_rows; }
    // Set to "KSE100" (else the first row) by the first index update while unset.
    QString stripIndexCode() const { return m_strip; }
    QString chartIndexCode() const { return m_chart; }

    // True when the message was one of the two kinds and changed something.
    bool applyFeedMessage(const QJsonObject& message);

Q_SIGNALS:
    void breadthChanged();
    void indexRowsChanged(const QString& code);
    void chartIndexChosen(const QString& code);

private:
    MarketBreadth m_breadth;
    IndexRowStore m_rows;
    QString m_strip;
    QString m_chart;
};

} // namespace app::market
