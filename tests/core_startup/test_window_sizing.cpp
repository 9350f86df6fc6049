#include "app/core/startup/startup_log.h"
#include "app/core/startup/window_sizing.h"
#include "support/fake_plugins.h"

#include <QJsonDocument>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace app::core;

class TestWindowSizing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mainWindow_data() {
        QTest::addColumn<QSizeF>("display");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QSizeF>("minimum");
        QTest::newRow("1024x768") << QSizeF(1024, 768) << QSizeF(819.2, 614.4) << QSizeF(1024, 720);
        QTest::newRow("3840x2160") << QSizeF(3840, 2160) << QSizeF(3072, 1728) << QSizeF(1280, 720);
        QTest::newRow("fallback") << kFallbackDisplaySize << QSizeF(1280, 720) << QSizeF(1280, 720);
    }
    void mainWindow() {
        QFETCH(QSizeF, display);
        QFETCH(QSizeF, size);
        QFETCH(QSizeF, minimum);
        const auto o = mainWindowOptions(display, 0xFF030406);
        QVERIFY(qFuzzyCompare(o.size->width(), size.width()) &&
                qFuzzyCompare(o.size->height(), size.height()));
        QCOMPARE(*o.minimumSize, minimum);
        QCOMPARE(*o.title, QStringLiteral("Orvex Quintaro"));
        QCOMPARE(*o.titleBarStyle, QStringLiteral("hidden"));
        QCOMPARE(*o.windowButtonsVisible, false);
        QCOMPARE(*o.backgroundArgb, 0xFF030406u);
        QVERIFY(*o.centre);
    }

    // The page set opens portrait at its design's proportions, never beyond the display.
    void pageSetWindow_data() {
        QTest::addColumn<QSizeF>("display");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QSizeF>("minimum");
        QTest::newRow("1920x1080: the design itself")
            << QSizeF(1920, 1080) << QSizeF(480, 900) << QSizeF(320, 560);
        QTest::newRow("1280x720: 90 % of the height, the design's width")
            << QSizeF(1280, 720) << QSizeF(480, 648) << QSizeF(320, 560);
        QTest::newRow("3840x2160: never above the design")
            << QSizeF(3840, 2160) << QSizeF(480, 900) << QSizeF(320, 560);
        QTest::newRow("narrow display: the width decides")
            << QSizeF(400, 1200) << QSizeF(400, 750) << QSizeF(320, 560);
        QTest::newRow("tiny display: the minimum follows the size")
            << QSizeF(800, 480) << QSizeF(480, 432) << QSizeF(320, 432);
    }
    void pageSetWindow() {
        QFETCH(QSizeF, display);
        QFETCH(QSizeF, size);
        QFETCH(QSizeF, minimum);
        const auto o = pageSetWindowOptions(display, 0xFF030406);
        QVERIFY2(qFuzzyCompare(o.size->width(), size.width()) &&
                     qFuzzyCompare(o.size->height(), size.height()),
                 qPrintable(QStringLiteral("%1 x %2").arg(o.size->width()).arg(o.size->height())));
        QVERIFY(o.size->height() > o.size->width() || o.size->height() < 560);
        QVERIFY(o.size->width() <= display.width() && o.size->height() <= display.height());
        QVERIFY(qFuzzyCompare(o.minimumSize->width(), minimum.width()) &&
                qFuzzyCompare(o.minimumSize->height(), minimum.height()));
        QCOMPARE(*o.titleBarStyle, QStringLiteral("normal"));
        QCOMPARE(*o.windowButtonsVisible, true);
        QCOMPARE(*o.backgroundArgb, 0xFF030406u);
        QVERIFY(*o.centre);
    }

    void displayProbe_data() {
        QTest::addColumn<QList<engine::DisplayInfo>>("displays");
        QTest::addColumn<bool>("fail");
        QTest::addColumn<QSizeF>("expected");
        QTest::addColumn<QString>("logLine");
        using D = engine::DisplayInfo;
        QTest::newRow("normal") << QList<D>{{"a", "a", {2560, 1440}, {}, 1}} << false
                                << QSizeF(2560, 1440) << "";
        QTest::newRow("first display wins")
            << QList<D>{{"a", "a", {1920, 1080}, {}, 1}, {"b", "b", {3840, 2160}, {}, 1}} << false
            << QSizeF(1920, 1080) << "";
        QTest::newRow("none") << QList<D>{} << false << kFallbackDisplaySize
                              << "getAllDisplays() returned no displays";
        QTest::newRow("too small") << QList<D>{{"a", "a", {300, 200}, {}, 1}} << false
                                   << kFallbackDisplaySize << "primary display reports 300x200";
        QTest::newRow("narrow only") << QList<D>{{"a", "a", {319, 1000}, {}, 1}} << false
                                     << kFallbackDisplaySize << "primary display reports 319x1000";
        QTest::newRow("fails") << QList<D>{} << true << kFallbackDisplaySize
                               << "getAllDisplays() failed: display query refused";
    }
    void displayProbe() {
        QFETCH(QList<engine::DisplayInfo>, displays);
        QFETCH(bool, fail);
        QFETCH(QSizeF, expected);
        QFETCH(QString, logLine);
        testing::FakeScreenRetriever screens;
        screens.displays = displays;
        screens.fail = fail;
        QStringList lines;
        QCOMPARE(probeDisplaySize(&screens, [&](const QString& l) { lines << l; }), expected);
        QCOMPARE(lines, logLine.isEmpty() ? QStringList() : QStringList{logLine});
    }

    void secondaryArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("secondary");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("problem");
        QTest::newRow("main") << QStringList{"--foo"} << false << ""
                              << "" << false;
        QTest::newRow("first") << QStringList{"multi_window", "3", R"({"name":"Depth","id":"7"})"}
                               << true << "3"
                               << "Depth" << false;
        QTest::newRow("later") << QStringList{"x", "y", "multi_window", "9", R"({"name":"Logs"})"}
                               << true << "9"
                               << "Logs" << false;
        QTest::newRow("missing config") << QStringList{"multi_window", "4"} << true << "4"
                                        << "" << true;
        QTest::newRow("not an object") << QStringList{"multi_window", "5", "[1,2]"} << true << "5"
                                       << "" << true;
        QTest::newRow("nothing after") << QStringList{"multi_window"} << true << ""
                                       << "" << true;
    }
    void secondaryArguments() {
        QFETCH(QStringList, args);
        QFETCH(bool, secondary);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(bool, problem);
        const SecondaryLaunch l = parseSecondaryLaunch(args);
        QCOMPARE(l.isSecondary, secondary);
        QCOMPARE(l.windowId, id);
        QCOMPARE(l.config.value("name").toString(), name);
        QCOMPARE(!l.problem.isEmpty(), problem);
    }

    // The Account List's launch carries every client's personal details; the log line names the
    // window and the number of rows, never a client's field.
    void secondaryLaunchLogLine() {
        const QString config =
            R"({"w":900,"h":600,"name":"Account List","accounts":[)"
            R"({"clientCode":"C001","cnicNo":"42101-1234567-1","mobileNo":"03001234567",)"
            R"("email":"ayla@example.com","address":"12 Canal Road"},)"
            R"({"clientCode":"C002","cnicNo":"35202-7654321-9","mobileNo":"03217654321",)"
            R"("email":"omar@example.com","address":"7 Mall Road"}]})";
        static QStringList captured;
        captured.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& m) { captured.append(m); });
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        logSecondaryLaunch(parseSecondaryLaunch({"multi_window", "7", config}));
        qInstallMessageHandler(previous);
        QCOMPARE(captured, QStringList{"Secondary Window Config: 2 rows :: ID 7"});
        for (const char* field : {"42101", "35202", "0300", "0321", "example.com", "Canal",
                                  "Mall Road", "C001", "C002"})
            QVERIFY2(!captured.constFirst().contains(QLatin1String(field)), field);
    }

    void secondaryWindow_data() {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QString>("title");
        QTest::newRow("w only") << R"({"w":900})" << QSizeF(900, 864) << "";
        QTest::newRow("both") << R"({"w":700,"h":500,"name":"Depth"})" << QSizeF(700, 500)
                              << "Depth";
        QTest::newRow("texts are not numbers")
            << R"({"w":"700","name":5})" << QSizeF(1536, 864) << "";
        QTest::newRow("empty") << "{}" << QSizeF(1536, 864) << "";
    }
    void secondaryWindow() {
        QFETCH(QString, config);
        QFETCH(QSizeF, size);
        QFETCH(QString, title);
        const auto o =
            secondaryWindowOptions({1920, 1080}, QJsonDocument::fromJson(config.toUtf8()).object());
        QVERIFY(qFuzzyCompare(o.size->width(), size.width()) &&
                qFuzzyCompare(o.size->height(), size.height()));
        QCOMPARE(*o.minimumSize, QSizeF(960, 540));
        QCOMPARE(o.title.value_or(QString()), title);
        QCOMPARE(o.title.has_value(), !title.isEmpty());
        QCOMPARE(*o.titleBarStyle, QStringLiteral("normal"));
        QVERIFY(!o.backgroundArgb.has_value());
    }

    void startupLogLines() {
        QTemporaryDir dir;
        const QDateTime t(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
        StartupLog log(dir.path(), [t] { return t; });
        log.append("wakelock failed: refused");
        log.append("second");
        QFile f(dir.filePath("Velmora/startup.log"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()),
                 QStringLiteral("2026-03-04T05:06:07.089000  wakelock failed: refused\n"
                                "2026-03-04T05:06:07.089000  second\n"));
        // Without a folder nothing is written and nothing fails.
        StartupLog(QString()).append("ignored");
    }
};

QTEST_GUILESS_MAIN(TestWindowSizing)
#include "test_window_sizing.moc"
