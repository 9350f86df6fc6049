#include "app/market/top_movers.h"

#include "app/connections/socket_messages.h"

namespace app::market {

namespace sm = connections::socket_messages;

const QStringList& topMoversCategories() {
    static const QStringList labels{QStringLiteral("Leaders"), QStringLiteral("Advancers"),
                                    QStringLiteral("Advancers %"), QStringLiteral("Decliners"),
                                    QStringLiteral("Decliners %")};
    return labels;
}

QString topMoversTypeForTab(int index) {
    switch (index) {
    case 1:
        return QStringLiteral("byPrcInc");
    case 2:
        return QStringLiteral("byPerInc");
    case 3:
        return QStringLiteral("byPrcDec");
    case 4:
        return QStringLiteral("byPerDec");
    default:
        return QStringLiteral("byVol");
    }
}

QString topMoversTypeForCategory(const QString& label) {
    return topMoversTypeForTab(int(topMoversCategories().indexOf(label)));
}

QString topMoversRequestTop30(const QString& type) {
    return sm::topMovers(type, 30);
}
QString topMoversRequestWithFeed(const QString& type) {
    return sm::pageSetTopMovers(type, 30);
}
QString topMoversRequestHome(const QString& type) {
    return sm::pageSetTopMovers(type, 10);
}

int homeListForTopMoversKind(const QString& kind) {
    static const QStringList kinds{
        QStringLiteral("topMoversByVol"), QStringLiteral("topMoversByPrcInc"),
        QStringLiteral("topMoversByPerInc"), QStringLiteral("topMoversByPrcDec")};
    const qsizetype at = kinds.indexOf(kind);
    return at >= 0 ? int(at) : 4;
}

TopMoversController::TopMoversController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_d(std::move(deps)) {}

void TopMoversController::setRows(QList<connections::SymbolQuote> rows) {
    m_rows = std::move(rows);
    bump();
}

void TopMoversController::bump() {
    ++m_revision;
    Q_EMIT revisionChanged(m_revision);
}

void TopMoversController::unsubscribeUnusedTopMovers() {
    if (m_rows.isEmpty() || !m_d.feed)
        return;
    const QSet<QString> watched = m_d.watchListSymbols ? m_d.watchListSymbols() : QSet<QString>();
    QStringList keys;
    for (const auto& q : m_rows) {
        if (!watched.contains(q.symbolCode))
            keys.append(q.key());
    }
    if (!keys.isEmpty())
        m_d.feed->sendFeed(sm::unsubscribeMarketFeed(keys));
}

void TopMoversController::selectTopMoversCategory(const QString& label, bool forced) {
    if (label == m_category && !forced)
        return;
    m_category = label;
    m_searchText.clear();
    bump(); // the view's filter is reset with the search text
    unsubscribeUnusedTopMovers();
    m_rows.clear();
    bump();
    if (m_d.feed)
        m_d.feed->sendFeed(topMoversRequestTop30(topMoversTypeForCategory(label)));
    if (m_d.resubscribeWatchView)
        m_d.resubscribeWatchView();
}

void TopMoversController::resubscribeAfterReconnect() {
    if (!m_rows.isEmpty())
        selectTopMoversCategory(m_category, true);
    else if (m_d.resubscribeWatchView)
        m_d.resubscribeWatchView();
}

void TopMoversController::onPanelHidden() {
    m_category = QStringLiteral("Leaders");
    m_searchText.clear();
    unsubscribeUnusedTopMovers();
    m_rows.clear();
    bump();
}

void TopMoversController::onPanelShown() {
    if (m_rows.isEmpty()) {
        if (m_d.feed)
            m_d.feed->sendFeed(topMoversRequestTop30(QStringLiteral("byVol")));
        m_searchText.clear();
    }
    bump();
}

} // namespace app::market
