/*
 * Checks the plain functions that turn received figures, dates, profiles and depth levels into the
 * sections, grids and texts of the symbol page's tabs, with no widget involved. Inputs are built
 * by hand, passed to one function and compared with the exact result, so spacing, letter case and
 * order are part of what is tested. Tests with a "_data" slot take their cases from that table.
 * The tests share no state and can run in any order.
 */
#include "app/research/symbol_tab_rules.h"
#include "app/research/technical_ratings.h"

#include <QtTest>

using namespace app::research;
using app::connections::MarketDepthLevel;

namespace {

// The default value "1" serves tests in which the label alone decides the outcome.
NamedFigureRow row(const QString& label, QStringList values = {QStringLiteral("1")}) {
    return {label, values};
}

QStringList titles(const QList<RatioSection>& sections) {
    QStringList out;
    for (const RatioSection& s : sections)
        out << s.title;
    return out;
}

// Returns the labels as the rows hold them, so a label that was trimmed or changed in case along
// the way would show up in a comparison.
QStringList labels(const QList<NamedFigureRow>& rows) {
    QStringList out;
    for (const NamedFigureRow& r : rows)
        out << r.first;
    return out;
}

} // namespace

class TestSymbolTabRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupsByLevel_data();
    void groupsByLevel();
    void groupRowsKeepInputOrderAndMatchLoosely();
    void ratioGridColumnsAndCells();
    void statementTitlesAndCells();
    void emphasisedIncomeRows_data();
    void emphasisedIncomeRows();
    void newsAge_data();
    void newsAge();
    void newsDateTexts();
    void profileRows();
    void depthColumns_data();
    void depthColumns();
    void depthShare_data();
    void depthShare();
    void parenPercent_data();
    void parenPercent();
    void pagePivotsAsReceived();
};

void TestSymbolTabRules::groupsByLevel_data() {
    QTest::addColumn<bool>("lp5");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("sections");
    const QStringList six{"Profitability",     "Investors", "Valuation",
                          "Capital Structure", "Liquidity", "Efficiency"};
    // One matching row is enough to bring up all six groups, in this fixed order.
    QTest::newRow("L3 shows all six with one row")
        << false << QStringList{"Net Profit Margin"} << six;
    QTest::newRow("L3 others after the six")
        << false << QStringList{"Current Ratio", "Something Else"} << (six + QStringList{"Others"});
    // The six groups depend on there being some row: empty input gives an empty list, not six
    // empty sections.
    QTest::newRow("L3 no rows: nothing") << false << QStringList{} << QStringList{};
    QTest::newRow("LP5 only groups with rows")
        << true << QStringList{"Return on Equity"} << QStringList{"Profitability"};
    // Valuation needs more than one row at this level. With the price-earnings row alone the
    // section is dropped, and the row does not move to "Others" either.
    QTest::newRow("LP5 one valuation row hides it")
        << true << QStringList{"Price Earnings Ratio"} << QStringList{};
    QTest::newRow("LP5 two valuation rows show it")
        << true << QStringList{"Price Earnings Ratio", "Price/Book Ratio"}
        << QStringList{"Valuation"};
    // A row can be listed twice at this level: it counts for Efficiency and is repeated under
    // "Others".
    QTest::newRow("LP5 efficiency rows also under others")
        << true << QStringList{"Investments to Deposits"} << QStringList{"Efficiency", "Others"};
    // The two levels match against different label lists, so a label known to one can be a
    // leftover for the other.
    QTest::newRow("LP5 labels of L3 are others")
        << true << QStringList{"Earnings Per Share (Rs)"} << QStringList{"Others"};
}

void TestSymbolTabRules::groupsByLevel() {
    QFETCH(bool, lp5);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, sections);
    QList<NamedFigureRow> input;
    for (const QString& l : rows)
        input << row(l);
    QCOMPARE(titles(fundamentalsSections(input, lp5)), sections);
}

