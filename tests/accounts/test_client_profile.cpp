// The client profile: the reader of "/client/info", the date and label rules, the desktop
// sections and header, and the Profile panel's loading.
#include "app/accounts/account_codes.h"
#include "app/accounts/profile_viewer.h"
#include "app/accounts/ui/client_profile_viewer.h"
#include "app/session/reply_fields.h"
#include "app/ui_kit/ui/desktop/symbol_suggestion_field.h"
#include "support/reply_gate.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeZone>
#include <QtTest>
#include <qcoro/qcorosignal.h>

using namespace app::accounts;

namespace {

// Wraps the profile the way the reader expects it: "info" and "bankDetail" side by side under
// "data".
QJsonObject infoReply(QJsonObject info, QJsonArray banks = {}) {
    return {{"success", true},
            {"data", QJsonObject{{"info", info}, {"bankDetail", banks}}},
            {"execTime", 0.2},
            {"errCode", 0}};
}

// Builds a parsed response directly, so the section and panel tests do not depend on the JSON
// reader.
ClientInfoResponse okReply(ClientInfo info, QList<ClientBankAccount> banks = {}) {
    ClientInfoResponse r;
    r.success = true;
    r.info = std::move(info);
    r.bankDetail = std::move(banks);
    return r;
}

// A profile whose values are chosen for the rules under test: uneven spaces in the name for the
// initials, a CNIC that expired in March 2024, and a lower-case Shariah flag that must still count
// as set. The nominee and most contact fields stay empty, so that leaving out blank rows can be
// seen.
ClientInfo someone() {
    ClientInfo c = newEmptyClientInfo();
    c.clientName = "  ayesha   khan bibi ";
    c.mobileNo = "0300-0010001";
    c.cnicNo = "42101-0010001-1";
    c.cnicExpiry = "05-MAR-24";
    c.cdcId = "CDC-10001";
    c.cdcStatus = "active";
    c.filerStatus = "Y";
    c.filerDate = "30-JUN-2027";
    c.zakatStatus = "Exempt";
    c.zakatPrincipal = "N";
    c.dealerCode = "DEALER01";
    c.dealerName = "Bilal Qureshi";
    c.shariahFlag = "y";
    return c;
}

// What the fake request records and how it answers. A non-empty failure is thrown and takes
// precedence over the next response; a null gate means no waiting.
struct Fetcher {
    QList<app::core::ApiRequestParams> calls;
    ClientInfoResponse next;
    QString failure;
    ReplyGate* gate = nullptr;
};

} // namespace

class TestClientProfile : public QObject {
    Q_OBJECT

    Fetcher fetcher;
    FixedAccountSource accounts;
    std::optional<QString> remembered;
    bool rememberedFails = false;
    QStringList logged;

    // Builds a controller whose dependencies point back into this fixture, so a test can change
    // the answer, the remembered account or the failure after the controller exists. The fixture
    // must outlive the controller, which holds because the tests keep it in a local variable.
    std::unique_ptr<ProfileViewerController> viewer() {
        ProfileViewerDeps d;
        d.fetch = [this](app::core::ApiRequestParams p) -> QCoro::Task<ClientInfoResponse> {
            // Recorded before the gate, so a waiting request is already counted. The failure and
            // the response are read after it, so what a test sets while the gate is closed decides
            // the answer.
            fetcher.calls.append(p);
            if (fetcher.gate && fetcher.gate->closed)
                co_await qCoro(fetcher.gate, &ReplyGate::opened);
            if (!fetcher.failure.isEmpty())
                throw app::session::ReplyFormatError(fetcher.failure);
            // A copy: returning the member itself would move it out for the next call.
            ClientInfoResponse reply = fetcher.next;
            co_return reply;
        };
        d.path = "/p/client/info";
        // Has three outcomes to imitate: an account, no account, and a lookup that throws.
        d.rememberedDefault = [this]() -> std::optional<QString> {
            if (rememberedFails)
                throw std::runtime_error("no user record");
            return remembered;
        };
        d.accounts = &accounts;
        d.log = app::core::DevLog([this](const app::core::DevLogEntry& e) { logged << e.text; });
        return std::make_unique<ProfileViewerController>(d);
    }

private slots:
    // Resetting the fetcher also clears its gate pointer, which may refer to a gate on the stack
    // of the previous test.
    void init() {
        fetcher = {};
        remembered.reset();
        rememberedFails = false;
        logged.clear();
        // The exact match for "12" stands last on purpose, so a ranking that merely kept the
        // source order would fail.
        accounts.setList({true, {"120", "012", "3412", "12"}, {}});
    }

