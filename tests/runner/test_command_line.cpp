/*
 * Checks UTF-16 to UTF-8 conversion and the building of the argument list from argv. Qt Test runs
 * utf8() once for each row of utf8_data(); malformed text is expected to give an empty result, not
 * a partial one.
 */
#include "runner/command_line.h"

#include <QtTest>

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void utf8_data() {
        QTest::addColumn<QByteArray>("utf16"); // native-endian UTF-16 code units, no terminator
        QTest::addColumn<QByteArray>("utf8");
        auto units = [](std::initializer_list<char16_t> u) {
            // The size is in bytes: two units make four, which utf8() halves again.
            return QByteArray(reinterpret_cast<const char*>(std::data(u)),
                              int(u.size() * sizeof(char16_t)));
        };
        QTest::newRow("ascii") << units({u'a', u'b'}) << QByteArray("ab");
        QTest::newRow("empty") << units({}) << QByteArray();
        QTest::newRow("two-byte") << units({0x00E9}) << QByteArray("\xC3\xA9");
        QTest::newRow("three-byte")
            << units({0x0627, 0x20AC}) << QByteArray("\xD8\xA7\xE2\x82\xAC");
        // The pair combines to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which takes four UTF-8
        // bytes.
        QTest::newRow("surrogate pair")
            << units({0xD83D, 0xDE00}) << QByteArray("\xF0\x9F\x98\x80");
        // The valid letters on both sides are dropped too.
        QTest::newRow("lone high surrogate") << units({u'a', 0xD83D, u'b'}) << QByteArray();
        QTest::newRow("lone low surrogate") << units({0xDE00}) << QByteArray();
        QTest::newRow("high surrogate at end") << units({u'x', 0xD83D}) << QByteArray();
    }
    void utf8() {
        QFETCH(QByteArray, utf16);
        QFETCH(QByteArray, utf8);
        // The copy supplies the terminator the row lacks; the converter gets only a pointer, no
        // length.
        std::u16string text(reinterpret_cast<const char16_t*>(utf16.constData()), utf16.size() / 2);
        QCOMPARE(QByteArray::fromStdString(runner::utf8FromUtf16(text.c_str())), utf8);
    }
    void nullText() { QCOMPARE(runner::utf8FromUtf16(nullptr), std::string()); }

    void arguments() {
        const char* argv[] = {"velmora", "--user", "\xC3\xA9t\xC3\xA9", "\xFF\xFE", "last"};
        const QStringList args = runner::commandLineArguments(5, argv);
        // The program name is skipped; an invalid argument keeps its place as "".
        QCOMPARE(args, (QStringList{"--user", QString::fromUtf8("\xC3\xA9t\xC3\xA9"), QString(),
                                    "last"}));
        QCOMPARE(runner::commandLineArguments(1, argv), QStringList());
        // With a count of zero, argv may be null.
        QCOMPARE(runner::commandLineArguments(0, nullptr), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
