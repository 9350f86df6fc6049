// The tick frame reader against QJsonDocument: over a corpus of real and broken frames and every
// cut of them, whatever the reader takes reads the same through QJsonDocument.
#include "app/connections/fast_tick_decoder.h"
#include "support/build_paths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <algorithm>

using namespace app::connections;

namespace {
// The tick frame QJsonDocument reads from `text`: {"t": "mf"|"mmf", "d": strings (or lists of
// them), "id"/"i": text}, "id" naming the list over "i".
std::optional<TickFrame> readByJson(const QString& text) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    // A key outside these four makes the frame something other than a tick frame, even if the rest
    // is in order.
    for (const QString& key : o.keys())
        if (key != u"t" && key != u"d" && key != u"id" && key != u"i")
            return std::nullopt;
    // toString() gives an empty string for a missing or non-text value, so those fail the
    // comparison below without a check of their own.
    const QString kind = o.value("t").toString();
    if ((kind != u"mf" && kind != u"mmf") || !o.value("d").isArray())
        return std::nullopt;
    // The list name is optional, but when present it must be text. Otherwise toString() further
    // down would silently turn a number into an empty name.
    for (const char* key : {"id", "i"})
        if (o.contains(QLatin1String(key)) && !o.value(QLatin1String(key)).isString())
            return std::nullopt;
    // A list of strings only, else nothing.
    const auto strings = [](const QJsonValue& v) -> std::optional<QStringList> {
        // toArray() gives an empty array for a value that is no array, and all_of is true for an
        // empty range. Without the isArray() test, a number would pass as an empty list.
        const QJsonArray list = v.toArray();
        if (!v.isArray() || !std::all_of(list.begin(), list.end(),
                                         [](const QJsonValue& i) { return i.isString(); }))
            return std::nullopt;
        return QVariant(list.toVariantList()).toStringList();
    };
    TickFrame frame;
    frame.kind = kind;
    // Presence decides, not content: an empty "id" still wins over a filled "i". With neither key
    // the name is empty.
    frame.listId = o.value(o.contains("id") ? "id" : "i").toString();
    // In "mf" the strings stand directly in "d"; in "mmf" they are one level deeper, and a single
    // bad inner list rejects the whole frame.
    if (kind == u"mf") {
        const auto items = strings(o.value("d"));
        if (!items)
            return std::nullopt;
        frame.ticks << *items;
    } else {
        for (const QJsonValue& list : o.value("d").toArray()) {
            const auto items = strings(list);
            if (!items)
                return std::nullopt;
            frame.ticks << *items;
        }
    }
    return frame;
}

// A frame with mustTake set has to be accepted by the reader. For the others the reader may
// decline, but what it does accept must still match QJsonDocument.
struct CorpusFrame {
    bool mustTake;
    QString text;
};

QList<CorpusFrame> corpus() {
    QFile file(testing::sourceDir() + QStringLiteral("/tests/connections/tick_frames/corpus.txt"));
    // An unreadable file gives an empty corpus, which the size check in the test turns into a
    // failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<CorpusFrame> out;
    // Each line starts with "take " or "any ", and the rest, after 5 or 4 characters, is the
    // frame. Lines with another start are skipped.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u"take "))
            out << CorpusFrame{true, line.mid(5)};
        else if (line.startsWith(u"any "))
            out << CorpusFrame{false, line.mid(4)};
    }
    return out;
}
} // namespace

class TestTickFrameReader : public QObject {
    Q_OBJECT
private slots:
    void readsAsQJsonDocumentDoes() {
        const QList<CorpusFrame> frames = corpus();
        // The comparisons below run only on what is found and taken, so a short corpus, or a
        // reader that declines everything, would pass unnoticed without this check and the one on
        // taken.
        QVERIFY(frames.size() > 50);
        int taken = 0, cuts = 0;
        for (const CorpusFrame& f : frames) {
            const auto whole = decodeTickFrame(f.text);
            QVERIFY2(whole.has_value() || !f.mustTake, qPrintable(f.text));
            // The frame itself and every frame cut short of its end.
            for (qsizetype n = f.text.size(); n >= 0; --n) {
                const QString text = f.text.left(n);
                const auto fast = decodeTickFrame(text);
                const auto json = readByJson(text);
                // Declining is always allowed here, as agreement is needed in one direction only.
                // The frames that must be accepted were checked above.
                if (!fast)
                    continue;
                ++taken;
                // Counts only cuts of frames marked "take". Another frame may have a complete
                // frame as its beginning, and taking that one is correct.
                cuts += f.mustTake && n < f.text.size();
                // Checked before the comparisons, which dereference json.
                QVERIFY2(json.has_value(), qPrintable(text));
                QCOMPARE(fast->kind, json->kind);
                QCOMPARE(fast->listId, json->listId);
                QCOMPARE(fast->ticks, json->ticks);
            }
        }
        // No real frame cut short is taken.
        QCOMPARE(cuts, 0);
        QVERIFY(taken > 12);
    }

