// The company ratios in their groups and the figure cells' text.

#include "app/research/ratio_groups.h"

#include <QtTest>

using app::research::NamedFigureRow;

namespace {

// "Group: row, row" per shown group; each row's first value tells rows of one name apart.
QStringList shape(const QList<app::research::RatioGroup>& groups) {
    QStringList out;
    for (const auto& g : groups) {
        QStringList names;
        // value(0) gives an empty text for a row without values, where at(0) would be out of
        // range.
        for (const NamedFigureRow& r : g.rows)
            names << r.first + u'=' + r.second.value(0);
        out << g.name + QStringLiteral(": ") + names.join(QStringLiteral(", "));
    }
    return out;
}

// Each row's only value is its place in the given list, so "Current Ratio=2" in a result says that
// this row was the third one passed in. Order and repeats can then be read from the expected
// texts.
QList<NamedFigureRow> rowsNamed(const QStringList& names) {
    QList<NamedFigureRow> rows;
    for (int i = 0; i < names.size(); ++i)
        rows.append({names.at(i), QStringList{QString::number(i)}});
    return rows;
}

} // namespace

class TestRatioGroups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Groups come out in a fixed order and those without rows are left out. Inside a named group
    // the rows follow the group's own list of names, not the input: Return on Equity=3 stands
    // before Earnings Per Share=1. Others comes last and keeps the input order.
    void groups_data() {
        QTest::addColumn<bool>("keyMetrics");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("fixed group order, list order inside")
            << false
            << QStringList{"Dividend Yield", "Earnings Per Share", "Current Ratio",
                           "Return on Equity", "Cash to Deposits"}
            << QStringList{"Profitability: Return on Equity=3, Earnings Per Share=1",
                           "Investors: Dividend Yield=0",
                           "Liquidity: Cash to Deposits=4, Current Ratio=2"};
        // Rows are not merged by name; the two of the same name stay together, in input order.
        QTest::newRow("one name twice, both rows")
            << false << QStringList{"Dividend Cover", "Solvency Ratio", "Dividend Cover"}
            << QStringList{"Investors: Dividend Cover=0, Dividend Cover=2",
                           "Capital Structure: Solvency Ratio=1"};
        QTest::newRow("letter case counts: to Others")
            << false << QStringList{"return on equity", "Return on Assets"}
            << QStringList{"Profitability: Return on Assets=1", "Others: return on equity=0"};
        QTest::newRow("all unknown: Others alone")
            << false << QStringList{"Zeta", "Alpha"} << QStringList{"Others: Zeta=0, Alpha=1"};
        // One row can be shown twice at this level, so the groups may hold more rows than were
        // passed in: here three rows become four.
        QTest::newRow("key metrics: Efficiency names also under Others")
            << true
            << QStringList{"Investments to Deposits", "Current Ratio (Times)", "Earnings per Share"}
            << QStringList{
                   "Profitability: Earnings per Share=2", "Liquidity: Current Ratio (Times)=1",
                   "Efficiency: Investments to Deposits=0", "Others: Investments to Deposits=0"};
        // Each level has its own list of names, matched exactly. "Earnings Per Share" belongs to
        // Profitability in the first case above, but falls to Others here, where the known
        // spelling is "Earnings per Share".
        QTest::newRow("key metrics names differ from the other level's")
            << true << QStringList{"Earnings Per Share", "Dividend Yield (%)"}
            << QStringList{"Investors: Dividend Yield (%)=1", "Others: Earnings Per Share=0"};
    }
    void groups() {
        QFETCH(bool, keyMetrics);
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        QCOMPARE(shape(app::research::ratioGroups(rowsNamed(names), keyMetrics)), expected);
    }

    // Thousands separators are dropped before the figure is read, then its size without the sign
    // picks the suffix: 1,234,567 / 1,000,000 gives 1.23M, and -1500 gives -1.50K. Below a
    // thousand there are two decimals and no suffix. Text that is not a number is returned
    // unchanged.
    void figureCellText_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("millions") << "1,234,567"
                                  << "1.23M";
        QTest::newRow("below a thousand") << "999.5"
                                          << "999.50";
        QTest::newRow("negative thousands") << "-1500"
                                            << "-1.50K";
        QTest::newRow("billions") << "3000000000"
                                  << "3.00B";
        QTest::newRow("negative small") << "-12.5"
                                        << "-12.50";
        QTest::newRow("not a number") << "n/a"
                                      << "n/a";
    }
    void figureCellText() {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QCOMPARE(app::research::figureCellText(value), shown);
    }
};

QTEST_GUILESS_MAIN(TestRatioGroups)
#include "test_ratio_groups.moc"
