/*
 * Feeds an account page controller with summary replies made from two amounts and checks the
 * shares it derives from them. The fixture's fetch reads the amounts when called, so load sets
 * them first and then asks for the summary. The tests load 600 and 400 first, since the shares of
 * that good reply, 0.6 and 0.4, are what a later reply replaces or leaves standing.
 */
#include "app/page_set/account_page_controller.h"

#include <QSignalSpy>
#include <QtTest>

using app::page_set::AccountPageController;
using app::portfolio::AccountSummaryResponse;

namespace {

// Answers every summary request with the amounts it holds.
struct Fixture {
    QString cdc = QStringLiteral("0.0");
    QString realized = QStringLiteral("0.0");
    QStringList toasts, logs;
    // Built last, because the lambdas from deps() refer to the members above it.
    AccountPageController page{deps()};
    AccountPageController::Deps deps() {
        AccountPageController::Deps d;
        d.summaryPath = QStringLiteral("/client/position");
        d.fetch = [this](app::core::ApiRequestParams) -> QCoro::Task<AccountSummaryResponse> {
            AccountSummaryResponse r;
            r.success = true;
            r.data.cdcAmt = cdc;
            r.data.realizedPlAmt = realized;
            co_return r;
        };
        d.accountCodes = [] { return QStringList{"C10001"}; };
        d.toast = [this](const QString& t) { toasts << t; };
        d.log = [this](const QString& t) { logs << t; };
        return d;
    }
    void load(const char* c, const char* r) {
        cdc = QString::fromLatin1(c);
        realized = QString::fromLatin1(r);
        page.accountInput = QStringLiteral("c10001");
        // The task is not awaited: the fake fetch never suspends, and the tests read the result as
        // soon as load returns.
        page.loadAccountPageSummary();
    }
};

} // namespace

class TestAccountPageController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The analysis chart's shares of cdcAmt + realizedPlAmt; a total not above 0 keeps the
    // shares of the reply before.
    void chartShares_data() {
        QTest::addColumn<QString>("cdc");
        QTest::addColumn<QString>("realized");
        QTest::addColumn<double>("cdcShare");
        QTest::addColumn<double>("realizedShare");
        // 750 / (750 + 250) = 0.75 and 250 / 1000 = 0.25.
        QTest::newRow("both") << "750.0"
                              << "250.0" << 0.75 << 0.25;
        QTest::newRow("zero total keeps") << "0.0"
                                          << "0.0" << 0.6 << 0.4;
        QTest::newRow("negative total keeps") << "-500"
                                              << "100" << 0.6 << 0.4;
        // The total is 1200 - 200 = 1000, so the shares are 1.2 and -0.2: they are not held
        // between 0 and 1, though they still add up to 1.
        QTest::newRow("a loss in the total") << "1200"
                                             << "-200" << 1.2 << -0.2;
    }
    void chartShares() {
        QFETCH(QString, cdc);
        QFETCH(QString, realized);
        QFETCH(double, cdcShare);
        QFETCH(double, realizedShare);
        Fixture f;
        f.load("600", "400");
        QCOMPARE(f.page.cdcShare(), 0.6);
        // Watches from after the first load, so the ids are those of the second one. The three
        // updates come in this order even when the shares are kept.
        QSignalSpy views(&f.page, &AccountPageController::updateRequested);
        f.load(cdc.toLatin1().constData(), realized.toLatin1().constData());
        QCOMPARE(f.page.cdcShare(), cdcShare);
        QCOMPARE(f.page.realizedShare(), realizedShare);
        QStringList ids;
        for (const auto& call : views)
            ids << call.first().toString();
        QCOMPARE(ids, (QStringList{"AccountPageAccountSummary", "PortfolioPagePositionsTabs",
                                   "PortfolioPageAnalysisChart"}));
        QVERIFY(f.toasts.isEmpty());
    }

    // An amount that is not a number fails the load: it is said and logged, and the summary
    // and the shares stay as they were.
    void amountNotANumberFails() {
        Fixture f;
        f.load("600", "400");
        f.load("12a", "400");
        QCOMPARE(f.toasts.size(), 1);
        QVERIFY2(f.toasts.first().startsWith(u"Account Summary "), qPrintable(f.toasts.first()));
        // The log receives the same text as the toast, once.
        QCOMPARE(f.logs, f.toasts);
        QCOMPARE(f.page.summary().data.cdcAmt, QStringLiteral("600"));
        QCOMPARE(f.page.cdcShare(), 0.6);
    }
};

QTEST_MAIN(TestAccountPageController)
#include "test_account_page_controller.moc"
