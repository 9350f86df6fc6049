/*
 * Checks the path from a tag=value order message to the notice text a user reads. noticeOf runs it
 * in one call: the parsed message becomes a notice map, the map gives a selection key, the key
 * picks a builder, and the builder composes the text. The path can end without a notice at two
 * points: a key that selects nothing, or a figure that the builder needs and cannot read. Other
 * tests take single links, such as keys to builders and colours, or builders to the names they log
 * under.
 */
#include "app/order_status/order_notices.h"
#include "app/order_status/order_status_parser.h"

#include <QtTest>

using namespace app::order_status;

// QtTest keeps data columns as meta-types, which lets the selection test hold these enums in
// columns. The macro has to be used outside any namespace, hence the full names.
Q_DECLARE_METATYPE(app::order_status::NoticeBuilder)
Q_DECLARE_METATYPE(app::order_status::NoticeColour)

namespace {
// An unselected key and a failed text both come back as nullopt, so the result alone does not tell
// them apart; missingFiguresShowNothing does so through the log line.
std::optional<QString> noticeOf(const QString& message,
                                NoticeScreens screens = NoticeScreens::Desktop) {
    const NoticeMap n = buildNoticeMap(parseTagValueOrderMessage(QStringView(message)));
    const auto sel = selectNotice(noticeSelectionKey(n));
    if (!sel)
        return std::nullopt;
    return composeNoticeText(sel->builder, n, screens);
}
} // namespace

class TestOrderNotices : public QObject {
    Q_OBJECT
private slots:
    void selection_data();
    void selection();
    void keysThatShowNothing_data();
    void keysThatShowNothing();
    void texts_data();
    void texts();
    void missingFiguresShowNothing_data();
    void missingFiguresShowNothing();
    void pageSetBuilderNames_data();
    void pageSetBuilderNames();
    void noticeMapCopiesOnlyPresentValues();
    void colours();
};

void TestOrderNotices::selection_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<NoticeBuilder>("builder");
    QTest::addColumn<NoticeColour>("colour");
    QTest::addColumn<bool>("success");
    using B = NoticeBuilder;
    using C = NoticeColour;
    // Keys with the same result share a call, and each becomes a data row named after itself. A
    // key is the side followed by the execution status: 54=1 with 150=0 gives 10, and 54=G with
    // 150=A gives GA. The empty key gets a label because it would leave its row without a name.
    const auto rows = [](std::initializer_list<const char*> keys, B b, C c, bool ok) {
        for (const char* k : keys)
            QTest::newRow(*k ? k : "(empty)") << QString::fromLatin1(k) << b << c << ok;
    };
    rows({"20", "50", "Y0"}, B::Queued, C::SellQueued, true);
    rows({"10", "G0"}, B::Queued, C::BuyQueued, true);
    rows({"1A", "GA"}, B::StopAccepted, C::BuyQueued, true);
    rows({"2A", "5A"}, B::StopAccepted, C::SellStopAccepted, true);
    rows({"21", "22", "51", "52", "2F", "5F", "YF"}, B::Fill, C::SellFill, true);
    rows({"11", "12", "G1", "G2", "1F", "GF"}, B::Fill, C::BuyFill, true);
    rows({"14", "G4"}, B::Cancelled, C::BuyCancelled, true);
    rows({"24", "54", "Y4"}, B::Cancelled, C::SellCancelled, true);
    rows({"15", "G5"}, B::Changed, C::BuyChanged, true);
    rows({"25", "55", "Y5"}, B::Changed, C::SellChanged, true);
    rows({"18", "28", "58", "G8", "Y8"}, B::Rejected, C::Reject, false);
    // A lone 0 is a status without a side. It counts as a rejection, unlike 10 or 20, where the
    // same 0 means queued.
    rows({"0"}, B::ZeroReject, C::Reject, false);
    rows({"CANORDREJ"}, B::CancelRefused, C::Reject, false);
    rows({"CHGORDREJ"}, B::ChangeRefused, C::Reject, false);
    rows({"1M", "GM"}, B::OffHourAccepted, C::BuyQueued, true);
    // Off-hour sells take the colour of an accepted sell stop, while off-hour buys above take the
    // queued one.
    rows({"2M", "5M", "YM"}, B::OffHourAccepted, C::SellStopAccepted, true);
    rows({""}, B::NullOrEmpty, C::Reject, false);
}

