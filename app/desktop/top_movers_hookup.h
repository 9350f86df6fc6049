#pragma once

#include "app/connections/symbol_quote.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

namespace app::connections {
class LiveConnections;
}
namespace app::market {
class TopMoversLiveRows;
}

namespace app::desktop {

// The live side of the desktop Top Thirty Movers panel: the ranking asked for on opening, on
// each category and again after the feed socket came back (a ranking held from before the cut
// would miss every symbol that entered it meanwhile), the rows the feed answers with (held
// through the subscription registry), the ticks, and the release of the symbols no other screen
// shows when the panel closes.
class TopMoversHookup final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TopMoversHookup)
public:
    // `keepSymbols`: symbol codes (upper case) that screens outside the subscription registry
    // still show; null keeps none.
    TopMoversHookup(connections::LiveConnections& live,
                    std::shared_ptr<market::TopMoversLiveRows> rows,
                    std::function<QSet<QString>()> keepSymbols, QObject* parent = nullptr);
    ~TopMoversHookup() override;

    void open();
    void close();
    void selectCategory(const QString& category);
    bool isOpen() const { return m_open; }

private:
    void request(const QString& category);
    void release();
    void onList(const QVector<connections::SymbolQuote>& quotes);
    void askAgainAfterReconnect();

    QPointer<connections::LiveConnections> m_live;
    std::shared_ptr<market::TopMoversLiveRows> m_rows;
    std::function<QSet<QString>()> m_keepSymbols;
    int m_sink = 0;
    int m_resubscriber = 0;
    bool m_open = false;
};

} // namespace app::desktop