void TestSymbolTabRules::groupRowsKeepInputOrderAndMatchLoosely() {
    const QList<NamedFigureRow> rows{row("Earnings Per Share"), row("  return on equity "),
                                     row("Net Profit Margin")};
    // Both levels must find "  return on equity " in the first group despite its case and spaces,
    // and both must hand the label back unchanged.
    for (const bool lp5 : {false, true}) {
        const QList<RatioSection> s = fundamentalsSections(rows, lp5);
        QVERIFY(!s.isEmpty());
        QCOMPARE(s.first().title, QStringLiteral("Profitability"));
        QVERIFY(labels(s.first().rows).contains(QStringLiteral("  return on equity ")));
    }
    // Rows keep the data's order, not the group's label order.
    QCOMPARE(labels(fundamentalsSections(rows, false).first().rows),
             (QStringList{"Earnings Per Share", "  return on equity ", "Net Profit Margin"}));
    // The L3 "Liquidity" group without a row is a header-only grid.
    const RatioSection liquidity = fundamentalsSections(rows, false).at(4);
    // Index 4 is the fifth group. It can be read without a size check because this level lists all
    // six groups as soon as there is any row.
    QCOMPARE(liquidity.title, QStringLiteral("Liquidity"));
    QVERIFY(liquidity.rows.isEmpty());
    QCOMPARE(ratioGroupGrid(liquidity.rows, {"2022"}, false).headers,
             (QStringList{"Period", "2022"}));
}

void TestSymbolTabRules::ratioGridColumnsAndCells() {
    // Values pair with periods by position. A zero is a figure and reads "0.00" rather than blank,
    // and "12345.6" gains a separator and a second decimal. The label is put in upper case but not
    // trimmed, hence the leading space in the result.
    const FigureGrid g = ratioGroupGrid({row(" return on equity", {"1", "0", "12345.6"})},
                                        {"2021", "2022", "2023"}, false);
    QCOMPARE(g.headers, (QStringList{"Period", "2021", "2022", "2023"}));
    QCOMPARE(g.cells, (QList<QStringList>{{" RETURN ON EQUITY", "1.00", "0.00", "12,345.60"}}));
    // Fewer values than periods leave the cell empty; a word stays as received (upper case).
    QCOMPARE(ratioGroupGrid({row("x", {"n/a"})}, {"a", "b"}, false).cells.first(),
             (QStringList{"X", "N/A", ""}));
    // Key metrics read a repeated period text at its first position.
    QCOMPARE(ratioGroupGrid({row("x", {"1", "2"})}, {"FY", "FY"}, true).cells.first(),
             (QStringList{"X", "1.00", "1.00"}));
}

void TestSymbolTabRules::statementTitlesAndCells() {
    FinancialStatement s;
    // A period with a quarter is headed "Q1/2024"; with an empty quarter the year stands alone,
    // without a slash.
    s.periods = {{"2024", "Q1"}, {"2023", ""}};
    s.rows = {{"Revenue", {"1000", "-2.5"}, {}}};
    const FigureGrid g = statementGrid(s);
    QCOMPARE(g.headers, (QStringList{"Period", "Q1/2024", "2023"}));
    QCOMPARE(g.cells.first(), (QStringList{"REVENUE", "1,000.00", "-2.50"}));
}

void TestSymbolTabRules::emphasisedIncomeRows_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<int>>("emphasised");
    // The last row is emphasised in all three cases, whatever its label. Here no label matches, so
    // index 2 is the whole result.
    QTest::newRow("none matches: the last row")
        << QStringList{"Sales", "Cost", "Tax"} << QList<int>{2};
    // The label matches despite its spaces and lower case, which gives index 1. Index 2 is added
    // because "Tax" is the last row.
    QTest::newRow("profit after taxation, any case")
        << QStringList{"Sales", " Profit after taxation ", "Tax"} << QList<int>{1, 2};
    // The second "EFS", at index 1, is left out. The row at index 3 is both a match and the last
    // row, and it appears once.
    QTest::newRow("only the first EFS")
        << QStringList{"EFS", "EFS", "Profit before taxation", "Profit After Taxation"}
        << QList<int>{0, 2, 3};
}

void TestSymbolTabRules::emphasisedIncomeRows() {
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, emphasised);
    FinancialStatement s;
    for (const QString& l : rows)
        s.rows.append({l, {}, {}});
    // The qualified name is required: inside this slot the plain name finds the slot itself, which
    // hides the free function. The values are sorted because the order in which the container
    // returns them is not part of the rule.
    QList<int> got = app::research::emphasisedIncomeRows(s).values();
    std::sort(got.begin(), got.end());
    QCOMPARE(got, emphasised);
}

