// The page set's About Us and Contact Us pages over their controllers, from fixed replies.

#include "app/accounts/brokerage_info_pages.h"
#include "app/accounts/ui/brokerage_info_dialogs.h"
#include "app/accounts/ui/brokerage_info_pages.h"
#include "app/ui_kit/ui/desktop/desktop_boxes.h"
#include "support/reply_gate.h"

#include <qcoro/qcorosignal.h>

#include <QJsonDocument>
#include <QLabel>
#include <QtTest>

using app::accounts::AboutUsController;
using app::accounts::BrokerageInfoPagePorts;
using app::accounts::ContactUsController;

namespace {

// Ports answering every GET with one fixed reply and recording what the controller did.
struct Recorder {
    // The tests initialise this struct by position as {reply, online, {}}, so the order of the
    // three fields matters.
    QByteArray reply;
    bool online = true;
    QStringList events; // "cookies <path>", "get <path>", "toast <text>", "log <text>"

    // The ports capture this Recorder by pointer, so it must outlive the controller that receives
    // them and must not be moved meanwhile.
    BrokerageInfoPagePorts ports(app::accounts::BrokerageInfoLoader::Kind kind) {
        BrokerageInfoPagePorts p;
        p.copyCookiesTo = [this](const QString& path) { events << "cookies " + path; };
        p.networkAvailable = [this] { return online; };
        // The coroutine never suspends, so the reply is ready as soon as it is asked for, and the
        // tests can check events and texts straight after the load call.
        p.fetch = [this, kind](QString path) -> QCoro::Task<app::accounts::BrokerageInfoReply> {
            events << "get " + path;
            // An unreadable reply throws here; the exception travels through the task to the
            // controller, which reports it.
            co_return app::accounts::readBrokerageInfoReply(
                kind, QJsonDocument::fromJson(reply).object());
        };
        p.toast = [this](const QString& t) { events << "toast " + t; };
        p.log = [this](const QString& t) { events << "log " + t; };
        return p;
    }
};

} // namespace

class TestBrokerageInfoPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aboutPage_data();
    void aboutPage();
    void contactPage_data();
    void contactPage();
    void desktopAboutTextTakesTheDialogsInk();
    void oneDialogOfEachKind();
};

void TestBrokerageInfoPages::aboutPage_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("events");
    const QString path = "/brokerage/info?mode=1";
    // The order is part of the expectation: the cookies for the path are copied before it is
    // requested.
    const QStringList asked{"cookies " + path, "get " + path};
    QTest::newRow("loaded") << QByteArray(R"({"success":true,"info":"A member firm","execTime":2})")
                            << true << "A member firm" << asked;
    QTest::newRow("no info shows an empty text")
        << QByteArray(R"({"success":true})") << true << "" << asked;
    QTest::newRow("refused: the msg after the page's name")
        << QByteArray(R"({"success":false,"msg":"Try later"})") << true << ""
        << (asked + QStringList{"toast About Us Try later"});
    // The cookies are copied before the network is checked, so they are the one event left when
    // offline. There is no toast, and the text stays empty although the reply holds one.
    QTest::newRow("offline: cookies only, silent") << QByteArray(R"({"success":true,"info":"x"})")
                                                   << false << "" << QStringList{"cookies " + path};
    // The same message goes to the log first and to the toast second.
    QTest::newRow("unreadable: logged and toasted")
        << QByteArray(R"({"success":"yes"})") << true << ""
        << (asked + QStringList{"log About Us brokerage info: \"success\" is not a truth value",
                                "toast About Us brokerage info: \"success\" is not a truth value"});
}

