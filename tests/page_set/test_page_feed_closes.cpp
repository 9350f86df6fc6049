/*
 * Checks which subscription texts are sent when the order details page closes and when the app
 * resumes. Each table function fills rows that its partner of the same base name fetches by column
 * name, so the two must change together. The functions under test get a route, its arguments and
 * the portfolio's keys, and return texts that are compared as whole lists, so order and count
 * matter.
 */
#include "app/connections/socket_messages.h"
#include "app/page_set/page_feed_closes.h"
#include "app/research/symbol_page_data_controller.h"

#include <QTest>

namespace sm = app::connections::socket_messages;

class TestPageFeedCloses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The four unsubscribe-all texts always come first; what follows depends on the page the
    // user returns to.
    void orderDetailsClose_data() {
        QTest::addColumn<QString>("below");
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<QStringList>("portfolio");
        QTest::addColumn<QStringList>("after");
        // Taken from the same function the page uses, so the rows below prove only that its texts
        // are appended; symbolPageTexts pins what they contain.
        const QStringList symbol = app::research::symbolPageFeedTexts("REG_OGDC");
        QTest::newRow("symbol page, key as text")
            << "/BuySell" << QVariant("REG_OGDC") << QStringList{"REG_HBL"} << symbol;
        // Only the first element counts as the key: "x" leaves no trace in the expected texts.
        QTest::newRow("symbol page, key in a list")
            << "/BuySell" << QVariant(QStringList{"REG_OGDC", "x"}) << QStringList{} << symbol;
        QTest::newRow("symbol page without a key")
            << "/BuySell" << QVariant() << QStringList{} << QStringList{};
        // Both keys go into one message, in list order, and the argument 1 plays no part.
        QTest::newRow("portfolio")
            << "/Portfolio" << QVariant(1) << QStringList{"REG_HBL", "FUT_FUTX"}
            << QStringList{sm::subscribeMarketFeed2({"REG_HBL", "FUT_FUTX"})};
        QTest::newRow("portfolio showing nothing")
            << "/Portfolio" << QVariant() << QStringList{} << QStringList{};
        // A key and a portfolio are both present, yet nothing is added: the route decides.
        QTest::newRow("another page")
            << "/Base" << QVariant("REG_OGDC") << QStringList{"REG_HBL"} << QStringList{};
    }
    void orderDetailsClose() {
        QFETCH(QString, below);
        QFETCH(QVariant, arguments);
        QFETCH(QStringList, portfolio);
        QFETCH(QStringList, after);
        QCOMPARE(app::page_set::orderDetailsCloseTexts(below, arguments, portfolio),
                 sm::unsubscribeAll() + after);
    }
    // A resume re-subscribes the open page's own feed; elsewhere the home's tab asks again.
    void resumeTexts_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<bool>("byPage");
        QTest::addColumn<QStringList>("texts");
        const QStringList ogdc{sm::subscribeMarketFeedPlain({"REG_OGDC"}),
                               sm::subscribeMarketByOrder("REG_OGDC"),
                               sm::subscribeMarketByPrice("REG_OGDC")};
        QTest::newRow("symbol page") << "/BuySell" << QVariant("REG_OGDC") << true << ogdc;
        QTest::newRow("order details: the second argument")
            << "/OrderDetails" << QVariant(QVariantList{1, "REG_OGDC"}) << true << ogdc;
        // Still true with no texts: the page answers for itself but has nothing to subscribe,
        // unlike the home row, which expects no value at all.
        QTest::newRow("order details without a key")
            << "/OrderDetails" << QVariant(QVariantList{1}) << true << QStringList{};
        QTest::newRow("portfolio") << "/Portfolio" << QVariant(0) << true
                                   << QStringList{sm::subscribeMarketFeed2({"REG_HBL"})};
        QTest::newRow("home") << "/Base" << QVariant() << false << QStringList{};
        QTest::newRow("top movers page")
            << "/TopThirtyMovers" << QVariant() << false << QStringList{};
    }
    void resumeTexts() {
        QFETCH(QString, route);
        QFETCH(QVariant, arguments);
        QFETCH(bool, byPage);
        QFETCH(QStringList, texts);
        // The portfolio is fixed here, which is why the portfolio row expects REG_HBL.
        const std::optional<QStringList> got =
            app::page_set::resumeFeedTexts(route, arguments, QStringList{"REG_HBL"});
        QCOMPARE(got.has_value(), byPage);
        // Rows without a value stop here, so their texts column is not compared.
        if (got)
            QCOMPARE(*got, texts);
    }

    void symbolPageTexts() {
        // The first text carries the key inside literal quote marks, unlike the resume rows, so
        // the two expected lists are not interchangeable.
        QCOMPARE(app::research::symbolPageFeedTexts("REG_OGDC"),
                 (QStringList{sm::subscribeMarketFeedPlain({"\"REG_OGDC\""}),
                              sm::subscribeMarketByOrder("REG_OGDC"),
                              sm::subscribeMarketByPrice("REG_OGDC")}));
    }
};

QTEST_GUILESS_MAIN(TestPageFeedCloses)
#include "test_page_feed_closes.moc"
