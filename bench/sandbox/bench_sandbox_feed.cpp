// Tick frames per second that one loopback client receives from the sandbox feed server while
// it is subscribed to every symbol and the simulator runs fast.
#include "sandbox/sandbox_harness.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace sandboxtest;

// The first argument is the simulator speed, handed to the sandbox as text, and the second the
// seconds to count, 5 if absent. The rate comes from two readings of one running counter, so the
// time spent connecting and subscribing does not enter it.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QString speed = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("2000");
    const int seconds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
    QTemporaryDir dir;
    SandboxProcess sandbox({"--market-open", "--speed", speed});
    if (!sandbox.start(dir.path())) {
        std::fprintf(stderr, "cannot start the sandbox: %s\n", qPrintable(sandbox.error()));
        return 1;
    }
    const QByteArray cookie = sandbox.signIn("CUST01", "Velmora#2026");
    QStringList keys;
    // Each key carries its own JSON quotes, because the list is later joined straight into the
    // subscription text. Market code "03" puts "FUT_" before the symbol code, any other code
    // "REG_".
    for (const QJsonObject& row : rowsOf(sandbox.request("GET", "/api/v1/public/exchange/item-list")
                                             .body.value("symbolInfo")
                                             .toObject()))
        keys << "\"" + QString(row.value("market_code").toString() == "03" ? "FUT_" : "REG_") +
                    row.value("symbol_code").toString() + "\"";

    // A bare socket: counting frames must not be slowed by decoding them.
    QWebSocket socket;
    qint64 ticks = 0;
    // Runs on this thread, from the event loop inside the waits below, so the plain counter needs
    // no lock. The test looks at the frame's opening characters, and frames that open otherwise
    // are not counted.
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [&ticks](const QString& frame) {
        if (frame.startsWith(QLatin1String("{\"t\":\"mf\"")))
            ++ticks;
    });
    QNetworkRequest req(QUrl(QString("ws://127.0.0.1:%1").arg(sandbox.feedPort())));
    req.setRawHeader("Cookie", cookie);
    socket.open(req);
    if (!QTest::qWaitFor([&]() { return socket.state() == QAbstractSocket::ConnectedState; },
                         10000)) {
        std::fprintf(stderr, "feed socket did not connect\n");
        return 1;
    }
    socket.sendTextMessage("{\"a\":\"authStatus\",\"m\":\"u\",\"d\":{\"token\": \"" +
                           sandbox.socketToken(cookie) + "\"}}");
    socket.sendTextMessage("{\"a\":\"subMf\",\"m\":\"c\", \"d\":[" + keys.join(", ") +
                           "], \"id\":\"wl\"}");
    QTest::qWait(1000); // warm-up
    // Frames of the warm-up stay in the counter and are taken off through this reading.
    const qint64 start = ticks;
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(seconds * 1000);
    // Divides by the measured time, since the wait can overrun: 50,000 frames in 5,010 ms are
    // 9,980 a second, not 10,000.
    const double rate = double(ticks - start) * 1000.0 / double(clock.elapsed());
    std::printf("feed: %d symbols subscribed, speed %s: %.0f tick frames/s to one loopback client "
                "over %d s\n",
                int(keys.size()), qPrintable(speed), rate, seconds);
    return 0;
}