void TestSymbolTabRules::newsAge_data() {
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<QString>("text");
    QTest::newRow("30 s") << qint64(30) << QStringLiteral("0 min ago");
    // Ages are cut down to whole units, not rounded: 59 minutes stay minutes, 60 become one hour,
    // and 23 hours 59 minutes are still "23 hrs ago". The unit's wording does not change for one.
    QTest::newRow("59 min") << qint64(59 * 60) << QStringLiteral("59 min ago");
    QTest::newRow("60 min") << qint64(60 * 60) << QStringLiteral("1 hrs ago");
    QTest::newRow("23 h 59") << qint64(23 * 3600 + 59 * 60) << QStringLiteral("23 hrs ago");
    QTest::newRow("24 h") << qint64(24 * 3600) << QStringLiteral("1 days ago");
    // A date ahead of the clock is not clamped to zero. It stays in minutes with a minus sign.
    QTest::newRow("future") << qint64(-5 * 60) << QStringLiteral("-5 min ago");
}

void TestSymbolTabRules::newsAge() {
    QFETCH(qint64, secondsAgo);
    QFETCH(QString, text);
    const QDateTime now(QDate(2024, 3, 5), QTime(14, 7));
    // Works back from a fixed time to the date text, so 30 seconds ago becomes 14:06:30. A local
    // time is written without a zone, and the text is read back as local time.
    const QString date = now.addSecs(-secondsAgo).toString(Qt::ISODate);
    QCOMPARE(newsAgeText(date, now), text);
    // A text that is no date gives an empty age rather than an error or a zero.
    QCOMPARE(newsAgeText(QStringLiteral("soon"), now), QString());
}

void TestSymbolTabRules::newsDateTexts() {
    const QString date = QStringLiteral("2024-03-05T14:07:00");
    QCOMPARE(newsDateText(date, QStringLiteral("dd:MM:yyyy")), QStringLiteral("05:03:2024"));
    // The pattern's "aa" must come out as AM or PM. Qt spells that marker "AP", which is why the
    // expected text further down is built with a different pattern.
    QCOMPARE(newsDateText(date, QStringLiteral("hh:mm aa")), QStringLiteral("02:07 PM"));
    // A date with a zone is shown in local time.
    const QDateTime utc(QDate(2024, 3, 5), QTime(9, 0), Qt::UTC);
    // The expected text is converted to the zone of the machine running the test, so the check
    // holds wherever it runs.
    QCOMPARE(newsDateText(utc.toString(Qt::ISODate), QStringLiteral("hh:mm aa")),
             QLocale::c().toString(utc.toLocalTime(), QStringLiteral("hh:mm AP")));
}

void TestSymbolTabRules::profileRows() {
    CompanyProfile p;
    p.symbol = "ABC";
    p.description = "About";
    p.registrar = "Reg Co";
    // Symbol, description and registrar are set, yet there are no rows: the fixed rows appear only
    // together with people.
    QVERIFY(companyProfileRows(p).isEmpty());
    p.people = {{"Ann", "Chair"}, {"Bob", "CEO"}, {"Cy", "CFO"}};
    const QList<ProfileRow> rows = companyProfileRows(p);
    // Three people and five fixed rows make eight.
    QCOMPARE(rows.size(), 8);
    // The person's role becomes the label and the name the value. The shade alternates by position
    // in the whole list, starting with the first shade.
    QCOMPARE(rows[0], (ProfileRow{"Chair", "Ann", false}));
    QCOMPARE(rows[1], (ProfileRow{"CEO", "Bob", true}));
    QCOMPARE(rows[2], (ProfileRow{"CFO", "Cy", false}));
    QStringList fixed;
    QList<bool> shades;
    // The fixed rows start right after the three people and carry the alternation on: index 3 is
    // odd, so the first of them has the second shade. Another number of people would shift these
    // shades.
    for (int i = 3; i < rows.size(); ++i) {
        fixed << rows[i].label;
        shades << rows[i].secondShade;
    }
    // The description was set but has no row of its own in this list.
    QCOMPARE(fixed, (QStringList{"Symbol", "Website", "Address", "Register", "Auditor"}));
    QCOMPARE(shades, (QList<bool>{true, false, true, false, true}));
    QCOMPARE(rows[6].value, QStringLiteral("Reg Co"));
}

