// The Detailed Buy / Sell panel's data: the research sets per package level, reloads on a
// symbol change and no reload for the same symbol, late replies of an old symbol dropped, the
// panel following the ticket's symbol with its company figures and its own by-order depth, and
// the side buttons fitting a 380-wide panel.

#include "app/connections/socket_messages.h"
#include "app/connections/symbol_quote.h"
#include "app/orders/d_detailed_buy_sell_controller.h"
#include "app/orders/d_order_controller.h"
#include "app/orders/depth_panel_feed.h"
#include "app/orders/remembered_pin.h"
#include "app/orders/ui/detailed_buy_sell_panel.h"
#include "app/ui_kit/ui/desktop/form_kit.h"
#include "engine/api/clock.h"
#include "fake_credential_store.h"
#include "fake_order_ports.h"
#include "fake_order_sender.h"

#include <QJsonArray>
#include <QtTest>
#include <qcoro/qcorosignal.h>

using namespace app::orders;
namespace rs = app::research;
namespace sm = app::connections::socket_messages;

namespace {

// Holds the replies until released, so a symbol can change while a load is on its way.
class Gate : public QObject {
    Q_OBJECT
public:
    bool holding = false;
Q_SIGNALS:
    void released();
};

struct FakeResearch {
    QList<rs::VozirodIzizeRequest> l3, lp5;
    QStringList logs;
    Gate gate;
    QString level = QStringLiteral("L3");
    bool emptyStocks = false;
};

QCoro::Task<rs::VozirodIzizeResponse> answerL3(FakeResearch* f, rs::VozirodIzizeRequest r) {
    f->l3 << r;
    if (f->gate.holding) {
        auto released = qCoro(&f->gate, &Gate::released);
        co_await std::move(released);
    }
    rs::VozirodIzizeResponse out;
    out.success = r.path != QLatin1String("news");
    out.msg = QStringLiteral("no news");
    if (r.path == QLatin1String("market/stocks") && !f->emptyStocks) {
        rs::StockQuote q;
        q.high52 =
            r.symbol == QLatin1String("ABC") ? QStringLiteral("120.50") : QStringLiteral("80.00");
        q.marketCap = QStringLiteral("1,000,000");
        out.stocks << q;
    }
    if (r.path == QLatin1String("market/company"))
        out.companyProfile.description = r.symbol + QStringLiteral(" makes things.");
    co_return out;
}

QCoro::Task<rs::VozirodIzizeLp5Response> answerLp5(FakeResearch* f, rs::VozirodIzizeRequest r) {
    f->lp5 << r;
    rs::VozirodIzizeLp5Response out;
    out.success = true;
    if (r.path == QLatin1String("company/profile/overview"))
        out.companyProfile.description = QStringLiteral("Overview of ") + r.symbol;
    co_return out;
}

std::unique_ptr<DDetailedBuySellController> makeController(FakeResearch& f) {
    DDetailedBuySellController::Ports p;
    p.networkAvailable = [] { return true; };
    p.userLevel = [&f] { return f.level; };
    p.fetchL3 = [&f](rs::VozirodIzizeRequest r) { return answerL3(&f, std::move(r)); };
    p.fetchLp5 = [&f](rs::VozirodIzizeRequest r) { return answerLp5(&f, std::move(r)); };
    p.url = QStringLiteral("https://127.0.0.1/api/third-party/capital-stake");
    p.log = [&f](const QString& line) { f.logs << line; };
    return std::make_unique<DDetailedBuySellController>(std::move(p));
}

void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

app::connections::MarketDepthBook byOrderBook(const QString& symbol,
                                              const QList<QStringList>& buy) {
    QJsonArray b;
    for (const auto& l : buy)
        b.append(QJsonArray::fromStringList(l));
    return *app::connections::parseDepthBook(
        QJsonArray{symbol, "REG", QJsonArray{b, QJsonArray{}}});
}

} // namespace

