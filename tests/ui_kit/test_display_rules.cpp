#include "app/ui_kit/display_rules/asset_locator.h"
#include "app/ui_kit/display_rules/display_rules.h"

#include <QTest>
#include <cmath>
#include <set>

using namespace app::ui_kit;
using namespace app::ui_kit::display_rules;

class TestDisplayRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signColour_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("light");
        QTest::addColumn<quint32>("argb");
        QTest::newRow("minus zero is red") << "-0.00" << true << 0xFFBE2233u;
        QTest::newRow("minus anywhere") << "12-3" << false << 0xFFDD5F60u;
        QTest::newRow("neutral") << "0.00" << true << 0xFF1A6B87u;
        QTest::newRow("neutral one decimal") << "0.0" << false << 0xFF288AAFu;
        QTest::newRow("plain zero is green") << "0" << false << 0xFF26A474u;
        QTest::newRow("three decimals green") << "0.000" << true << 0xFF067A52u;
        QTest::newRow("empty green") << "" << true << 0xFF067A52u;
    }
    void signColour() {
        QFETCH(QString, text);
        QFETCH(bool, light);
        QFETCH(quint32, argb);
        QCOMPARE(signColorForValue(text, light), argb);
    }
    void changePill_data() {
        QTest::addColumn<double>("change");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << 0.0 << "1.00%";
        QTest::newRow("down") << -0.01 << QString(QChar(0x25BC)) + " 1.00%";
        QTest::newRow("up") << 2.0 << QString(QChar(0x25B2)) + " 1.00%";
        QTest::newRow("nan") << std::nan("") << QString(QChar(0x25BC)) + " 1.00%";
    }
    void changePill() {
        QFETCH(double, change);
        QFETCH(QString, shown);
        QCOMPARE(changePillText("1.00%", change), shown);
    }
    void badge() {
        QCOMPARE(countBadgeText(99), QString("99"));
        QCOMPARE(countBadgeText(100), QString("99+"));
        QCOMPARE(countBadgeText(0), QString());
    }
    void alertTime_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("shown");
        QTest::newRow("afternoon") << "2026-01-05T14:03:09"
                                   << "02:03:09 PM";
        QTest::newRow("spaced") << "2026-01-05 09:15:00"
                                << "09:15:00 AM";
        QTest::newRow("unreadable 25") << "2026/01/05 x 14:03:09.123"
                                       << "x 14:03:";
        QTest::newRow("exactly 19") << "2026/01/05#14:03:09"
                                    << "14:03:09";
        QTest::newRow("short") << "abc"
                               << "abc";
    }
    void alertTime() {
        QFETCH(QString, time);
        QFETCH(QString, shown);
        QCOMPARE(alertTimeText(time), shown);
    }
    void tabsAndRail() {
        QCOMPARE(tabHighlightAlignment(0, 2), -1.0);
        QCOMPARE(tabHighlightAlignment(1, 2), 1.0);
        QCOMPARE(tabHighlightAlignment(0, 1), 0.0);
        QCOMPARE(railHint("Home", 0), QString("Home  (Alt+0)"));
    }
    void watchColours() {
        const auto& list = namedWatchColours();
        QCOMPARE(int(list.size()), 36);
        QCOMPARE(list[0].name, QString("White"));
        QCOMPARE(list[18].name, QString("Terminal Highlight"));
        QCOMPARE(list[18].argb, 0xFF96ADC2u);
        std::set<quint32> distinct;
        std::set<QString> names;
        for (const auto& c : list) {
            QCOMPARE(c.argb >> 24, 0xFFu); // opaque
            distinct.insert(c.argb);
            names.insert(c.name);
        }
        QCOMPARE(int(distinct.size()), 36);
        QCOMPARE(int(names.size()), 36);
        QCOMPARE(namedWatchColourIndex(0xFF1E40AF), 13);
        QCOMPARE(namedWatchColourIndex(0xFF123456), -1);
    }
    void arrows_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("next");
        QTest::newRow("last right") << 8 << 7 << true << -1;
        QTest::newRow("last left") << 8 << 7 << false << 6;
        QTest::newRow("single") << 1 << 0 << true << -1;
        QTest::newRow("first left") << 8 << 0 << false << -1;
    }
    void arrows() {
        QFETCH(int, count);
        QFETCH(int, selected);
        QFETCH(bool, right);
        QFETCH(int, next);
        QCOMPARE(segmentAfterArrow(count, selected, right), next);
    }
    void assets() {
        const AssetLocator a("/opt/velmora/data/app_assets");
        QCOMPARE(a.resolve("assets/images/empty.png"),
                 QString("/opt/velmora/data/app_assets/assets/images/empty.png"));
        QVERIFY(a.resolve("assets/images/../../../etc/passwd").isEmpty());
        QVERIFY(a.resolve("/etc/passwd").isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestDisplayRules)
#include "test_display_rules.moc"