void TestBrokerageInfoPages::aboutPage() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, online);
    QFETCH(QString, text);
    QFETCH(QStringList, events);
    // Declared before the controller and so destroyed after it, since the ports point back to r.
    Recorder r{reply, online, {}};
    AboutUsController c(r.ports(AboutUsController::Kind::aboutUs));
    app::accounts::ui::AboutUsPage page(c, new QWidget);
    // The page exists before anything is loaded, so the text checked below must reach it through
    // the controller's update.
    QCOMPARE(page.aboutText(), QString());
    c.loadAboutUs();
    // The full list is compared, so an extra request or toast fails as well as a missing one.
    QCOMPARE(r.events, events);
    QCOMPARE(page.aboutText(), text);
    QCOMPARE(page.findChild<QLabel*>("pageTitle")->text(), QString("About Us"));
}

void TestBrokerageInfoPages::contactPage_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("toast"); // "" when none
    QTest::newRow("five pieces: the first four")
        << QByteArray(R"({"success":true,"info":"021 1|a@b.example|https://b.example|Karachi|x"})")
        << QStringList{"021 1", "a@b.example", "https://b.example", "Karachi"} << "";
    // An empty piece keeps its row, so the address stays fourth even when the others are blank.
    QTest::newRow("empty pieces give empty rows")
        << QByteArray(R"({"success":true,"info":"|||"})") << QStringList{"", "", "", ""} << "";
    // A short line fails as a whole: the three pieces that did arrive are not shown.
    QTest::newRow("three pieces fail the reply")
        << QByteArray(R"({"success":true,"info":"1|2|3"})") << QStringList{}
        << "Contact Us brokerage info: the contact line has fewer than four pieces";
    QTest::newRow("refused") << QByteArray(R"({"success":false,"msg":"Closed"})") << QStringList{}
                             << "Contact Us Closed";
}

void TestBrokerageInfoPages::contactPage() {
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, rows);
    QFETCH(QString, toast);
    Recorder r{reply, true, {}};
    ContactUsController c(r.ports(ContactUsController::Kind::contactUs));
    app::accounts::ui::ContactUsPage page(c, new QWidget);
    QVERIFY(page.rowTexts().isEmpty());
    c.loadContactUs();
    QVERIFY(r.events.contains("get /brokerage/info?mode=2"));
    QCOMPARE(page.rowTexts(), rows);
    // Filtering leaves out the cookie, get and log events; what remains must be exactly one toast,
    // or none.
    QCOMPARE(r.events.filter("toast "),
             toast.isEmpty() ? QStringList{} : QStringList{"toast " + toast});
    // Failed replies have no rows, so at(3) would be out of range for them.
    if (!rows.isEmpty())
        QCOMPARE(page.findChild<QLabel*>("Address")->text(), rows.at(3));
}

namespace {
// A function and not a capturing lambda: a coroutine copies its parameters into its own frame, so
// about survives the wait, whereas a lambda's captures stay in the closure. The gate is passed by
// pointer and has to outlive the wait.
QCoro::Task<app::accounts::BrokerageInfoReply> heldReply(ReplyGate* gate,
                                                         app::accounts::BrokerageInfo about) {
    if (gate->closed)
        co_await qCoro(gate, &ReplyGate::opened);
    co_return app::accounts::brokerageInfoReplyOf(about);
}
} // namespace