    // A null counts as missing and takes the field's default, which is not the same for every
    // field: the gender becomes "M", the land line an empty string. A bank account may likewise
    // lack some of its fields.
    void readerFillsEveryFieldAndDefaults() {
        const ClientInfoResponse r = parseClientInfoResponse(
            infoReply({{"CLIENT_NAME", "Ayesha"},
                       {"CDC_ID", "CDC-1"},
                       {"CLIENT_GENDER", QJsonValue::Null},
                       {"LAND_LINE_NO", QJsonValue::Null}},
                      {QJsonObject{{"BANK_ACC_NO", "PK1"}, {"BANK_NAME", "A"}},
                       QJsonObject{{"BANK_ACC_NO", "PK2"}, {"BANK_AC_TITLE", "T"}}}));
        QVERIFY(r.success);
        QCOMPARE(r.info.clientName, QString("Ayesha"));
        QCOMPARE(r.info.cdcId, QString("CDC-1"));
        QCOMPARE(r.info.clientGender, QString("M"));
        QCOMPARE(r.info.landLineNo, QString());
        QCOMPARE(r.bankDetail.size(), 2);
        QCOMPARE(r.bankDetail.at(1).bankAccNo, QString("PK2"));
        QCOMPARE(r.bankDetail.at(1).bankAcTitle, QString("T"));
        QCOMPARE(parseClientInfoResponse(infoReply({{"CLIENT_GENDER", "F"}})).info.clientGender,
                 QString("F"));
        // Without data, or data without info: the empty profile and no bank accounts.
        for (const QJsonObject& bare : {QJsonObject{{"success", true}},
                                        QJsonObject{{"success", true}, {"data", QJsonObject{}}}}) {
            const ClientInfoResponse e = parseClientInfoResponse(bare);
            QVERIFY(e.info.clientName.isEmpty());
            QCOMPARE(e.info.clientGender, QString("M"));
            QVERIFY(e.bankDetail.isEmpty());
        }
    }

    void aValueOfAnotherKindRefusesTheReply() {
        // Unlike the client directory, where a numeric client code is turned into text, this
        // reader refuses a number in a text field.
        QVERIFY_THROWS_EXCEPTION(app::session::ReplyFormatError,
                                 parseClientInfoResponse(infoReply({{"CDC_ID", 1234}})));
        QVERIFY_THROWS_EXCEPTION(app::session::ReplyFormatError,
                                 parseClientInfoResponse(QJsonObject{{"msg", "no success"}}));
    }