void TestOrderNotices::selection() {
    QFETCH(QString, key);
    QFETCH(NoticeBuilder, builder);
    QFETCH(NoticeColour, colour);
    QFETCH(bool, success);
    const auto sel = selectNotice(key);
    QVERIFY(sel.has_value());
    QCOMPARE(sel->builder, builder);
    QCOMPARE(sel->colour, colour);
    QCOMPARE(sel->success, success);
}

void TestOrderNotices::keysThatShowNothing_data() {
    QTest::addColumn<QString>("key");
    // A key must match whole and in the right case: g0 is not G0, 10 with a trailing blank is not
    // 10, and a side in front of CANORDREJ spoils it.
    for (const char* k :
         {"80", "1CANORDREJ", "2CHGORDREJ", "Z0", "Z1", "1", "F", "30", "Y2", "g0", "10 ", "44"})
        QTest::newRow(k) << QString::fromLatin1(k);
}

void TestOrderNotices::keysThatShowNothing() {
    QFETCH(QString, key);
    QVERIFY(!selectNotice(key).has_value());
}

void TestOrderNotices::texts_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    // The tail that many rows share, with their own tags put in front. It also shows the
    // formatting: 1000 reads 1,000, 10.5 reads 10.50 and REG reads Regular.
    const QString base = "|37=77|38=1000|55=ABC|44=10.5|1180=REG|448=C1|452=5";
    QTest::newRow("queued") << "54=1|150=0" + base
                            << "Buy Order 77 1,000 ABC at 10.50 Queued in the Regular Book "
                               "Regular Market for Account # C1";
    // 40=1 shows MKT and needs no price, 01 reads as the regular market, and the account comes
    // from tag 1 because there is no tag 448.
    QTest::newRow("queued market") << "54=2|150=0|40=1|37=77|38=5|55=ABC|1180=01|1=C2"
                                   << "Sell Order 77 5 ABC at MKT Queued in the Regular Book "
                                      "Regular Market for Account # C2";
    // Tag 99 gives the trigger price 10.10 and tag 44 the 10.50 after it. The double blank belongs
    // to the text and is compared exactly.
    QTest::newRow("stop accepted") << "54=G|150=A|99=10.1" + base
                                   << "Leverage Buy Order  77 1,000 ABC at 10.10 Trigger Price "
                                      "10.50 SL Accepted in the Regular Book Regular Market for "
                                      "Account # C1";
    // The quantity is the 400 of this fill, not the 1000 ordered, and the remaining 600 is tag
    // 151.
    QTest::newRow("fill") << "54=2|150=F|17=T9|32=400|31=10.25|151=600" + base
                          << "Ticket T9  Sold Order  77 400 ABC Regular Market filled at 10.25 - "
                             "remaining 600 For Account # C1";
    // The cancelled quantity is what was left unfilled: 1000 - 250 = 750.
    QTest::newRow("cancelled") << "54=1|150=4|14=250" + base
                               << "Buy Order  77 750 ABC at 10.50 Cancelled from the Regular "
                                  "Book Regular Market for Account # C1";
    // The quantity shown is the 900 of tag 151, not the 1000 of tag 38.
    QTest::newRow("changed") << "54=Y|150=5|151=900" + base
                             << "Short Sell Order  77 900 ABC at 10.50 Changed in the Regular "
                                "Book Regular Market for Account # C1";
    QTest::newRow("rejected") << "54=2|150=8|103=20009" + base
                              << "Sell Order  Rejected in Regular Market for symbol ABC Account "
                                 "# C1 (Price is out of limit range.)";
    QTest::newRow("zero") << "150=0|37=77|58=No such account"
                          << "Rejected Order 77 No such account";
    QTest::newRow("cancel refused") << "434=1|37=77|55=ABC|1180=FUT|102=20096"
                                    << "Cancel Order Rejected in Future Market for ABC (Order "
                                       "cannot be cancelled or replaced.)";
    // No text is known for code 777, so the code itself goes into the brackets.
    QTest::newRow("change refused") << "434=2|55=ABC|1180=FUT|102=777"
                                    << "Change Order Rejected in Future Market for ABC (777)";
    QTest::newRow("off hours") << "54=5|150=M" + base
                               << "Short Sell Order  77 1,000 ABC at 10.50 Accepted in the Off "
                                  "Hour Regular Market for Account # C1";
    // Neither side nor status leaves the key empty. This text shows 01 as it came, without turning
    // it into a market name.
    QTest::newRow("null with account") << "37=77|1180=01|448=C1|452=5|58=bad"
                                       << "Rejected Order 77 in 01 Market for Account # C1 bad";
    QTest::newRow("null without account") << "37=77|1180=01|58=bad"
                                          << "Rejected Order 77 in 01 Market bad";
}

