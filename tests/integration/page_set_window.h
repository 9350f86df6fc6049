#pragma once

// One page-set window over the real pages, as `velmora --page-set` starts it, for the tests that
// drive it against a sandbox.

#include "app/core/app_instance.h"
#include "app/session/pages/ui/sign_in_page.h"
#include "app/session/session_context.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/terminal/ui/root_view.h"
#include "engine/api/clock.h"
#include "integration/recording_notifier.h"
#include "support/accessible_names.h"
#include "support/fake_app_host.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

namespace integrationtest {

inline constexpr auto kPageSetPassword = "Velmora#2026";

// The sandbox's log, one JSON object per request or frame, in order.
inline QList<QJsonObject> sandboxLogEntries(const QString& logFile) {
    QList<QJsonObject> out;
    QFile f(logFile);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (!o.isEmpty())
            out << o;
    }
    return out;
}

// One window started as `velmora --page-set` starts it, over the real pages.
struct PageSetWindow {
    engine::FakeClock clock;
    testing::FakeAppHost host;
    app::core::AppInstance instance{&host, clock};
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    app::terminal::ui::RootView* root = nullptr;

    PageSetWindow(const QString& prefsFile, const QString& configFile,
                  std::unique_ptr<app::session::CredentialStore> credentials = nullptr) {
        instance.openPreferenceStore(prefsFile);
        instance.loadConfig(configFile);
        app::session::installSessionContext(instance, notifier, std::move(credentials));
        // Laid out in the window as the application lays it out: pages take the whole width.
        root = app::terminal::ui::placeRootView(instance, host.view());
        root->start(QStringLiteral("/Login"), std::nullopt);
        host.view()->resize(480, 900);
        host.view()->show();
        // Typing goes to the focused field: the window must be the active one.
        host.view()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.view()));
    }
    QString route() const { return root->currentRoute(); }
    template <class P> P* page() const { return root->findChild<P*>(); }

    // Every control of the window has a name a screen reader can speak.
    void verifyAllNamed() const {
        const QStringList unnamed = testing::unnamedControls(host.view()->window());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }

    // Types the id and the password into the sign-in page, with Enter after each.
    void signIn(const QString& userId) {
        auto* page = this->page<app::session::ui::SignInPage>();
        QVERIFY(page);
        QLineEdit* id = page->userIdField()->input();
        id->setFocus();
        QTest::keyClicks(id, userId);
        QTest::keyClick(id, Qt::Key_Return);
        QLineEdit* password = page->passwordField()->input();
        QCOMPARE(QApplication::focusWidget(), password);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QTest::keyClicks(password, QLatin1String(kPageSetPassword));
        QTest::keyClick(password, Qt::Key_Return);
    }
};

} // namespace integrationtest