// The desktop dialog is dressed in the window's theme when shown, before the text arrives: the
// text is drawn in the theme's ink (at 90 %), not in the application's default dark one.
void TestBrokerageInfoPages::desktopAboutTextTakesTheDialogsInk() {
    QWidget window;
    app::accounts::BrokerageInfo about;
    about.success = true;
    about.info = QStringLiteral("A member of the exchange.");
    ReplyGate gate;
    // Held closed until the dialog has its dark palette, so the text is sure to arrive after the
    // theme.
    gate.closed = true;
    auto* dialog = app::accounts::ui::openBrokerageInfoDialog(
        app::accounts::BrokerageInfoLoader::Kind::aboutUs,
        [&gate, about](QString) { return heldReply(&gate, about); },
        app::ui_kit::AssetLocator(QString()), nullptr, &window);
    QVERIFY(dialog);
    QPalette dark = dialog->palette();
    dark.setColor(QPalette::Window, QColor(0x10, 0x12, 0x16));
    dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    dialog->setPalette(dark);
    // A precondition: if the application's ink were the same colour, the check at the end could
    // not tell the two apart.
    QVERIFY(QApplication::palette().color(QPalette::WindowText) !=
            dark.color(QPalette::WindowText));
    gate.open();
    // Bodies built before the reply go at the next turn; the one showing the text stays.
    const auto shownText = [dialog] {
        for (QLabel* l : dialog->findChildren<QLabel*>(QStringLiteral("aboutText")))
            if (!l->text().isEmpty())
                return l;
        // The cast gives both returns the type QLabel*, which the lambda's deduced return type
        // requires.
        return static_cast<QLabel*>(nullptr);
    };
    // Searched anew on each try, because older bodies with the same object name may still exist
    // until the event loop deletes them.
    QTRY_VERIFY(shownText());
    QLabel* text = shownText();
    QCOMPARE(text->text(), about.info);
    // Built through the same setAlphaF step, with the colour taken from the dialog's palette and
    // not the application's.
    QColor expected = dark.color(QPalette::WindowText);
    expected.setAlphaF(0.9);
    QCOMPARE(text->palette().color(QPalette::WindowText), expected);
    dialog->close();
}

// Asked for again while open (the shortcut still reaches the terminal behind it), About Us
// comes forward instead of a second one stacking on it; Contact Us is its own, once too; Escape
// closes the one in front.
void TestBrokerageInfoPages::oneDialogOfEachKind() {
    QWidget window;
    window.resize(1280, 720);
    window.show();
    app::accounts::BrokerageInfo about;
    about.success = true;
    about.info = QStringLiteral("A member of the exchange.");
    // Counts fetches, which shows whether asking again merely raised the open dialog or loaded a
    // second time.
    int loads = 0;
    const auto open = [&](app::accounts::BrokerageInfoLoader::Kind kind) {
        return app::accounts::ui::openBrokerageInfoDialog(
            kind,
            [&loads, about](QString) -> QCoro::Task<app::accounts::BrokerageInfoReply> {
                ++loads;
                co_return app::accounts::brokerageInfoReplyOf(about);
            },
            app::ui_kit::AssetLocator(QString()), nullptr, &window);
    };
    using Kind = app::accounts::BrokerageInfoLoader::Kind;
    // Closed dialogs are deleted later, from the event loop; a QPointer then turns null, and the
    // checks after Escape wait for that.
    QPointer<app::ui_kit::ui::DesktopInfoDialog> first = open(Kind::aboutUs);
    QVERIFY(QTest::qWaitForWindowExposed(first.data()));
    // The same pointer must come back: the open dialog is reused, not replaced.
    QCOMPARE(open(Kind::aboutUs), first.data());
    QPointer<app::ui_kit::ui::DesktopInfoDialog> contact = open(Kind::contactUs);
    QVERIFY(contact && contact != first);
    QCOMPARE(open(Kind::contactUs), contact.data());
    QCOMPARE(window.findChildren<app::ui_kit::ui::DesktopInfoDialog*>().size(), 2);
    // Four calls so far but two loads, one for each kind.
    QCOMPARE(loads, 2);
    // Contact Us was opened last and is in front, so it is closed first, and About Us has to
    // survive that.
    QTest::keyClick(contact.data(), Qt::Key_Escape);
    QTRY_VERIFY(!contact);
    QTest::keyClick(first.data(), Qt::Key_Escape);
    QTRY_VERIFY(!first);
    // Closed, it opens afresh.
    QVERIFY(open(Kind::aboutUs));
    // The closed dialog's text is not reused: opening again fetches again.
    QCOMPARE(loads, 3);
}

QTEST_MAIN(TestBrokerageInfoPages)
#include "test_brokerage_info_pages.moc"
