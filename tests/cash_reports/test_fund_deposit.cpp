#include "app/cash_reports/fund_deposit.h"
#include "app/portfolio/reply_fields.h"
#include "engine/api/preference_store.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace app::cash_reports;
using app::core::ThemeType;

namespace {

class FakeDeposit : public FundDepositService {
public:
    FundDepositUrlInfo reply{true, {}, "https://pay.example/deposit", "C"};
    int calls = 0;
    QCoro::Task<FundDepositUrlInfo> getFundDepositUrl(QString) override {
        ++calls;
        const FundDepositUrlInfo copy = reply;
        co_return copy;
    }
};

// A page whose login function appears after `appearsAt` looks.
class FakePage : public DepositPageScripts {
public:
    int appearsAt = 0;
    int looks = 0;
    QStringList calls;
    QCoro::Task<std::optional<QVariant>> evaluate(QString script, QString*) override {
        if (script.startsWith("typeof")) {
            const bool present = looks++ >= appearsAt;
            co_return QVariant(present);
        }
        calls.append(script);
        co_return QVariant();
    }
};

struct Fixture {
    std::shared_ptr<FakeDeposit> service = std::make_shared<FakeDeposit>();
    engine::PreferenceStore prefs;
    ThemeType theme = ThemeType::lightDark;
    QStringList toasts;
    QStringList logs;
    bool firmPage = true;
    int pauses = 0;
    int* reads = nullptr; // counts the credential store's reads when set
    QTemporaryDir folder;
    std::unique_ptr<FundDepositController> c;
    Fixture() {
        FundDepositDeps d;
        d.service = service;
        d.prefs = &prefs;
        d.log.setSink([this](const app::core::DevLogEntry& e) { logs.append(e.text); });
        d.themeType = [this] { return theme; };
        d.toast = [this](const QString& t) { toasts.append(t); };
        d.userId = [] { return QStringLiteral("ali"); };
        d.storedPassword = [this]() -> QCoro::Task<std::optional<QString>> {
            if (reads)
                ++*reads;
            co_return QStringLiteral("s3cr'et");
        };
        d.mayFillCredentials = [this](const QUrl&) { return firmPage; };
        d.urlFileFolder = folder.path();
        d.pause = [this](int) -> QCoro::Task<> {
            ++pauses;
            co_return;
        };
        c = std::make_unique<FundDepositController>(d);
    }
};

} // namespace