class TestDetailedWindow : public QObject {
    Q_OBJECT
private slots:
    void levelPicksTheSets_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("l3");
        QTest::addColumn<int>("lp5");
        QTest::newRow("L3") << "L3" << 9 << 0;
        QTest::newRow("LP5") << "LP5" << 0 << 3;
        QTest::newRow("other") << "L1" << 0 << 0;
    }
    void levelPicksTheSets() {
        QFETCH(QString, level);
        QFETCH(int, l3);
        QFETCH(int, lp5);
        FakeResearch f;
        f.level = level;
        auto c = makeController(f);
        QSignalSpy changed(c.get(), &DDetailedBuySellController::changed);
        c->loadDetailedCompanyData(QStringLiteral(" abc "));
        settle();
        QCOMPARE(f.l3.size(), l3);
        QCOMPARE(f.lp5.size(), lp5);
        for (const auto& r : f.l3 + f.lp5) {
            QCOMPARE(r.symbol, QStringLiteral("ABC"));
            QCOMPARE(r.interval, QStringLiteral("1d"));
        }
        QVERIFY(!c->isLoading());
        QVERIFY(changed.size() >= 1);
        // The same symbol again sends nothing.
        c->loadDetailedCompanyData(QStringLiteral("ABC"));
        settle();
        QCOMPARE(f.l3.size() + f.lp5.size(), l3 + lp5);
        if (level == QLatin1String("L3")) {
            QCOMPARE(c->company().stock.high52, QStringLiteral("120.50"));
            QCOMPARE(c->company().profile.description, QStringLiteral("ABC makes things."));
            QCOMPARE(f.logs, QStringList{QStringLiteral("DDetailedBuySell news no news")});
        } else if (level == QLatin1String("LP5")) {
            QCOMPARE(c->company().profile.description, QStringLiteral("Overview of ABC"));
        }
    }

    void emptyStockListLeavesTheQuoteBlank() {
        FakeResearch f;
        f.emptyStocks = true;
        auto c = makeController(f);
        c->loadDetailedCompanyData(QStringLiteral("ABC"));
        settle();
        QCOMPARE(c->company().stock.high52, QStringLiteral("0.00"));
        QCOMPARE(c->company().profile.description, QStringLiteral("ABC makes things."));
    }

    // A reply for the symbol shown before must not land under the new one.
    void lateRepliesOfAnOldSymbolAreDropped() {
        FakeResearch f;
        auto c = makeController(f);
        f.gate.holding = true;
        c->loadDetailedCompanyData(QStringLiteral("ABC"));
        settle();
        QVERIFY(c->isLoading());
        f.gate.holding = false;
        c->loadDetailedCompanyData(QStringLiteral("XYZ"));
        settle();
        QCOMPARE(c->company().stock.high52, QStringLiteral("80.00"));
        Q_EMIT f.gate.released(); // the ABC replies arrive now
        settle();
        QCOMPARE(c->symbol(), QStringLiteral("XYZ"));
        QCOMPARE(c->company().stock.high52, QStringLiteral("80.00"));
        QCOMPARE(c->company().profile.description, QStringLiteral("XYZ makes things."));
        QVERIFY(!c->isLoading());
    }

    void panelFollowsTheTicketSymbol() {
        engine::FakeClock clock{QDateTime(QDate(2026, 1, 5), QTime(11, 30))};
        FakeCredentialStore keyring;
        RememberedPin pin(keyring, [] { return QStringLiteral("U1"); });
        FakeSymbolDirectory symbols;
        FakeBuyingPowerSource power;
        FakeOrderFeed orderFeed;
        FakeOrderSender sender;
        DOrderController::Ports ports;
        ports.clock = &clock;
        ports.rememberedPin = &pin;
        ports.symbols = &symbols;
        ports.buyingPower = &power;
        ports.sender = [&sender]() -> OrderSender* { return &sender; };
        ports.feed = [&orderFeed]() -> OrderFeed* { return &orderFeed; };
        ports.marketState = [] { return QStringLiteral("OPEN"); };
        DOrderController ticket(ports, "buy", std::nullopt);

        FakeResearch f;
        auto company = makeController(f);
        QStringList sent;
        DepthPanelFeed depth([&sent](const QString& t) {
            sent << t;
            return true;
        });
        // Panel "3" already shows ABC.
        depth.setKey(DepthPanelFeed::ByOrder, QStringLiteral("ABC"));
        depth.setActive(DepthPanelFeed::ByOrder, true);

        ui::DetailedBuySellPanel::Details details;
        details.company = company.get();
        details.depth = &depth;
        {
            ui::DetailedBuySellPanel panel(ticket, &symbols, details);
            panel.resize(760, 620);
            panel.show();
            QVERIFY(depth.isActive(DepthPanelFeed::Detailed));

            ticket.setScripText(QStringLiteral("abc"));
            ticket.onOrderTicketSymbolChanged();
            settle();
            QCOMPARE(panel.detailsSymbol(), QStringLiteral("ABC"));
            QCOMPARE(depth.key(DepthPanelFeed::Detailed), QStringLiteral("REG_ABC"));
            QVERIFY(panel.companyLines().contains(QStringLiteral("52 Week High: 120.50")));
            QCOMPARE(f.l3.size(), 9);

            // One by-order book reaches both views of ABC.
            depth.applyBook(false, byOrderBook("ABC", {{"10.50", "300", "B", "91"},
                                                       {"10.40", "200", "B", "92"}}));
            QCOMPARE(panel.depthView()->shown().buy.size(), 2);
            QCOMPARE(panel.depthView()->shown().buy.at(0).price, QStringLiteral("10.50"));
            QCOMPARE(depth.book(DepthPanelFeed::ByOrder).buyLevels.size(), 2);

            // Another symbol reloads the figures and moves the depth.
            ticket.setScripText(QStringLiteral("XYZ"));
            ticket.onOrderTicketSymbolChanged();
            settle();
            QCOMPARE(f.l3.size(), 18);
            QVERIFY(panel.companyLines().contains(QStringLiteral("52 Week High: 80.00")));
            QCOMPARE(depth.key(DepthPanelFeed::Detailed), QStringLiteral("REG_XYZ"));
            QCOMPARE(panel.depthView()->shown().buy.size(), 10); // blank until XYZ's book
            // Panel "3" still needs ABC: moving the Detailed depth away does not unsubscribe it.
            QVERIFY(!sent.contains(sm::unsubscribeMarketByOrder(QStringLiteral("REG_ABC"))));
            QVERIFY(sent.contains(sm::subscribeMarketByOrder(QStringLiteral("REG_XYZ"))));

#ifdef VELMORA_TEST_GRAB_DIR
            QDir().mkpath(VELMORA_TEST_GRAB_DIR);
            panel.grab().save(QStringLiteral(VELMORA_TEST_GRAB_DIR "/detailed_window.png"));
#endif
        }
        // Closing the panel ends its subscription.
        QVERIFY(!depth.isActive(DepthPanelFeed::Detailed));
    }

    // Five sides in a 380-wide panel: every label is shown whole.
    void sideButtonsFitANarrowPanel() {
        engine::FakeClock clock{QDateTime(QDate(2026, 1, 5), QTime(11, 30))};
        FakeCredentialStore keyring;
        RememberedPin pin(keyring, [] { return QStringLiteral("U1"); });
        FakeSymbolDirectory symbols;
        FakeBuyingPowerSource power;
        DOrderController::Ports ports;
        ports.clock = &clock;
        ports.rememberedPin = &pin;
        ports.symbols = &symbols;
        ports.buyingPower = &power;
        DOrderController ticket(ports, "buy", std::nullopt);
        ui::DetailedBuySellPanel panel(ticket, &symbols);
        panel.resize(380, 620);
        panel.show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (auto* b : panel.sideButtons()) {
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
            const QRect r(b->mapTo(&panel, QPoint()), b->size());
            QVERIFY2(panel.rect().contains(r), qPrintable(b->text()));
        }
    }
};

QTEST_MAIN(TestDetailedWindow)
#include "test_detailed_window.moc"
