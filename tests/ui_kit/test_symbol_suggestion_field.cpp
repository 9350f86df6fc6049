// The desktop account and symbol input: what it offers while the user types, what Enter does,
// and the single-account rule.
#include "app/ui_kit/ui/desktop/symbol_suggestion_field.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using app::ui_kit::ui::FieldSuggestion;
using app::ui_kit::ui::SymbolSuggestionField;

namespace {

struct Harness {
    QWidget window;
    SymbolSuggestionField* field = nullptr;
    QStringList picked;
    int submits = 0;

    explicit Harness(SymbolSuggestionField::Params p = {}) {
        if (!p.source)
            p.source = [](const QString& t) {
                return QList<FieldSuggestion>{{t + "1", "one", {}}, {t + "2", {}, "sub"}};
            };
        p.onSelected = [this](const FieldSuggestion& s) { picked << s.title; };
        p.onSubmit = [this] { ++submits; };
        p.accessibleName = QStringLiteral("Symbol");
        field = new SymbolSuggestionField(std::move(p), &window);
        window.resize(400, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field->lineEdit()->setFocus();
        QCoreApplication::processEvents();
    }
};

} // namespace

class TestSymbolSuggestionField : public QObject {
    Q_OBJECT
private slots:
    void typingOffersTheSourceList() {
        SymbolSuggestionField::Params p;
        p.upperCase = true;
        Harness h(p);
        QTest::keyClicks(h.field->lineEdit(), "ab");
        QCOMPARE(h.field->text(), QStringLiteral("AB"));
        QVERIFY(h.field->isListShown());
        QCOMPARE(h.field->shownTitles(), (QStringList{"AB1", "AB2"}));
        // Selecting the whole text hides the list; typing brings it back.
        h.field->lineEdit()->selectAll();
        QVERIFY(!h.field->isListShown());
        QTest::keyClicks(h.field->lineEdit(), "c");
        QCOMPARE(h.field->shownTitles(), (QStringList{"C1", "C2"}));
    }

    // A short list under a narrow field shows whole: tiles are cut with an ellipsis rather than
    // scrolled sideways, so no sideways bar takes the room of the last tile.
    void aShortListShowsWhole() {
        SymbolSuggestionField::Params p;
        p.width = 120;
        p.source = [](const QString& t) {
            QList<FieldSuggestion> out;
            for (int i = 0; i < 5; ++i)
                out.append({t + QString::number(i), {}, {}});
            return out;
        };
        Harness h(p);
        QTest::keyClicks(h.field->lineEdit(), "d");
        QVERIFY(h.field->isListShown());
        auto* list = h.field->findChild<QListWidget*>();
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->horizontalScrollBar()->isVisible(), false);
        QCOMPARE(list->verticalScrollBar()->maximum(), 0);
    }

    // Moving through a long list with the arrows brings the highlighted option to the middle of
    // the list, not to its nearest edge.
    void highlightedOptionIsCentred() {
        SymbolSuggestionField::Params p;
        p.source = [](const QString& t) {
            QList<FieldSuggestion> out;
            for (int i = 0; i < 40; ++i)
                out.append({t + QString::number(i), {}, {}});
            return out;
        };
        Harness h(p);
        QTest::keyClicks(h.field->lineEdit(), "z");
        auto* list = h.field->findChild<QListWidget*>();
        QTRY_VERIFY(list->isVisible());
        for (int i = 0; i < 15; ++i)
            QTest::keyClick(h.field->lineEdit(), Qt::Key_Down);
        QCOMPARE(h.field->highlighted(), 14);
        QTest::qWait(SymbolSuggestionField::kOptionScrollMs + 100);
        const QRect row = list->visualItemRect(list->item(14));
        QVERIFY2(qAbs(row.center().y() - list->viewport()->height() / 2) <= 1,
                 qPrintable(QString::number(row.center().y())));
    }

    // The field takes the keys once it shows, unless another text input holds them.
    void autofocusLeavesAnotherInputAlone_data() {
        QTest::addColumn<bool>("otherTyping");
        QTest::newRow("nothing else focused") << false;
        QTest::newRow("another field focused") << true;
    }

