/*
 * Checks the text rules behind number and date fields: reading and writing grouped integers,
 * filtering typed date characters, parsing dates, and choosing the range and state of a month or
 * year picker. Most checks are table-driven, a `_data` slot filling rows that the slot of the same
 * name fetches one at a time. Date modes travel through the tables as plain ints and are cast to
 * `DDateMode`, so the rows depend on the enum's numeric values. Today's date is passed in as a
 * fixed value, which keeps the results independent of the day the tests run.
 */
#include "app/ui_kit/text_rules/field_text.h"
#include "app/ui_kit/text_rules/month_year_picker_model.h"

#include <QTest>

using namespace app::ui_kit::text_rules;

class TestTextRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void grouped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<qint64>("value");
        QTest::newRow("plain") << "25" << true << qint64(25);
        QTest::newRow("leading zeros") << "007" << true << qint64(7);
        QTest::newRow("grouped") << "1,500" << true << qint64(1500);
        QTest::newRow("blanks") << "  42 " << true << qint64(42);
        QTest::newRow("empty") << "" << false << qint64(0);
        // Twenty digits exceed the largest qint64, 9223372036854775807, so the parse must give no
        // value rather than a wrapped or clamped one.
        QTest::newRow("too large") << "99999999999999999999" << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
    }
    void grouped() {
        QFETCH(QString, text);
        QFETCH(bool, parses);
        QFETCH(qint64, value);
        const auto v = parseGroupedInteger(text);
        QCOMPARE(v.has_value(), parses);
        // A failed parse holds no value to dereference; the value column of those rows is only a
        // filler 0.
        if (parses) {
            QCOMPARE(*v, value);
        }
    }
    void formatting() {
        QCOMPARE(formatGroupedInteger(1234567), QString("1,234,567"));
        QCOMPARE(formatGroupedInteger(0), QString("0"));
        QCOMPARE(digitsOnly("1,5a0-0"), QString("1500"));
    }
    void dateFilter_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("letters dropped") << 0 << "1a2b"
                                         << "12";
        // Dashes are removed, not turned into slashes, so the kept text has eight digits and no
        // separators.
        QTest::newRow("dashes dropped") << 0 << "15-03-2024"
                                        << "15032024";
        // Ten characters fill dd/mm/yyyy; the final 5 would be the eleventh and is cut, leaving
        // the earlier text as typed.
        QTest::newRow("eleventh refused") << 0 << "15/03/20245"
                                          << "15/03/2024";
        QTest::newRow("fifth refused in year") << 2 << "20245"
                                               << "2024";
        QTest::newRow("month year") << 1 << "03/2024x"
                                    << "03/2024";
    }
    void dateFilter() {
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(filterDateInput(DDateMode(mode), typed), kept);
    }
    void parsing_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("date") << 0 << "15/03/2024" << QDate(2024, 3, 15);
        QTest::newRow("impossible day") << 0 << "31/02/2024" << QDate();
        QTest::newRow("short") << 0 << "1/3/2024" << QDate();
        // Parts the mode does not ask for become 1: the first of the month here, 1 January in year
        // mode.
        QTest::newRow("month year") << 1 << "03/2024" << QDate(2024, 3, 1);
        QTest::newRow("year") << 2 << "2019" << QDate(2019, 1, 1);
        QTest::newRow("year three digits") << 2 << "202" << QDate();
        QTest::newRow("year five digits") << 2 << "20255" << QDate();
        QTest::newRow("blank") << 0 << "   " << QDate();
    }
    void parsing() {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        // An empty result is compared as an invalid QDate, which is what the rows with `QDate()`
        // expect.
        QCOMPARE(parseDateFieldText(DDateMode(mode), text).value_or(QDate()), date);
    }
    void pickerRange_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("initial");
        const QDate today(2025, 6, 1);
        // A date before the range opens the picker at its first day, while a future or unparsable
        // one opens it at today.
        QTest::newRow("too old") << 0 << "15/03/2009" << QDate(2015, 1, 1);
        QTest::newRow("empty") << 0 << "" << today;
        QTest::newRow("future") << 0 << "01/01/2030" << today;
        QTest::newRow("year 202") << 2 << "202" << today;
        QTest::newRow("year 2020") << 2 << "2020" << QDate(2020, 1, 1);
    }
    void pickerRange() {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(QDate, initial);
        const PickerRange r = datePickerRange(DDateMode(mode), text, QDate(2025, 6, 1));
        QCOMPARE(r.initial, initial);
        QCOMPARE(r.first, QDate(2015, 1, 1));
        QCOMPARE(r.last, QDate(2025, 6, 1));
    }
    void modes() {
        QCOMPARE(dateHint(DDateMode::date), QString("dd/mm/yyyy"));
        QCOMPARE(dateHint(DDateMode::monthYear), QString("mm/yyyy"));
        QCOMPARE(dateMaxChars(DDateMode::year), 4);
        QCOMPARE(ddateModeText(DDateMode::monthYear), QString("DDateMode.monthYear"));
    }
    void pickerModel() {
        MonthYearPickerModel same(false, QDate(2024, 3, 10), 2024, 2024);
        QVERIFY(!same.canGoBack());
        QVERIFY(!same.canGoForward());
        QCOMPARE(same.title(), QString("Select Month & Year"));
        QVERIFY(same.isMonthSelected(3));
        QCOMPARE(*same.answerForMonth(3), QString("03/2024"));

        // The shown year is clamped from 2030 to 2025, but the selection still belongs to 2030, so
        // no month of 2025 may appear selected.
        MonthYearPickerModel outside(false, QDate(2030, 5, 1), 2015, 2025);
        QCOMPARE(outside.shownYear(), 2025);
        for (int m = 1; m <= 12; ++m) {
            QVERIFY(!outside.isMonthSelected(m));
        }
        // Selection depends on year and month together: May is unselected in 2021 and selected
        // again on returning to 2020.
        MonthYearPickerModel paging(false, QDate(2020, 5, 1), 2015, 2025);
        paging.goForward();
        QVERIFY(!paging.isMonthSelected(5));
        paging.goBack();
        QVERIFY(paging.isMonthSelected(5));
        // Five steps reach 2015 from 2020; the other fifteen must leave the year at the lower
        // bound.
        for (int i = 0; i < 20; ++i) {
            paging.goBack();
        }
        QCOMPARE(paging.shownYear(), 2015);
        QVERIFY(!paging.canGoBack());

        MonthYearPickerModel years(true, QDate(2019, 1, 1), 2015, 2025);
        QCOMPARE(years.title(), QString("Select Year"));
        // Years are listed newest first.
        QCOMPARE(years.years().front(), 2025);
        QCOMPARE(years.years().back(), 2015);
        QCOMPARE(years.answerForYear(2019), QString("2019"));
        QVERIFY(years.isYearSelected(2019));
    }
};

// No application object is created, which suffices because these checks use no widgets or event
// loop.
QTEST_APPLESS_MAIN(TestTextRules)
#include "test_text_rules.moc"