void TestOrderNotices::texts() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    // The fallback makes a missing notice fail with a readable difference.
    QCOMPARE(noticeOf(message).value_or("(nothing)"), text);
}

void TestOrderNotices::missingFiguresShowNothing_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("log");
    QTest::newRow("fill without filled qty") << "54=2|150=F|37=7|31=10|151=5|55=A|1180=REG"
                                             << "_dFpfCase Exception: FILLED_QTY is missing";
    QTest::newRow("queued price not a number")
        << "54=1|150=0|37=7|38=10|44=abc|55=A"
        << "_dQueuedCase Exception: ORDER_PRICE is not a number";
    QTest::newRow("cancelled qty not a number")
        << "54=1|150=4|37=7|38=x|44=1|55=A"
        << "_dCancelledCase Exception: ORDERED_QTY is not a number";
}

void TestOrderNotices::missingFiguresShowNothing() {
    QFETCH(QString, message);
    QFETCH(QString, log);
    // The log line must be announced before the call that writes it. QtTest fails a test whose
    // announced message never comes, so this checks the wording and the level too.
    QTest::ignoreMessage(QtInfoMsg, log.toUtf8().constData());
    QVERIFY(!noticeOf(message).has_value());
    // The page set writes the same failure under its own name: no "_d", a lower-case start.
    const QString pageSetLog = log.mid(2, 1).toLower() + log.mid(3);
    QTest::ignoreMessage(QtInfoMsg, pageSetLog.toUtf8().constData());
    QVERIFY(!noticeOf(message, NoticeScreens::PageSet).has_value());
}

void TestOrderNotices::pageSetBuilderNames_data() {
    QTest::addColumn<int>("builder");
    QTest::addColumn<QString>("name");
    const auto row = [](NoticeBuilder b, const char* tag, const char* name) {
        QTest::newRow(tag) << int(b) << QString::fromLatin1(name);
    };
    // The names follow no single pattern, so each one is spelled out instead of being derived from
    // the enum.
    row(NoticeBuilder::NullOrEmpty, "null or empty", "nullOrEmptyCase");
    row(NoticeBuilder::OffHourAccepted, "off hours", "createOffHourAcceptedMessage");
    row(NoticeBuilder::ChangeRefused, "change refused", "changeOrderRejectedCase");
    row(NoticeBuilder::ZeroReject, "zero reject", "zeroCaseRejectOrderCase");
    row(NoticeBuilder::Rejected, "rejected", "allRejectedCases");
    row(NoticeBuilder::Changed, "changed", "changeCase");
    row(NoticeBuilder::Cancelled, "cancelled", "cancelledCase");
    row(NoticeBuilder::Fill, "fill", "fpfCase");
    row(NoticeBuilder::StopAccepted, "stop accepted", "slMitCase");
    row(NoticeBuilder::Queued, "queued", "queuedCase");
    row(NoticeBuilder::CancelRefused, "cancel refused logs nothing", "");
}

void TestOrderNotices::pageSetBuilderNames() {
    QFETCH(int, builder);
    QFETCH(QString, name);
    QCOMPARE(noticeBuilderLogName(NoticeBuilder(builder), NoticeScreens::PageSet), name);
}

void TestOrderNotices::noticeMapCopiesOnlyPresentValues() {
    // Tag 37 is there but empty, and that counts as missing. With no side given, the key is the
    // bare status 4.
    const NoticeMap n = buildNoticeMap(parseTagValueOrderMessage(QStringView(u"37=|150=4|58=x")));
    QVERIFY(!n.contains("exch_order_id"));
    QCOMPARE(n.value("exec_type"), QStringLiteral("4"));
    QCOMPARE(n.value("msgJsObj"), QStringLiteral("x"));
    QVERIFY(n.contains("CLIENT_CODE")); // always present, empty when missing
    QCOMPARE(noticeSelectionKey(n), QStringLiteral("4"));
}

void TestOrderNotices::colours() {
    QCOMPARE(noticeColourArgb(NoticeColour::BuyFill, false), 0xFF000096u);
    // The flag picks the theme: a reject is opaque white with true and opaque black with false.
    QCOMPARE(noticeColourArgb(NoticeColour::Reject, true), 0xFFFFFFFFu);
    QCOMPARE(noticeColourArgb(NoticeColour::Reject, false), 0xFF000000u);
}

QTEST_GUILESS_MAIN(TestOrderNotices)
#include "test_order_notices.moc"