    void autofocusLeavesAnotherInputAlone() {
        QFETCH(bool, otherTyping);
        QWidget window;
        auto* other = new QLineEdit(&window);
        auto* button = new QPushButton(QStringLiteral("Go"), &window);
        button->move(0, 40);
        window.resize(400, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        (otherTyping ? static_cast<QWidget*>(other) : button)->setFocus();
        QCoreApplication::processEvents();
        SymbolSuggestionField::Params p;
        p.autofocus = true;
        p.source = [](const QString&) { return QList<FieldSuggestion>{}; };
        auto* field = new SymbolSuggestionField(std::move(p), &window);
        field->move(0, 80);
        field->show();
        QTest::qWait(20);
        QCOMPARE(field->lineEdit()->hasFocus(), !otherTyping);
        QCOMPARE(other->hasFocus(), otherTyping);
    }

    void enterPicksTheHighlightedOrSubmits() {
        Harness h;
        QTest::keyClicks(h.field->lineEdit(), "x");
        QTest::keyClick(h.field->lineEdit(), Qt::Key_Down);
        QTest::keyClick(h.field->lineEdit(), Qt::Key_Down);
        QCOMPARE(h.field->highlighted(), 1);
        QTest::keyClick(h.field->lineEdit(), Qt::Key_Return);
        QCOMPARE(h.picked, QStringList{"x2"});
        QCOMPARE(h.submits, 0);
        QCOMPARE(h.field->text(), QStringLiteral("x2"));
        QVERIFY(!h.field->isListShown());
        // No list open: Enter submits.
        QTest::keyClick(h.field->lineEdit(), Qt::Key_Return);
        QCOMPARE(h.submits, 1);
        QCOMPARE(h.picked.size(), 1);
    }

    // While its list shows the field claims Escape (the shortcut override), so the window's own
    // Escape (closing the panel) waits; the press closes the list. Without a list it claims
    // nothing.
    void escapeIsTheListsWhileItShows() {
        Harness h;
        QTest::keyClicks(h.field->lineEdit(), "x");
        QVERIFY(h.field->isListShown());
        QKeyEvent probe(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
        probe.ignore();
        QApplication::sendEvent(h.field->lineEdit(), &probe);
        QVERIFY(probe.isAccepted());
        QTest::keyClick(h.field->lineEdit(), Qt::Key_Escape);
        QVERIFY(!h.field->isListShown());
        QKeyEvent again(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
        again.ignore();
        QApplication::sendEvent(h.field->lineEdit(), &again);
        QVERIFY(!again.isAccepted());
    }

    // The text the screen put there is not offered on; the first edit is.
    void presetTextOffersNothingUntilEdited() {
        QWidget window;
        int asked = 0;
        SymbolSuggestionField::Params p;
        p.source = [&asked](const QString& t) {
            ++asked;
            return QList<FieldSuggestion>{{t, {}, {}}};
        };
        auto* field = new SymbolSuggestionField(std::move(p), &window);
        field->setText(QStringLiteral("OGDC"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field->lineEdit()->setFocus();
        field->lineEdit()->end(false);
        QCoreApplication::processEvents();
        QVERIFY(!field->isListShown());
        QCOMPARE(asked, 0);
        QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        QVERIFY(field->isListShown());
        QCOMPARE(field->shownTitles(), QStringList{"OGD"});
    }

    void singleAccountIsFilledAndOffersNothing_data() {
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("suggests");
        QTest::newRow("one") << QStringList{"C10001"} << "C10001" << false;
        QTest::newRow("two") << QStringList{"C10001", "C10002"} << "" << true;
    }
    void singleAccountIsFilledAndOffersNothing() {
        QFETCH(QStringList, accounts);
        SymbolSuggestionField::Params p;
        p.accountField = true;
        p.accounts = [accounts] { return accounts; };
        Harness h(p);
        QFETCH(QString, text);
        QTRY_COMPARE(h.field->text(), text);
        QTEST(h.field->inSuggestionMode(), "suggests");
    }
};

QTEST_MAIN(TestSymbolSuggestionField)
#include "test_symbol_suggestion_field.moc"
