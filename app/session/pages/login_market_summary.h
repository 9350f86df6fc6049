#pragma once

#include "app/session/session_services.h"

#include <QList>
#include <QObject>
#include <qcoro/qcorotask.h>

namespace app::session {

// The index figures of the sign-in page's market summary (texts as the server sent them).
struct IndexStatistic {
    QString currentIndex;
    QString netChange;
    QString volumeTraded;
};

// One leading symbol of the day.
struct TopLeaderRow {
    QString symbol;
    QString price;
    QString volume;
    QString netChange;
};

// The change in percent of the index itself: 0 for an empty change; not a finite number when
// the index is 0 or either text is not a number.
double changePercentOf(const IndexStatistic& index);
// A text read as a number and written with two decimals; "" stays "".
QString twoDecimals(const QString& text);

// Loads the sign-in page's market summary once per visit: the KSE100 figures and the leaders.
// A refusal or a failure leaves its half empty and says why in a toast.
class LoginMarketSummary : public QObject {
    Q_OBJECT
public:
    explicit LoginMarketSummary(const SessionServices& services, QObject* parent = nullptr)
        : QObject(parent)
        , m_s(services) {}

    QCoro::Task<> loadTopLeaders();
    QCoro::Task<> loadSingleExchangeIndex();

    bool indexLoaded() const { return m_indexLoaded; }
    const IndexStatistic& index() const { return m_index; }
    bool leadersLoaded() const { return m_leadersLoaded; }
    const QList<TopLeaderRow>& leaders() const { return m_leaders; }

Q_SIGNALS:
    // "LoginPageTopSection".
    void updateRequested(const QString& id);

private:
    SessionServices m_s;
    bool m_indexLoaded = false;
    IndexStatistic m_index;
    bool m_leadersLoaded = false;
    QList<TopLeaderRow> m_leaders;
};

} // namespace app::session
