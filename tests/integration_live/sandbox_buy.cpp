// A small order client for trying the terminal by hand against a running sandbox: signs in as
// the user (the sandbox allows a second session of the same device), sends one priced order on
// the message socket, prints the order-status replies and signs out.
//
//   sandbox_buy CONFIG USER PASSWORD PIN ACCOUNT SYMBOL QTY PRICE [BUY|SELL]
//
// CONFIG is a deployment file as the terminal reads it (origin, prefixes, trusted CA).
#include "app/connections/feed_dispatcher.h"
#include "app/orders/order_message_builder.h"
#include "app/orders/order_stamp.h"
#include "live_window.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

// The steps run in strict order: REST sign-in, sockets, reply handlers, order, wait, print,
// sign-out. Exit code 2 means too few arguments and 1 means a step failed or no answer came in
// time. Code 0 means that an answer arrived, a rejection included.
int main(int argc, char** argv) {
    QCoreApplication qapp(argc, argv);
    const QStringList a = qapp.arguments();
    // The program's own name is argument 0, so the eight required values make nine; the optional
    // side is then argument 9.
    if (a.size() < 9) {
        std::fprintf(
            stderr,
            "usage: sandbox_buy CONFIG USER PASSWORD PIN ACCOUNT SYMBOL QTY PRICE [SIDE]\n");
        return 2;
    }
    // Declared before the window so that it is destroyed after it: the preferences file's
    // directory outlives its user.
    QTemporaryDir dir;
    livetest::LiveWindow w(a.at(1), dir.filePath(QStringLiteral("prefs.json")));
    // Through the window's REST client, so that the deployment's trusted CA applies (https).
    app::core::SharedHttpClient& http = w.app.http();
    const app::session::LoginRequest login{w.app.config().publicPath(QStringLiteral("/auth")),
                                           a.at(2), a.at(3), QStringLiteral("sandbox-buy"),
                                           sandboxtest::deviceIdFor(a.at(2))};
    const QJsonObject reply = QCoro::waitFor(
        app::core::apiPostText(http, login.bodyText(), http.fixedRequestHeaders(), login.path));
    if (!reply.value(QStringLiteral("success")).toBool()) {
        std::fprintf(stderr, "sign-in failed: %s\n",
                     qPrintable(reply.value(QStringLiteral("msg")).toString()));
        return 1;
    }
    w.userId = a.at(2);
    // Counted before connecting, so that only authentications made by this connect satisfy the
    // wait: with 0 before, the list must reach 3.
    const qsizetype before = w.authenticated.size();
    if (!QCoro::waitFor(w.control->connectAfterSignIn(app::session::parseLoginResponse(reply))) ||
        !QTest::qWaitFor([&] { return w.allConnected() && w.authenticated.size() >= before + 3; },
                         livetest::kWaitMs)) {
        std::fprintf(stderr, "sockets failed\n");
        return 1;
    }
    // The size test guards the access to argument 9. Case is ignored, so "sell" sells; a missing
    // side or any other word buys.
    const bool sell =
        a.size() > 9 && a.at(9).compare(QLatin1String("SELL"), Qt::CaseInsensitive) == 0;
    QStringList replies;
    bool done = false;
    // The handlers are registered before the order goes out, so that a fast reply isn't missed.
    // They hold references to the two locals above.
    w.connections->manager().dispatcher().on(
        QStringLiteral("pm"), [&](const app::connections::FeedMessage& m) {
            const QString text = m.data.toString();
            replies << text;
            const QStringList fields = text.split(QLatin1Char('|'));
            // Whole fields are compared, so "139=2" doesn't count as "39=2". In FIX terms 39=2 is
            // filled and 39=8 rejected; other states are only recorded and the wait goes on. Once
            // set, the flag stays set through later messages.
            done = done || fields.contains(QStringLiteral("39=2")) ||
                   fields.contains(QStringLiteral("39=8"));
        });
    for (const char* kind : {"mr", "or"})
        w.connections->manager().dispatcher().on(
            QLatin1String(kind), [&](const app::connections::FeedMessage& m) {
                // A JSON document needs an object or array at its top, so the payload is wrapped
                // under "d"; a plain string or number can then be printed too.
                replies << m.kind + QLatin1Char(' ') +
                               QString::fromUtf8(QJsonDocument(QJsonObject{{"d", m.data}})
                                                     .toJson(QJsonDocument::Compact));
                done = true;
            });
    // The values are positional, so their order must match the struct's fields. The side appears
    // twice and both must agree: a sale puts "2" in the fifth place and "SELL" in the twelfth, a
    // purchase "1" and "BUY". Quantity and price are passed on as typed.
    const app::orders::SendOrderEntity order{a.at(5),
                                             a.at(7),
                                             QStringLiteral("2"),
                                             a.at(8),
                                             sell ? QStringLiteral("2") : QStringLiteral("1"),
                                             a.at(6),
                                             QStringLiteral("0"),
                                             QStringLiteral("0"),
                                             QStringLiteral("0"),
                                             QStringLiteral("REG"),
                                             a.at(4),
                                             sell ? QStringLiteral("SELL") : QStringLiteral("BUY"),
                                             app::orders::utcEpochSecondsNow(w.clock),
                                             app::orders::orderHashNow(w.clock)};
    const app::orders::BuiltMessage built = app::orders::OrderMessageBuilder::newOrder(order);
    // An order the builder turns down ends here with its reason, before anything is sent.
    if (!built.ok()) {
        std::fprintf(stderr, "order refused: %s\n", qPrintable(built.error));
        return 1;
    }
    w.connections->manager().sendOnMessageServer(built.text);
    // The wait keeps the event loop running, which lets the handlers fire. Replies are printed
    // even after a timeout, to show how far the order got.
    done = QTest::qWaitFor([&] { return done; }, livetest::kWaitMs);
    for (const QString& r : replies)
        std::printf("%s\n", qPrintable(r));
    w.signOut();
    return done ? 0 : 1;
}