void TestSymbolTabRules::depthColumns_data() {
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("shown");
    // Placeholders stand in for an empty side only. Three levels are not filled up to ten, and
    // twelve are not cut down to ten.
    QTest::newRow("empty side: ten placeholders") << 0 << 10;
    QTest::newRow("three levels") << 3 << 3;
    QTest::newRow("twelve levels") << 12 << 12;
}

void TestSymbolTabRules::depthColumns() {
    QFETCH(int, levels);
    QFETCH(int, shown);
    MarketDepthLevel level;
    level.price = QStringLiteral("10.5");
    level.volume = QStringLiteral("100");
    // Makes the wanted number of identical levels, as the count is what matters here.
    const QVector<MarketDepthLevel> side(levels, level);
    const QVector<MarketDepthLevel> out = depthColumnLevels(side);
    QCOMPARE(out.size(), shown);
    if (levels == 0) {
        // The placeholder price is the raw text "0.0"; the depth row later formats it as "0.00".
        QCOMPARE(out.first().price, QStringLiteral("0.0"));
        QCOMPARE(out.first().volume, QStringLiteral("0"));
    }
}

void TestSymbolTabRules::depthShare_data() {
    QTest::addColumn<QString>("volume");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("noVolume");
    QTest::addColumn<double>("share");
    QTest::newRow("a quarter") << "600" << 2400.0 << 0.5 << 0.25;
    // The thousands separator must be removed before the volume is read as a number: 1200 / 2400 =
    // 0.5.
    QTest::newRow("grouped volume") << "1,200" << 2400.0 << 0.5 << 0.5;
    // When the total is zero there is no division and the third argument is returned as the share.
    // The caller thus decides how an empty side looks: half a bar on the symbol page, none on the
    // order page.
    QTest::newRow("no volume, symbol page") << "0" << 0.0 << 0.5 << 0.5;
    QTest::newRow("no volume, order page") << "0" << 0.0 << 0.0 << 0.0;
}

void TestSymbolTabRules::depthShare() {
    QFETCH(QString, volume);
    QFETCH(double, total);
    QFETCH(double, noVolume);
    QFETCH(double, share);
    QCOMPARE(depthVolumeShare(volume, total, noVolume), share);
}

void TestSymbolTabRules::parenPercent_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two decimals") << "1.234"
                                  << "(1.23%)";
    QTest::newRow("negative") << "-0.5"
                              << "(-0.50%)";
    // A text that is no number falls back to a fixed "(0.0%)" with one decimal, unlike the two
    // decimals of real figures. An empty text stays empty and gets no parentheses.
    QTest::newRow("word") << "n/a"
                          << "(0.0%)";
    QTest::newRow("empty") << ""
                           << "";
}

void TestSymbolTabRules::parenPercent() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(parenPercentOfText(text), shown);
}

void TestSymbolTabRules::pagePivotsAsReceived() {
    PivotPoints p;
    p.r3 = "1234.5";
    p.pp = "";
    // The same pivots are read in two ways. As received, the text "1234.5" passes through
    // untouched; as amounts, it becomes "1,234.50".
    const QList<TechnicalRatingRow> page = pivotPointRows(p, PivotValues::asReceived);
    QCOMPARE(page.first().value, QStringLiteral("1234.5"));
    // The list starts with r3, and the pivot point itself is the fourth row. It keeps its place
    // when its value is empty, so the later rows do not move up.
    QCOMPARE(page.at(3).label, QStringLiteral("Pivot Point"));
    QCOMPARE(page.at(3).value, QString());
    QCOMPARE(pivotPointRows(p, PivotValues::asAmounts).first().value, QStringLiteral("1,234.50"));
}

// Runs with a QCoreApplication and needs no display. A test that creates a widget cannot be added
// here without changing this macro.
QTEST_GUILESS_MAIN(TestSymbolTabRules)
#include "test_symbol_tab_rules.moc"
