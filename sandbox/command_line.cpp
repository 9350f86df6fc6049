/*
 * Turns the program's arguments into options in a single pass from left to right. Each recognised
 * switch writes to the options, which start out with their defaults, and a repeated switch
 * overrides the earlier value. The first bad argument ends the pass with an error text, so callers
 * must check the error before relying on the options.
 */
#include "sandbox/command_line.h"

namespace sandbox {

QString commandLineHelp() {
    return QStringLiteral(
        "velmora-sandbox [--host H] [--port N] [--socket-port N] [--data DIR] [--seed N|FILE]\n"
        "                [--speed X] [--market-open] [--tls CERT KEY] [--config FILE]\n"
        "                [--log FILE] [--offer-update VERSION] [--signed-in-elsewhere USER]\n"
        "Prints one JSON line with the chosen ports on standard output once it listens.\n");
}

CommandLineResult parseCommandLine(const QStringList& arguments) {
    CommandLineResult result;
    SandboxOptions& o = result.options;
    // Returns a copy of the result as it stands, including options set before the failing
    // argument.
    auto fail = [&result](const QString& text) {
        result.error = text;
        return result;
    };
    // Starts at 1 because the first entry is the program's own name.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString arg = arguments.at(i);
        // Takes the following argument as the switch's value and moves the loop index past it, so
        // the value is not parsed as a switch itself. At the end of the list it returns false and
        // leaves the target untouched.
        auto next = [&](QString& out) {
            if (i + 1 >= arguments.size())
                return false;
            out = arguments.at(++i);
            return true;
        };
        QString value;
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            // Parsing goes on after a help request, so a later bad argument still sets the error.
            result.helpRequested = true;
        } else if (arg == QLatin1String("--market-open")) {
            o.marketOpen = true;
        } else if (arg == QLatin1String("--host")) {
            if (!next(o.host))
                return fail(QStringLiteral("--host needs an address"));
        } else if (arg == QLatin1String("--port")) {
            bool ok = false;
            // The comma stores the number first and then tests the conversion flag. The flag is
            // needed because a failed conversion yields 0, which is a valid port here.
            if (!next(value) || (o.port = value.toInt(&ok), !ok) || o.port < 0 || o.port > 65535)
                return fail(QStringLiteral("--port needs a number from 0 to 65535"));
        } else if (arg == QLatin1String("--socket-port")) {
            bool ok = false;
            // The limit leaves room for the two ports that follow: 65533 uses 65533, 65534 and
            // 65535.
            if (!next(value) || (o.socketPort = value.toInt(&ok), !ok) || o.socketPort < 0 ||
                o.socketPort > 65533)
                return fail(QStringLiteral("--socket-port needs a number from 0 to 65533"));
        } else if (arg == QLatin1String("--data")) {
            if (!next(o.dataDir))
                return fail(QStringLiteral("--data needs a folder"));
        } else if (arg == QLatin1String("--seed")) {
            // A number seeds the simulator's random walk; anything else names a seed data file.
            if (!next(value))
                return fail(QStringLiteral("--seed needs a number or a file"));
            bool ok = false;
            // Only text that fits an unsigned 32-bit number counts as a number. "42" sets the
            // random seed, while "-1" and "4294967296" fail to convert and are taken as file
            // names.
            const uint n = value.toUInt(&ok);
            if (ok)
                o.randomSeed = n;
            else
                o.seedFile = value;
        } else if (arg == QLatin1String("--speed")) {
            bool ok = false;
            // Fractions such as 0.5 are accepted and 0 is refused; the largest accepted value is
            // 100000.
            if (!next(value) || (o.speed = value.toDouble(&ok), !ok) || o.speed <= 0 ||
                o.speed > 100000)
                return fail(QStringLiteral("--speed needs a positive number"));
        } else if (arg == QLatin1String("--tls")) {
            // The left call runs first, so the certificate has to come before the key.
            if (!next(o.tlsCert) || !next(o.tlsKey))
                return fail(QStringLiteral("--tls needs a certificate file and a key file"));
        } else if (arg == QLatin1String("--config")) {
            if (!next(o.configFile))
                return fail(QStringLiteral("--config needs a file"));
        } else if (arg == QLatin1String("--offer-update")) {
            // Trimming serves only to refuse a blank value; the text is stored as it was given.
            if (!next(o.offerUpdate) || o.offerUpdate.trimmed().isEmpty())
                return fail(QStringLiteral("--offer-update needs a version"));
        } else if (arg == QLatin1String("--signed-in-elsewhere")) {
            if (!next(o.signedInElsewhere) || o.signedInElsewhere.trimmed().isEmpty())
                return fail(QStringLiteral("--signed-in-elsewhere needs a user id"));
        } else if (arg == QLatin1String("--log")) {
            if (!next(o.logFile))
                return fail(QStringLiteral("--log needs a file"));
        } else {
            return fail(QStringLiteral("unknown argument: ") + arg);
        }
    }
    return result;
}

} // namespace sandbox
