// Developer-log text forms of the records that have one, compared character for character.
#include "app/accounts/profile_details.h"
#include "app/connections/connection_texts.h"
#include "app/connections/socket_token.h"
#include "app/connections/symbol_quote.h"
#include "app/core/root/mobile_home.h"
#include "app/order_status/order_fill_summary.h"
#include "app/research/company_data.h"
#include "app/research/company_data_texts.h"
#include "app/watch/cap_lock.h"
#include "app/watch/cap_lock_texts.h"

#include <QTest>

class TestRecordTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void texts_data() {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");

        app::connections::SymbolQuote q;
        q.marketCode = "REG";
        q.symbolCode = "OGDC";
        q.symbolName = "Oil & Gas";
        q.lastTradePrice = "101.50";
        q.netChange = "-0.25";
        q.netChangePercentage = "-0.24";
        q.volume = "12000";
        q.securityStatus = "Active";
        q.isSharia = "Y";
        q.bidPrice = "101.45"; // not part of the short row
        QTest::newRow("symbol stream, empty logo")
            << app::connections::symbolStreamEntityText(q)
            << "SymbolStreamEntity(marketCode: REG, symbolCode: OGDC, symbolName: Oil & Gas, "
               "symbolImg: , lastTradePrice: 101.50, netChange: -0.25, netChangePercentage: "
               "-0.24, volume: 12000, securityStatus: Active, isSharia: Y)";

        app::connections::SocketTokenCache token{true, "s3cr3t-token", "2026-12-31", "09:15:00"};
        QTest::newRow("token masked")
            << app::connections::tokenVerificationText(token)
            << "TokenVerificationModel(success: true,token: ***, date: 2026-12-31, time: "
               "09:15:00)";
        QTest::newRow("no token") << app::connections::tokenVerificationText({})
                                  << "TokenVerificationModel(success: false,token: , date: , "
                                     "time: )";

        QTest::newRow("app version")
            << app::core::appVersionRecordText({"3.2.1", "2026-12-31", "08:00:00"})
            << "AppVersionVerifyModel(version: 3.2.1, date: 2026-12-31, time: 08:00:00)";

        app::watch::CapLockRSEntity caps;
        caps.success = true;
        caps.execTime = 0.5;
        caps.msg = "ok";
        caps.errCode = 0;
        caps.data = {{"REG", "OGDC", "110.00", "90.00"}, {"FUT", "HBL", "2.5", "1.5"}};
        QTest::newRow("cap lock with rows")
            << app::watch::capLockRSEntityText(caps)
            << "CapLockRSEntity(success: true, execTime: 0.5, msg: ok, errCode: 0, data: "
               "[UpperLowerEntity(marketCode: REG, symbolCode: OGDC, uval: 110.00, lval: 90.00), "
               "UpperLowerEntity(marketCode: FUT, symbolCode: HBL, uval: 2.5, lval: 1.5)])";

        app::research::FieldEntity field{"Sales", {"10", "12"}, true, "", "PKR", "sales"};
        QTest::newRow("field")
            << app::research::fieldEntityText(field)
            << "FieldEntity(label: Sales, values: [10, 12], isHeading: true, latex: , unit: PKR, "
               "key: sales)";
        QTest::newRow("period")
            << app::research::periodEntityText({"2025", "Jul", "Jun", "0"})
            << "PeriodEntity(year: 2025, periodStart: Jul, periodEnd: Jun, yearEndDiff: 0)";
        QTest::newRow("two-field field") << app::research::fieldEntityText("EPS", {"1.5", ""})
                                         << "FieldEntity(label: EPS, values: [1.5, ])";

        QTest::newRow("order fill")
            << app::order_status::orderFillSummaryText({"C100", "Limit", "REG", "OGDC", "500",
                                                        "101.50", "0", "50750.00", "41",
                                                        "10:15:02"})
            << "Account: C100, OrderType: Limit, Market: REG, Symbol: OGDC, Filled: 500, Rate: "
               "101.50, Remaining: 0, Total: 50750.00, OrderNo: 41, FilledTime: 10:15:02";

        QTest::newRow("dividend") << app::research::dividendPerShareEntityText({"2024", "7.5"})
                                  << "DividendPerShareEntity(year: 2024, dividend: 7.5)";
    }
    // Every field on its own line, in the record's order; an empty one keeps its label.
    void profileDetails() {
        app::accounts::ProfileDetailsEntity p;
        p.clientName = "Ayla Khan";
        p.dealerCode = "D1";
        p.bankName = "Meezan";
        const QString text = app::accounts::profileDetailsEntityText(p);
        QVERIFY(
            text.startsWith("ProfileDetailsEntity(\n  clientName: Ayla Khan,\n  dealerCode: D1,\n"
                            "  dealerName: ,\n  cdcId: ,\n"));
        QVERIFY(text.endsWith(",\n  bankAccNo: ,\n  bankName: Meezan\n)\n"));
        QCOMPARE(text.count(u'\n'), 46); // the name line, 44 fields, the closing line
        QVERIFY(text.contains("\n  raastIban: ,\n  clientGender: ,\n  residenceStatus: ,\n"));
    }
    // Identity numbers and bank accounts never reach the log in clear; the names beside them do.
    void profilePersonalDataMasked_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("CNIC") << "cnicNo";
        QTest::newRow("joint holder 1 CNIC") << "jointHolder1Nic";
        QTest::newRow("joint holder 3 CNIC") << "jointHolder3Nic";
        QTest::newRow("nominee CNIC") << "nomineeNic";
        QTest::newRow("attorney CNIC") << "attorneyNic";
        QTest::newRow("authorised person CNIC") << "authorizedPersonNic";
        QTest::newRow("IBAN") << "raastIban";
        QTest::newRow("bank account") << "bankAccNo";
    }
    void profilePersonalDataMasked() {
        QFETCH(QString, field);
        app::accounts::ProfileDetailsEntity p;
        p.clientName = "Ayla Khan";
        p.cnicNo = "42101-1234567-1";
        p.jointHolder1Nic = "42101-7654321-2";
        p.jointHolder3Nic = "42101-1111111-3";
        p.nomineeNic = "35202-2222222-4";
        p.attorneyNic = "35202-3333333-5";
        p.authorizedPersonNic = "35202-4444444-6";
        p.raastIban = "PK36SCBL0000001123456702";
        p.bankAccNo = "01234567890123";
        const QString text = app::accounts::profileDetailsEntityText(p);
        QVERIFY2(text.contains("\n  " + field + ": ***,\n"), qPrintable(text));
        for (const QString& secret :
             {p.cnicNo, p.jointHolder1Nic, p.jointHolder3Nic, p.nomineeNic, p.attorneyNic,
              p.authorizedPersonNic, p.raastIban, p.bankAccNo})
            QVERIFY2(!text.contains(secret), qPrintable(secret));
        QVERIFY(text.contains("\n  clientName: Ayla Khan,\n"));
        // Not given: the line stays empty, so the log still tells a missing number apart.
        QVERIFY(app::accounts::profileDetailsEntityText({}).contains("\n  " + field + ": ,\n"));
    }
    void texts() {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }
};

QTEST_GUILESS_MAIN(TestRecordTexts)
#include "test_record_texts.moc"
