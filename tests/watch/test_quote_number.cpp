// The quote texts' number reader: its plain-decimal path must give exactly what the general
// (locale) reader gives, bit for bit, and leave every other text to it.
#include "app/watch/quote_tick.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>

using app::watch::quoteNumber;

namespace {
// What the reader did before it had a plain-decimal path.
double generalReader(const QString& text, bool* ok) {
    // Commas go first, wherever they stand, then outer white space, so "12,34,567.5" is read as
    // 1234567.5 and "\t3.25\n" as 3.25. The inner space of "1 000" stays and makes the read fail.
    bool parsed = false;
    const double v = QString(text).remove(u',').trimmed().toDouble(&parsed);
    *ok = parsed && std::isfinite(v);
    // A failed read gives plain 0.0, so the value can be compared bit for bit even when both
    // readers refuse the text.
    return *ok ? v : 0.0;
}
// Compares the stored bytes because == calls 0.0 and -0.0 equal; the text "-0" would then hide a
// lost sign.
bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

// The table covers odd spellings and refused texts, the random test covers volume. Both take
// generalReader's answer as the expected one, so no expected numbers are written down.
class TestQuoteNumber : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void texts_data() {
        QTest::addColumn<QString>("text");
        // 1234567890123456789 lies above 2^53 (about 9.007e15), where a double no longer holds
        // every whole number, so a digit-by-digit reader can round differently there. The array is
        // UTF-8, hence fromUtf8 for the Arabic digits.
        for (const char* t : {"0",
                              "0.00",
                              "-0.25",
                              "101.50",
                              "1,234.50",
                              " 12000 ",
                              "+7.5",
                              "-0",
                              ".5",
                              "5.",
                              "-.5",
                              "0.1",
                              "0.3",
                              "123456789012345",
                              "1234567890123456789",
                              "1e5",
                              "1.5E-3",
                              "12345678.123456789",
                              "0.0000000000000000000001234",
                              "",
                              " ",
                              "-",
                              "+",
                              ".",
                              "+-5",
                              "--5",
                              "1.2.3",
                              "abc",
                              "12a",
                              "1 000",
                              "0x1A",
                              "inf",
                              "nan",
                              "1e400",
                              "١٢٣",
                              "12,34,567.5",
                              "\t3.25\n",
                              "99999999999999.99"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void texts() {
        QFETCH(QString, text);
        bool okFast = false, okGeneral = false;
        const double fast = quoteNumber(text, &okFast);
        const double general = generalReader(text, &okGeneral);
        // The flags are compared first, then the values, also for refused texts: quoteNumber must
        // return positive zero with a false flag.
        QCOMPARE(okFast, okGeneral);
        // 17 significant digits tell any two different finite doubles apart, so a last-bit
        // difference shows in the message.
        QVERIFY2(sameBits(fast, general), qPrintable(QString::number(fast, 'g', 17) + " vs " +
                                                     QString::number(general, 'g', 17)));
    }

    // Prices and volumes as the feed writes them, many of them.
    void feedLikeDecimalsMatchBitForBit() {
        // The fixed seed gives the same texts on each run, so a failure can be repeated.
        QRandomGenerator rng(20261231);
        for (int i = 0; i < 200000; ++i) {
            const int decimals = int(rng.bounded(7));
            const qint64 whole = qint64(rng.bounded(1000000000));
            QString text = QString::number(whole);
            // The fraction is padded on the left, then cut to length: with 4 decimals a drawn 57
            // becomes "0057", with 2 decimals 123456 becomes "12".
            if (decimals > 0)
                text += u'.' + QString::number(rng.bounded(1000000))
                                   .rightJustified(decimals, u'0')
                                   .left(decimals);
            if (rng.bounded(4) == 0)
                text.prepend(u'-');
            bool okFast = false, okGeneral = false;
            const double fast = quoteNumber(text, &okFast);
            const double general = generalReader(text, &okGeneral);
            // Each text made here is a valid decimal, so a refusal fails the test even when both
            // readers agree on it.
            if (!okFast || !okGeneral || !sameBits(fast, general))
                QFAIL(qPrintable(text));
        }
    }
};

QTEST_GUILESS_MAIN(TestQuoteNumber)
#include "test_quote_number.moc"
