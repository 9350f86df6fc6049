#pragma once

#include "app/connections/symbol_quote.h"
#include "app/portfolio/portfolio_ports.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>

namespace app::market {

// "Leaders" byVol, "Advancers" byPrcInc, "Advancers %" byPerInc, "Decliners" byPrcDec,
// "Decliners %" byPerDec; anything else byVol.
QString topMoversTypeForCategory(const QString& label);
// Home tab and Top Thirty Movers page index: 1..4 as the categories above, anything else byVol.
QString topMoversTypeForTab(int index);
const QStringList& topMoversCategories();

// {"a":"topMovers","m":"g", "d":{"type": "byVol", "limit": 30},"id":"top30"}
QString topMoversRequestTop30(const QString& type);
// {"a":"topMovers","m":"g", "d":{"type": "byVol", "limit": 30, "feed": "mf2"}}
QString topMoversRequestWithFeed(const QString& type);
// The Home tab's limit-10 text.
QString topMoversRequestHome(const QString& type);

// Page set: the Home list a remembered "topMoversBy..." kind feeds (0 Leaders .. 4 Decliners %).
int homeListForTopMoversKind(const QString& kind);

// The desktop Top Thirty Movers state (held for the desktop home controller).
class TopMoversController : public QObject {
    Q_OBJECT
public:
    struct Deps {
        portfolio::FeedSender* feed = nullptr;
        // The symbol codes of the desktop watch list's rows.
        std::function<QSet<QString>()> watchListSymbols;
        // Re-sends the market-watch view subscription when that controller is registered.
        std::function<void()> resubscribeWatchView;
    };
    explicit TopMoversController(Deps deps, QObject* parent = nullptr);

    QString category() const { return m_category; }
    const QList<connections::SymbolQuote>& rows() const { return m_rows; }
    void setRows(QList<connections::SymbolQuote> rows);
    int revision() const { return m_revision; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text) { m_searchText = text; }

    void selectTopMoversCategory(const QString& label, bool forced = false);
    // After the Feed Server reconnected.
    void resubscribeAfterReconnect();
    // Panel "6" hidden or shown by the workspace.
    void onPanelHidden();
    void onPanelShown();
    void unsubscribeUnusedTopMovers();

Q_SIGNALS:
    void revisionChanged(int revision);

private:
    void bump();
    Deps m_d;
    QString m_category = QStringLiteral("Leaders");
    QList<connections::SymbolQuote> m_rows;
    int m_revision = 0;
    QString m_searchText;
};

} // namespace app::market
