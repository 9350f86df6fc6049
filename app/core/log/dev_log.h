#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace engine {
class Clock;
}

namespace app::core {

// Where a log line goes: the console lines of logLongText, or the developer log that only an
// attached debugging tool sees (logMessage).
enum class DevLogChannel { console, developer };

struct DevLogEntry {
    DevLogChannel channel = DevLogChannel::console;
    int level = 0;
    qint64 sequence = 0; // grows by one per entry of this log
    qint64 timeMs = 0;   // milliseconds since the epoch
    QString text;
};

// The log of one application instance. Every line of the application goes through one of these
// so that a test can capture it with its own sink instead of reading process-wide output.
class DevLog {
public:
    using Sink = std::function<void(const DevLogEntry&)>;

    // Without a sink, console lines go to standard error and developer entries are dropped
    // (no debugging tool is attached).
    explicit DevLog(Sink sink = {}, const engine::Clock* clock = nullptr);

    void write(DevLogChannel channel, const QString& text) const;
    void setSink(Sink sink) { m_state->sink = std::move(sink); }

private:
    struct State {
        Sink sink;
        const engine::Clock* clock = nullptr;
        qint64 next = 0;
    };
    std::shared_ptr<State> m_state;
};

// Splits the text into the pieces matched by ".{1,800}" (a line break ends a piece, empty lines
// print nothing) and writes each piece as its own console line.
void logLongText(const DevLog& log, const QString& text);

// The pieces logLongText writes, for callers that need them.
QStringList longTextPieces(const QString& text);

// Writes any value to the developer log. Maps and JSON objects are written as compact JSON with
// the values of secret keys (passwords, PINs, tokens, hashes, cookies) masked.
void logMessage(const DevLog& log, const QVariant& value);
void logMessage(const DevLog& log, const QString& text);
void logMessage(const DevLog& log, const QJsonObject& object);

// True for keys whose values must never be written to a log.
bool isSecretKey(const QString& key);
// A copy of the object with every secret value (at any depth) replaced by "***".
QJsonObject redactSecrets(const QJsonObject& object);

} // namespace app::core