class TestFundDeposit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("userType");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("address");
        QTest::newRow("dealer, lightDark") << "https://p.example/d"
                                           << "D" << int(ThemeType::lightDark)
                                           << "https://p.example/d/dealer/?darkModeColor=233244";
        QTest::newRow("slash and query, halfDark")
            << "https://p.example/d?a=/"
            << "B" << int(ThemeType::halfDark)
            << "https://p.example/d?a=/dealer/&darkModeColor=19202F";
        QTest::newRow("client, fullDark")
            << "https://p.example/d"
            << "C" << int(ThemeType::fullDark) << "https://p.example/d?darkModeColor=0E121D";
        QTest::newRow("light theme") << "https://p.example/d"
                                     << "C" << int(ThemeType::light) << "https://p.example/d";
        QTest::newRow("no address") << ""
                                    << "D" << int(ThemeType::fullDark) << "";
    }
    void addresses() {
        QFETCH(QString, url);
        QFETCH(QString, userType);
        QFETCH(int, theme);
        QFETCH(QString, address);
        FundDepositUrlInfo info{true, {}, url, userType};
        QCOMPARE(buildFundDepositUrl(info, ThemeType(theme)), address);
    }

    // The address file goes only into "Velmora" under the local application data folder;
    // without that folder's setting nothing is written anywhere.
    void urlFileFolder_data() {
        QTest::addColumn<QString>("localAppData");
        QTest::addColumn<QString>("folder");
        QTest::newRow("set") << "/home/u/AppData/Local"
                             << "/home/u/AppData/Local/Velmora";
        QTest::newRow("not set") << ""
                                 << "";
    }
    void urlFileFolder() {
        QFETCH(QString, localAppData);
        QFETCH(QString, folder);
        QCOMPARE(fundDepositUrlFileFolder(localAppData), folder);
    }

    void reply() {
        const auto info = parseFundDepositUrl(
            QJsonDocument::fromJson(R"({"success":true,"url":null,"errorCode":null})").object());
        QVERIFY(info.success);
        QCOMPARE(info.url, QString());
        QVERIFY_THROWS_EXCEPTION(
            app::portfolio::ReplyFormatError,
            parseFundDepositUrl(
                QJsonDocument::fromJson(R"({"success":true,"errorCode":"x"})").object()));
    }

    void loadWritesTheFileAndSignature() {
        Fixture f;
        f.theme = ThemeType::light;
        f.c->start();
        QCOMPARE(f.service->calls, 1);
        QCOMPARE(f.prefs.getString("fund_deposit_theme"), std::optional<QString>("LIGHT"));
        QCOMPARE(f.c->themeFlag(), QString("L"));
        QFile file(f.folder.filePath("fund_deposit_url.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), QString("https://pay.example/deposit"));
        f.theme = ThemeType::halfDark;
        f.c->loadFundDepositUrl();
        QCOMPARE(f.prefs.getString("fund_deposit_theme"), std::optional<QString>("19202F"));
        QVERIFY(f.logs.contains("FundDeposit: theme signature updated (19202F)"));
        const qsizetype lines = f.logs.size();
        f.c->loadFundDepositUrl();
        QCOMPARE(f.logs.size(), lines); // an unchanged signature logs nothing

        f.service->reply = FundDepositUrlInfo{false, "Not allowed", {}, {}};
        f.c->loadFundDepositUrl();
        QCOMPARE(f.toasts, QStringList{"FundDeposit Not allowed"});
        QCOMPARE(f.c->urlInfo().url, QString("https://pay.example/deposit"));
    }

    void signsInOnceWithEscapedTexts() {
        Fixture f;
        f.c->start();
        auto page = std::make_shared<FakePage>();
        page->appearsAt = 3;
        f.c->injectFundDepositLogin(QUrl("https://pay.example/deposit"), page);
        QCOMPARE(page->calls, QStringList{"loginWebView('ali', 's3cr\\'et', 'C', 'D')"});
        QCOMPARE(f.pauses, 3);
        QVERIFY(f.logs.contains("FundDeposit: loginWebView injected (attempt 3)"));
        QVERIFY(!f.c->loginPending());
        // Later page loads never call it again.
        f.c->injectFundDepositLogin(QUrl("https://pay.example/deposit"), page);
        QCOMPARE(page->calls.size(), 1);
        for (const QString& line : f.logs)
            QVERIFY2(!line.contains("s3cr"), qPrintable(line));
    }

    // The deposit window and the Funds page show the page in views of their own: each signs in
    // once, the second with the sign-in read again (the first one's was wiped).
    void eachViewSignsInOnce() {
        Fixture f;
        int reads = 0;
        f.reads = &reads;
        f.c->start();
        QCOMPARE(reads, 1);
        auto window = std::make_shared<FakePage>();
        auto fundsPage = std::make_shared<FakePage>();
        fundsPage->appearsAt = 2;
        f.c->injectFundDepositLogin(QUrl("https://pay.example/deposit"), window);
        f.c->injectFundDepositLogin(QUrl("https://pay.example/deposit"), fundsPage);
        const QStringList signIn{"loginWebView('ali', 's3cr\\'et', 'C', 'D')"};
        QCOMPARE(window->calls, signIn);
        QCOMPARE(fundsPage->calls, signIn);
        QCOMPARE(reads, 2);
        f.c->injectFundDepositLogin(QUrl("https://pay.example/deposit"), fundsPage);
        f.c->injectFundDepositLogin(QUrl("https://pay.example/deposit"), window);
        QCOMPARE(window->calls.size() + fundsPage->calls.size(), 2);
        QCOMPARE(reads, 2);
        for (const QString& line : f.logs)
            QVERIFY2(!line.contains("s3cr"), qPrintable(line));
    }

    void foreignPagesGetNoSecrets() {
        Fixture f;
        f.firmPage = false;
        f.c->start();
        auto page = std::make_shared<FakePage>();
        f.c->injectFundDepositLogin(QUrl("http://elsewhere.example/"), page);
        QCOMPARE(page->calls, QStringList{"loginWebView('', '', 'C', 'D')"});
    }

    void givesUpAfterThirtyLooks() {
        Fixture f;
        f.c->start();
        auto page = std::make_shared<FakePage>();
        page->appearsAt = 1000;
        f.c->injectFundDepositLogin(QUrl("https://pay.example/deposit"), page);
        QCOMPARE(page->looks, 30);
        QVERIFY(f.c->loginPending());
        QVERIFY(f.logs.contains(
            "FundDeposit: loginWebView never appeared on https://pay.example/deposit"));
    }
};

QTEST_GUILESS_MAIN(TestFundDeposit)
#include "test_fund_deposit.moc"