    // Matches three-letter names in any case. Anything else gives 1, so the result alone cannot
    // tell January from an unknown name.
    void monthNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("month");
        QTest::newRow("mar") << "mar" << 3;
        QTest::newRow("DEC") << "DEC" << 12;
        // Not cut down to "Sep": the longer spelling is unknown and gives 1, not 9.
        QTest::newRow("Sept") << "Sept" << 1;
        QTest::newRow("empty") << "" << 1;
    }
    void monthNames() {
        QFETCH(QString, name);
        QFETCH(int, month);
        QCOMPARE(monthNumberFromName(name), month);
    }

    // A date expires as its own day begins, not when that day ends: "01-JAN-24" is still valid one
    // second before midnight and expired one second after it. The current time is passed in, which
    // keeps the rows independent of the clock.
    void shortDateExpiry_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("expired");
        const QDateTime newYear24(QDate(2024, 1, 1), QTime(0, 0));
        QTest::newRow("at its midnight") << "01-JAN-24" << newYear24.addSecs(1) << true;
        QTest::newRow("the moment before") << "01-JAN-24" << newYear24.addSecs(-1) << false;
        // Two-digit years belong to the 2000s, so in 2030 this date is still 69 years ahead.
        QTest::newRow("99 is 2099")
            << "31-DEC-99" << QDateTime(QDate(2030, 1, 1), QTime(0, 0)) << false;
        QTest::newRow("lower-case month")
            << "05-mar-27" << QDateTime(QDate(2027, 3, 6), QTime(0, 0)) << true;
        QTest::newRow("empty") << "" << newYear24 << false;
        // A date that cannot be read counts as not expired, however late the current time is. The
        // impossible 31 February in the next row is treated the same way.
        QTest::newRow("malformed") << "2024-01-01" << newYear24.addYears(5) << false;
        QTest::newRow("no such day") << "31-FEB-20" << newYear24.addYears(5) << false;
    }
    void shortDateExpiry() {
        QFETCH(QString, date);
        QFETCH(QDateTime, now);
        QFETCH(bool, expired);
        QCOMPARE(isShortDateExpired(date, now), expired);
    }

    // The order of the cases matters: "SKA" wins even when the digital flag is "Y", then that flag
    // is looked at, and the normal label comes last. Without the Shariah part the label keeps a
    // trailing space, which the comparison includes.
    void accountTypeLabel_data() {
        QTest::addColumn<QString>("sahNor");
        QTest::addColumn<QString>("rda");
        QTest::addColumn<QString>("shariah");
        QTest::addColumn<QString>("shown"); // upper case, as the card shows it
        QTest::newRow("sahulat first") << "SKA"
                                       << "Y"
                                       << "Y"
                                       << "SAHULAT ACCOUNT | SHARIAH";
        QTest::newRow("roshan digital") << "NOR"
                                        << "Y"
                                        << "N"
                                        << "ROSHAN DIGITAL ACCOUNT ";
        QTest::newRow("normal") << "NOR"
                                << "N"
                                << "N"
                                << "NORMAL ACCOUNT ";
        QTest::newRow("normal shariah") << "NOR"
                                        << "N"
                                        << "Y"
                                        << "NORMAL ACCOUNT | SHARIAH";
        // An empty digital flag gives no label at all, not even the Shariah part.
        QTest::newRow("no rda flag") << "NOR"
                                     << ""
                                     << "Y"
                                     << "";
        // The codes are compared with their case: "ska" is not "SKA" and "y" is not "Y", so the
        // row falls through to the normal label. It is not blank, because the digital flag is
        // filled.
        QTest::newRow("lower-case flags") << "ska"
                                          << "y"
                                          << "Y"
                                          << "NORMAL ACCOUNT | SHARIAH";
    }
    void accountTypeLabel() {
        QFETCH(QString, sahNor);
        QFETCH(QString, rda);
        QFETCH(QString, shariah);
        QFETCH(QString, shown);
        QCOMPARE(buildAccountTypeLabel(sahNor, rda, shariah).toUpper(), shown);
    }

    // Takes the first letters of the first two words, in upper case, so "bibi" adds nothing.
    // Repeated spaces do not count as words, and a blank name gives "?".
    void initials() {
        QCOMPARE(profileInitials("  ayesha   khan bibi "), QString("AK"));
        QCOMPARE(profileInitials("Bilal"), QString("B"));
        QCOMPARE(profileInitials("  "), QString("?"));
    }

    // The time is fixed at the start of 2026, between the two CNIC expiry dates used here, so the
    // same profile can be shown expired with 05-MAR-24 and valid with 05-MAR-31.
    void desktopSectionsLeaveOutBlankRowsAndSections() {
        const QDateTime now(QDate(2026, 1, 1), QTime(12, 0));
        ClientInfo c = someone();
        c.nomineeNic = "42101-1"; // a nominee's NIC alone still makes a section on the desktop
        const QList<ProfileSection> sections = desktopProfileSections(
            okReply(c, {{"PK1", "Bank A", "Ayesha"}, {"PK2", "Bank B", ""}}), now);
        QStringList titles;
        for (const auto& s : sections)
            titles << s.title;
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE(titles,
                 (QStringList{"Basic Information", "Identity & Regulatory", "Compliance Status",
                              "Dividend & Trading", "Nominee Details", "Bank Accounts"}));
        QCOMPARE(sections.at(0).rows.size(), 1); // only the mobile number is filled
        const ProfileSection& identity = sections.at(1);
        QCOMPARE(identity.rows.at(0).label, QString("UIN"));
        QCOMPARE(identity.rows.at(0).value, QString("42101-0010001-1 (Expired)"));
        QCOMPARE(int(identity.rows.at(0).icon), int(ProfileIcon::warning));
        QCOMPARE(int(identity.rows.at(1).icon), int(ProfileIcon::warning));
        QCOMPARE(identity.rows.at(2).caption, QString("active"));
        QCOMPARE(int(identity.rows.at(2).captionTone), int(ProfileTone::good));
        const ProfileSection& compliance = sections.at(2);
        QCOMPARE(compliance.rows.at(0).caption, QString("Not Uploaded"));
        QCOMPARE(int(compliance.rows.at(0).captionTone), int(ProfileTone::bad));
        QCOMPARE(compliance.rows.at(1).value, QString("Filer"));
        QCOMPARE(compliance.rows.at(1).caption, QString("(Valid Upto: 30-JUN-2027)"));
        QCOMPARE(sections.at(3).rows.at(0).value, QString("DEALER01 - Bilal Qureshi"));
        const ProfileSection& banks = sections.at(5);
        // The first account fills rows 0 to 2 and the second rows 3 and 4, as its blank title is
        // left out. The divider therefore belongs on row 3, the first row of the second account,
        // and not on row 0.
        QCOMPARE(banks.rows.size(), 5); // the second account has no title
        QVERIFY(!banks.rows.at(0).dividerBefore && banks.rows.at(3).dividerBefore);
        QVERIFY(banks.rows.at(2).copyable);
        // A CNIC still valid has the tick.
        c.cnicExpiry = "05-MAR-31";
        const ProfileRow uin = desktopProfileSections(okReply(c), now).at(1).rows.at(0);
        QCOMPARE(uin.value, QString("42101-0010001-1"));
        QCOMPARE(int(uin.icon), int(ProfileIcon::check));
    }

    // Badges come in a fixed order, and one that does not apply is left out instead of being shown
    // as negative. The filer badge is the exception: "N" gives "Non Filer".
    void headerBadges() {
        ClientInfo c = someone();
        QStringList texts;
        for (const auto& b : desktopProfileBadges(c))
            texts << b.text;
        QCOMPARE(texts, (QStringList{"CDC active", "Shariah", "Filer"}));
        c.cdcStatus = "BLOCKED";
        c.shariahFlag = "N";
        c.filerStatus = "N";
        const QList<ProfileBadge> badges = desktopProfileBadges(c);
        QCOMPARE(badges.size(), 2);
        // With the Shariah badge gone, the filer badge moves up to index 1.
        QCOMPARE(int(badges.at(0).tone), int(ProfileTone::bad));
        QCOMPARE(badges.at(1).text, QString("Non Filer"));
        // An empty filer status gives no badge, which differs from the "Non Filer" of an explicit
        // "N".
        QVERIFY(desktopProfileBadges(newEmptyClientInfo()).isEmpty());
    }

    // initProfileViewer() picks the account and reports whether there is one; the request is a
    // separate step. The code is trimmed and put in upper case, so "  ab12 " is sent as "AB12".
    void viewerStartsFromTheRememberedAccount() {
        auto v = viewer();
        QVERIFY(!v->initProfileViewer()); // nothing remembered: no request
        QVERIFY(!v->loadedAccount());
        remembered = "  ab12 ";
        auto w = viewer();
        QVERIFY(w->initProfileViewer());
        QCOMPARE(*w->loadedAccount(), QString("AB12"));
        fetcher.next = okReply(someone());
        QCoro::waitFor(w->fetchViewerProfile());
        QCOMPARE(fetcher.calls.size(), 1);
        QCOMPARE(*fetcher.calls.first().body, (QJsonObject{{"clientCode", "AB12"}}));
        QVERIFY(w->reply().success);
        // A failing lookup is logged and treated like having no remembered account, so the panel
        // can still open.
        rememberedFails = true;
        auto x = viewer();
        QVERIFY(!x->initProfileViewer());
        QVERIFY(logged.contains("DProfileDialog default account no user record"));
        // The profile's own details never reach the log.
        QVERIFY(!logged.join('\n').contains("42101"));
    }

    // Follows one controller through a blank entry, a refusal without a message, a successful
    // retry and a thrown failure. The account stays set after a failure, which is what lets the
    // retry repeat the request without being given the code again.
    void viewerFailuresAndRetry() {
        auto v = viewer();
        QVERIFY(!v->submitProfileAccount("   "));
        QVERIFY(fetcher.calls.isEmpty());
        // The message is empty, so the viewer has to fall back on its own general text.
        fetcher.next = ClientInfoResponse{false, newEmptyClientInfo(), {}, ""};
        QCOMPARE(v->submitProfileAccount(" abc123 ").value_or(""), QString("ABC123"));
        // Submitting starts the request and returns the code without waiting for the answer, so
        // the event loop has to run until loading ends.
        QTRY_VERIFY(!v->loading());
        QCOMPARE(v->errorText().value_or(""), ProfileViewerController::kFailed);
        fetcher.next = okReply(someone());
        QCoro::waitFor(v->fetchViewerProfile()); // "Retry"
        QCOMPARE(fetcher.calls.size(), 2);
        QCOMPARE(fetcher.calls.last().body->value("clientCode").toString(), QString("ABC123"));
        QVERIFY(!v->errorText());
        // The text already begins with "Profile" and must be shown exactly as thrown, with no
        // second prefix.
        fetcher.failure = "Profile The server took too long to respond.";
        QCoro::waitFor(v->fetchViewerProfile());
        QCOMPARE(v->errorText().value_or(""), fetcher.failure);
        QVERIFY(v->reply().success); // kept, though hidden behind the error
    }

    void aClosedPanelDropsTheAnswer() {
        auto v = viewer();
        ReplyGate gate;
        gate.closed = true;
        fetcher.gate = &gate;
        fetcher.next = okReply(someone());
        v->submitProfileAccount("12");
        QVERIFY(v->loading());
        // Closing the panel does not cancel the request. It still runs to its end and clears the
        // loading flag, but neither its reply nor an error is stored.
        v->setShown(false);
        gate.open();
        QTRY_VERIFY(!v->loading());
        QVERIFY(!v->reply().success);
        QVERIFY(!v->errorText());
    }

    // The answer for the second account came while the panel was closed: shown again, the panel
    // asks again rather than keep the first account's profile under the second one's code.
    void aReopenedPanelAsksAgainAfterADroppedAnswer() {
        auto v = viewer();
        ClientInfo first = someone();
        first.clientName = "Client Twelve";
        fetcher.next = okReply(first);
        v->submitProfileAccount("12");
        // The first profile must have arrived before the gate is put in place; otherwise there
        // would be no older profile to mistake for the second one.
        QTRY_VERIFY(v->reply().success);
        ReplyGate gate;
        gate.closed = true;
        fetcher.gate = &gate;
        ClientInfo second = someone();
        second.clientName = "Client One Twenty";
        fetcher.next = okReply(second);
        v->submitProfileAccount("120");
        v->setShown(false);
        gate.open();
        QTRY_VERIFY(!v->loading());
        QCOMPARE(v->reply().info.clientName, QString("Client Twelve")); // dropped while closed
        // Two requests so far, for "12" and "120". Showing the panel again must add exactly one,
        // which passes straight through because the gate is open by now.
        const qsizetype asked = fetcher.calls.size();
        v->setShown(true);
        QTRY_COMPARE(fetcher.calls.size(), asked + 1);
        QCOMPARE(fetcher.calls.last().body->value("clientCode").toString(), QString("120"));
        QTRY_COMPARE(v->reply().info.clientName, QString("Client One Twenty"));
        // The fake records a request before it can wait, so an unwanted one would already be in
        // the count checked next.
        v->setShown(false);
        v->setShown(true); // nothing was dropped this time
        QCOMPARE(fetcher.calls.size(), asked + 1);
    }

    // The typed text is trimmed first. For "12" the exact code leads, then "120" that begins with
    // it, then "012" and "3412" that merely contain it. Empty text suggests nothing instead of the
    // whole list.
    void suggestionsRankExactPrefixContains() {
        auto v = viewer();
        QCOMPARE(v->profileAccountSuggestions(" 12"), (QStringList{"12", "120", "012", "3412"}));
        QVERIFY(v->profileAccountSuggestions("").isEmpty());
    }

    void viewerShowsTheProfile() {
        remembered = "c10001";
        fetcher.next = okReply(someone(), {{"PK1", "Bank A", "Ayesha"}});
        auto v = viewer();
        // The panel works on the controller through a plain pointer; being declared later, it is
        // destroyed first.
        ui::ClientProfileViewer panel(v.get());
        panel.resize(1000, 800);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(panel.accountField()->text(), QString("C10001"));
        // The name is shown as received, spaces included, while the initials are worked out from
        // its words. Waiting here also ensures that the first answer is in before the next one is
        // set up.
        QTRY_COMPARE(panel.nameLabel()->text(), someone().clientName);
        QCOMPARE(panel.initialsLabel()->text(), QString("AK"));
        QCOMPARE(panel.accountLabel()->text(), QString("C10001"));
        QCOMPARE(panel.badgeTexts(), (QStringList{"CDC active", "Shariah", "Filer"}));
        // One less than in the section test, because this profile has no nominee.
        QCOMPARE(panel.sectionTitles().size(), 5);
        QVERIFY(panel.rowTexts().contains("Mobile Number: 0300-0010001"));
        QVERIFY(!panel.grab().isNull());
        // Another account that fails: the message with "Retry".
        fetcher.next =
            ClientInfoResponse{false, newEmptyClientInfo(), {}, "Account Number is Invalid."};
        // The field is rewritten with the normalized code on submit, so "zz9" ends as "ZZ9" even
        // though the request fails.
        panel.accountField()->setText("zz9");
        QTest::mouseClick(panel.loadButton(), Qt::LeftButton);
        QTRY_COMPARE(panel.messageLabel()->text(), QString("Account Number is Invalid."));
        QVERIFY(panel.retryButton()->isVisible());
        QCOMPARE(panel.accountField()->text(), QString("ZZ9"));
    }

    // With nothing remembered the panel shows the prompt and sends no request. There is nothing to
    // repeat yet, so "Retry" stays hidden.
    void viewerPromptsWithoutAnAccount() {
        auto v = viewer();
        ui::ClientProfileViewer panel(v.get());
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(panel.messageLabel()->text(), ProfileViewerController::kPrompt);
        QVERIFY(!panel.retryButton()->isVisible());
        QVERIFY(fetcher.calls.isEmpty());
    }

    // The account input is the shared suggestion field with the viewer's ranking; Enter on a
    // highlighted suggestion loads that account, once.
    void viewerPickLoadsTheAccount() {
        // No account is remembered, so opening the panel sends nothing and the single request
        // counted below comes from the pick.
        fetcher.next = okReply(someone(), {});
        auto v = viewer();
        ui::ClientProfileViewer panel(v.get());
        panel.show();
        // Being exposed is not enough here: the typed keys and the focus need an active window.
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        app::ui_kit::ui::SymbolSuggestionField* field = panel.accountSuggestionField();
        QVERIFY(field);
        QCOMPARE(field->lineEdit(), panel.accountField());
        panel.accountField()->setFocus();
        QTest::keyClicks(panel.accountField(), "12");
        QTRY_VERIFY(field->isListShown());
        QCOMPARE(field->shownTitles(), (QStringList{"12", "120", "012", "3412"}));
        // The first Down highlights "12" and the second "120". The pick thus differs from the
        // typed text, which shows that Enter takes the highlighted entry and does not submit "12"
        // as well.
        QTest::keyClick(panel.accountField(), Qt::Key_Down);
        QTest::keyClick(panel.accountField(), Qt::Key_Down);
        QTest::keyClick(panel.accountField(), Qt::Key_Return);
        QCOMPARE(panel.accountField()->text(), QString("120"));
        QTRY_COMPARE(fetcher.calls.size(), 1);
        QCOMPARE(fetcher.calls.first().body->value("clientCode").toString(), QString("120"));
        QVERIFY(!field->isListShown());
    }
};

// The panel tests create widgets, so this needs the full QApplication.
QTEST_MAIN(TestClientProfile)
#include "test_client_profile.moc"