    // Items of every length up to a few blocks of the reader's copy, with an escape, a wide
    // character or a control character at every place, in lists of differing lengths.
    void readsEveryItemLengthAndPlace() {
        // The first four are JSON escapes, written as backslash sequences in the frame; the last
        // four are raw characters beyond plain ASCII text. 0x7f belongs there because JSON forbids
        // only characters below 0x20 in their raw form.
        const QStringList marks{QStringLiteral("\\\""),    QStringLiteral("\\\\"),
                                QStringLiteral("\\u00e9"), QStringLiteral("\\n"),
                                QString(QChar(0x8000)),    QString(QChar(0xffff)),
                                QString(QChar(0x00a0)),    QString(QChar(0x7f))};
        int taken = 0;
        for (int length = 0; length <= 26; ++length) {
            for (int at = 0; at <= length; ++at) {
                for (const QString& mark : marks) {
                    const QString plain(length, u'7');
                    // The mark goes in after the first `at` characters: length 3, place 1 and the
                    // mark \n give 7\n77. Places 0 and `length` put it right beside the quotes.
                    const QString item = plain.left(at) + mark + plain.mid(at);
                    QStringList lists;
                    // Builds four lists with 0, 1, 2 and 3 copies of the item, so the empty list
                    // and the commas between items are covered in every round.
                    for (int count = 0; count < 4; ++count)
                        lists << u'[' + QStringList(count, u'"' + item + u'"').join(u',') + u']';
                    const QString frame = QStringLiteral("{\"t\":\"mmf\",\"d\":[") +
                                          lists.join(u',') + QStringLiteral("],\"id\":\"wl\"}");
                    const auto fast = decodeTickFrame(frame);
                    const auto json = readByJson(frame);
                    QVERIFY2(fast && json, qPrintable(frame));
                    QCOMPARE(fast->ticks, json->ticks);
                    ++taken;
                }
                // A raw control character ends no item well: the frame is not taken.
                const QString broken = QStringLiteral("{\"t\":\"mf\",\"d\":[\"") +
                                       QString(length, u'7').insert(at, QChar(0x1f)) +
                                       QStringLiteral("\"]}");
                // 0x1f is the highest character that JSON forbids raw in a string, so it tests the
                // edge of the rule.
                QVERIFY2(!decodeTickFrame(broken), qPrintable(broken));
            }
        }
        // There are 27 lengths with length + 1 places each, 378 in all, and 8 marks make 3024
        // rounds. Dropping a single length above 1 or a mark brings the number below the limit.
        QVERIFY(taken > 3000);
    }

    void otherShapesAreLeftToTheFullDecoder_data() {
        QTest::addColumn<QString>("frame");
        // Each reads through QJsonDocument, but not as a tick frame the reader knows.
        QTest::newRow("data first") << R"({"d":["A"],"t":"mf"})";
        QTest::newRow("twice the data") << R"({"t":"mf","d":["A"],"d":["B"]})";
        QTest::newRow("id a number") << R"({"t":"mf","d":["A"],"id":5})";
    }
    void otherShapesAreLeftToTheFullDecoder() {
        QFETCH(QString, frame);
        // Shows that the text is valid JSON, so the refusal on the next line is due to the frame's
        // shape and not to a syntax error.
        QVERIFY(!QJsonDocument::fromJson(frame.toUtf8()).isNull());
        QVERIFY(!decodeTickFrame(frame).has_value());
    }

    // The order of the two keys must not matter, and an empty "id" still counts as given. The
    // empty "d" lists show that a frame without ticks is accepted too.
    void idNamesTheListOverI_data() {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("listId");
        QTest::newRow("i alone") << R"({"t":"mmf","d":[],"i":"buy"})"
                                 << "buy";
        QTest::newRow("id after i") << R"({"t":"mmf","d":[],"i":"x","id":"wl"})"
                                    << "wl";
        QTest::newRow("id before i") << R"({"t":"mmf","d":[],"id":"wl","i":"x"})"
                                     << "wl";
        QTest::newRow("empty id before i") << R"({"t":"mmf","d":[],"id":"","i":"x"})"
                                           << "";
    }
    void idNamesTheListOverI() {
        QFETCH(QString, frame);
        QFETCH(QString, listId);
        const auto read = decodeTickFrame(frame);
        QVERIFY(read.has_value());
        QCOMPARE(read->listId, listId);
        // Holds the reference to the same rule, since the corpus test compares list names against
        // it.
        QCOMPARE(readByJson(frame)->listId, listId);
    }
};

QTEST_GUILESS_MAIN(TestTickFrameReader)
#include "test_tick_frame_reader.moc"
