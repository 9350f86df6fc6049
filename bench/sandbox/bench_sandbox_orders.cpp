// Order path latency: from sending a new-order text on the message socket to receiving its
// "pm" acknowledgement, one order at a time, with the simulated market running.
#include "sandbox/sandbox_harness.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace sandboxtest;

// The argument is the number of orders, 2,000 if absent. Each order waits for the acknowledgement
// of the one before, so a figure is one round trip, with no queueing behind this client's other
// orders.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int orders = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    QTemporaryDir dir;
    SandboxProcess sandbox({"--market-open", "--speed", "1"});
    if (!sandbox.start(dir.path())) {
        std::fprintf(stderr, "cannot start the sandbox: %s\n", qPrintable(sandbox.error()));
        return 1;
    }
    const QByteArray cookie = sandbox.signIn("CUST01", "Velmora#2026");
    QString symbol, lock;
    // Starts far above the prices so that the first "01" row is taken. After that a row must be
    // strictly cheaper, so among equals the first stays.
    double cheapest = 1e18;
    for (const QJsonObject& b :
         rowsOf(sandbox.request("GET", "/api/v1/public/exchange/cap-lock-rs").body))
        if (b.value("market_code").toString() == "01" &&
            b.value("uval").toString().toDouble() < cheapest) {
            cheapest = b.value("uval").toString().toDouble();
            symbol = b.value("symbol_code").toString();
            lock = b.value("lval").toString();
        }

    QWebSocket socket;
    bool acked = false;
    // A "pm" frame without |150=0| leaves the flag alone, and the order goes on waiting.
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [&acked](const QString& frame) {
        if (frame.startsWith(QLatin1String("{\"t\":\"pm\"")) &&
            frame.contains(QLatin1String("|150=0|")))
            acked = true;
    });
    socket.open(QUrl(QString("ws://127.0.0.1:%1").arg(sandbox.messagePort())));
    if (!QTest::qWaitFor([&]() { return socket.state() == QAbstractSocket::ConnectedState; },
                         10000))
        return 1;
    socket.sendTextMessage("{\"a\":\"authStatus\",\"m\":\"u\",\"d\":{\"token\": \"" +
                           sandbox.socketToken(cookie) + "\"}}");
    QTest::qWait(200);

    QList<double> micros;
    QElapsedTimer clock;
    for (int i = 0; i < orders; ++i) {
        // Resting buys at the lower lock: acknowledged, never filled, so every order takes the same
        // road.
        const QString text = newOrderText("C10001", "1", "2", lock, "1", symbol, "0", "REG", "1234",
                                          "BUY", freshHash());
        // Cleared before the send: left true by the previous order, it would end the wait at once
        // with a false, tiny latency.
        acked = false;
        // Started after the text and its hash are made, so building the order is not timed.
        clock.start();
        socket.sendTextMessage(text);
        // The flag can change only while events are processed, as the socket's signal arrives on
        // this thread.
        while (!acked && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!acked) {
            std::fprintf(stderr, "order %d was not acknowledged\n", i);
            return 1;
        }
        micros.append(double(clock.nsecsElapsed()) / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    auto pct = [&micros](double p) {
        // Relies on the sort above. The index is cut to a whole number and capped at the last one:
        // of 2,000 values, p50 reads index 1,000 and p99 index 1,980.
        return micros.at(std::min<int>(int(micros.size()) - 1, int(p * micros.size())));
    };
    std::printf(
        "orders: %d sent one at a time: ack latency p50 %.0f us, p99 %.0f us, max %.0f us\n",
        orders, pct(0.50), pct(0.99), micros.last());
    return 0;
}
