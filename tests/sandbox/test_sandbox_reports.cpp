// The back office's PDF reports as a customer reads them: the ledger opens with the balance
// brought into the period, its amounts carry thousands separators, and no column's text runs
// into the next one.
#include "sandbox/report_pdf.h"
#include "sandbox_harness.h"

#include <QDate>
#include <QFile>
#include <QFontMetrics>
#include <QJsonDocument>
#include <QPdfDocument>
#include <QTemporaryFile>
#include <QTest>

using namespace sandboxtest;

namespace {
const QString kPriv = QStringLiteral("/api/v1/private");

QByteArray json(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

sandbox::ReportDocument ledgerDocument(const QString& narration) {
    sandbox::ReportDocument d;
    d.columns = QStringList{"Voucher", "Date", "Narration", "Cheque", "Debit", "Credit", "Balance"};
    d.numericColumns = {4, 5, 6};
    d.rows.append({"JV-000042", "01-Jan-2027", narration, "", "0.00", "1,648.50", "1,887,580.73"});
    return d;
}
} // namespace

class TestSandboxReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(sandbox_.start(dir_.path()), qPrintable(sandbox_.error()));
        cookie_ = sandbox_.signIn("CUST01", "Velmora#2026");
        QVERIFY(!cookie_.isEmpty());
    }

    // The ledger of a period after the seed's opening entry: its first line is the balance
    // brought forward (the running balance the statement on screen shows for that day), and
    // every amount is grouped.
    void ledgerOpensWithTheBalanceBroughtForward() {
        const QList<QJsonObject> before =
            rowsOf(sandbox_
                       .request("GET",
                                kPriv + "/client/ledger-nature-rs?clientCode=C10001&fromDate=01-"
                                        "Jan-20&toDate=30-Nov-26&nature=",
                                {}, cookie_)
                       .body);
        QVERIFY(!before.isEmpty());
        const double opening = before.last().value("Balance").toString().toDouble();
        QVERIFY(opening >= 1000); // large enough to need a separator

        const QString text = ledgerText("01-Dec-26");
        QVERIFY2(text.contains("Opening balance"), qPrintable(text.left(400)));
        QVERIFY2(text.contains(sandbox::reportAmount(opening)),
                 qPrintable(sandbox::reportAmount(opening)));
        // Every amount of the period's lines is printed grouped, never in its raw form.
        const QList<QJsonObject> lines =
            rowsOf(sandbox_
                       .request("GET",
                                kPriv + "/client/ledger-nature-rs?clientCode=C10001&fromDate=01-"
                                        "Dec-26&nature=",
                                {}, cookie_)
                       .body);
        QVERIFY(!lines.isEmpty());
        for (const QJsonObject& line : lines)
            for (const char* key : {"Debit", "Credit", "Balance"}) {
                const double v = line.value(key).toString().toDouble();
                QVERIFY2(text.contains(sandbox::reportAmount(v)),
                         qPrintable(sandbox::reportAmount(v)));
                if (v >= 1000)
                    QVERIFY2(!text.contains(QString::number(v, 'f', 2)),
                             qPrintable(QString::number(v, 'f', 2)));
            }
    }

    // A period that starts with the seed's own opening entry has that one line, not two.
    void oneOpeningLineWhenThePeriodHoldsTheOpeningEntry() {
        const QString text = ledgerText("01-Nov-26");
        QCOMPARE(text.count("Opening balance"), 1);
    }

    void columnsFitTheirTexts_data() {
        QTest::addColumn<QString>("narration");
        QTest::addColumn<int>("width");
        QTest::newRow("a sale on a wide page") << "Sold 50 APL at 32.97" << 700;
        QTest::newRow("a long narration that must wrap")
            << "Cash deposit through IBFT from Velmora Demo Bank, reference DEP-C10001, cleared"
            << 520;
    }
    // Each column is as wide as its widest text where the page allows; otherwise the wide
    // text column wraps: every text fits its own column's width on its lines.
    void columnsFitTheirTexts() {
        QFETCH(QString, narration);
        QFETCH(int, width);
        const sandbox::ReportDocument d = ledgerDocument(narration);
        QFont body(QStringLiteral("DejaVu Sans"), 8);
        QFont head = body;
        head.setBold(true);
        const QFontMetrics bodyMetrics(body), headMetrics(head);
        const QList<int> widths = sandbox::reportColumnWidths(d, width, headMetrics, bodyMetrics);
        QCOMPARE(widths.size(), d.columns.size());
        int total = 0;
        for (int c = 0; c < widths.size(); ++c) {
            total += widths[c];
            QVERIFY2(headMetrics.horizontalAdvance(d.columns[c]) < widths[c],
                     qPrintable(d.columns[c]));
            const QString& cell = d.rows[0][c];
            // The widest word fits, so a wrapped text stays within its column.
            for (const QString& word : cell.split(' ', Qt::SkipEmptyParts))
                QVERIFY2(bodyMetrics.horizontalAdvance(word) < widths[c], qPrintable(word));
            const QRect need =
                bodyMetrics.boundingRect(QRect(0, 0, widths[c] - 8, 10000), Qt::TextWordWrap, cell);
            QVERIFY2(need.width() <= widths[c] - 8, qPrintable(cell));
        }
        QVERIFY(total <= width);
        // The amounts are whole on one line.
        for (int c : {4, 5, 6})
            QVERIFY(bodyMetrics.horizontalAdvance(d.rows[0][c]) <= widths[c] - 8);
        if (bodyMetrics.horizontalAdvance(narration) + 8 * 7 < width / 2)
            QVERIFY(bodyMetrics.horizontalAdvance(narration) <= widths[2] - 8); // one line
    }

    void cleanupTestCase() { QVERIFY(sandbox_.isRunning()); }

private:
    QString ledgerText(const QString& from) {
        const QJsonObject request{
            {"clientCode", "C10001"},
            {"path", "get-ledger-report"},
            {"method", "GET"},
            {"payload", QJsonObject{{"FromDate", from},
                                    {"ToDate", QDate::currentDate().toString("dd-MMM-yy")},
                                    {"Mode", "Z"}}}};
        const HttpResult r =
            sandbox_.request("POST", kPriv + "/third-party/eapi", json(request), cookie_);
        const QJsonObject data = r.body.value("data").toObject();
        const QByteArray pdf = QByteArray::fromBase64(data.value("attachments")
                                                          .toArray()
                                                          .at(0)
                                                          .toObject()
                                                          .value("file-content")
                                                          .toString()
                                                          .toLatin1());
        if (qEnvironmentVariableIsSet("REPORT_PDF_DUMP")) {
            QFile dump(qEnvironmentVariable("REPORT_PDF_DUMP") + from + ".pdf");
            if (dump.open(QIODevice::WriteOnly))
                dump.write(pdf);
        }
        // Loading from a file is synchronous (a device loads in the background).
        QTemporaryFile file;
        if (!file.open() || file.write(pdf) != pdf.size() || !file.flush())
            return {};
        QPdfDocument doc;
        if (doc.load(file.fileName()) != QPdfDocument::Error::None)
            return {};
        QString text;
        for (int p = 0; p < doc.pageCount(); ++p)
            text += doc.getAllText(p).text() + u'\n';
        // The text comes back with a line break after most glyphs of a run; words keep their
        // blanks.
        text.remove(QStringLiteral("\r\n"));
        return text;
    }

    QTemporaryDir dir_;
    SandboxProcess sandbox_{{"--market-open", "--speed", "0.001"}};
    QByteArray cookie_;
};

QTEST_MAIN(TestSandboxReports)
#include "test_sandbox_reports.moc"
