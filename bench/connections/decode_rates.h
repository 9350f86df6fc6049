/*
 * Compares four ways of reading the same list of frames. Each reader hands framesPerSecond a
 * closure that walks the whole list once and returns a number taken from what it decoded; that
 * number only ties the result to the work and is not a score. Whatever a reader prepares before
 * that call is left out of its rate, and whatever sits in the closure is counted. The numbers
 * returned differ in kind (object members, string bytes, tick lists), so they can't be compared
 * across all readers.
 */
#pragma once

// Single-thread rates of reading "mf"/"mmf" frames into tick lists: our reader, QJsonDocument,
// and simdjson (its bare on-demand parse over ready UTF-8, and the same into our tick lists from
// the socket's text). Each returns frames per second.
#include "app/connections/fast_tick_decoder.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cstdio>
#include <simdjson.h>
#include <string>
#include <vector>

namespace bench_decode {

// Calls pass rounds times and divides the frames read by the wall time. With 1,000 frames, 50
// rounds and 0.25 s the result is 1000 * 50 / 0.25 = 200,000 frames per second.
template <typename F> double framesPerSecond(qsizetype frames, int rounds, F&& pass) {
    QElapsedTimer t;
    t.start();
    qint64 keep = 0;
    for (int r = 0; r < rounds; ++r)
        keep += pass();
    const double s = t.nsecsElapsed() / 1e9;
    if (keep == 42)
        std::puts(""); // keeps the work from being optimised away
    return frames * double(rounds) / s;
}

// The conversion to UTF-8 is inside the timed pass because fromJson takes bytes. Text that doesn't
// parse yields an empty object: it adds 0 to the sum but still counts as a frame.
inline double qjsonParse(const QStringList& frames, int rounds) {
    return framesPerSecond(frames.size(), rounds, [&] {
        qint64 n = 0;
        for (const QString& f : frames)
            n += QJsonDocument::fromJson(f.toUtf8()).object().size();
        return n;
    });
}

// A frame for which decodeTickFrame returns no value adds nothing to the sum, yet stays in the
// frame count of the rate.
inline double ourReader(const QStringList& frames, int rounds) {
    return framesPerSecond(frames.size(), rounds, [&] {
        qint64 n = 0;
        for (const QString& f : frames)
            if (const auto frame = app::connections::decodeTickFrame(f))
                n += frame->ticks.size();
        return n;
    });
}

// simdjson's own ceiling: the frames already in padded UTF-8, every string reached but none
// copied out.
inline double simdjsonBare(const QStringList& frames, int rounds) {
    // Built before the clock starts. simdjson may read beyond the end of the text, so it needs the
    // spare bytes of a padded_string, which holds its own copy and so outlives b.
    std::vector<simdjson::padded_string> utf8;
    for (const QString& f : frames) {
        const QByteArray b = f.toUtf8();
        utf8.emplace_back(b.constData(), size_t(b.size()));
    }
    // One parser serves every frame, which lets its buffers be reused; it can hold only one open
    // document at a time.
    simdjson::ondemand::parser parser;
    return framesPerSecond(frames.size(), rounds, [&] {
        qint64 n = 0;
        for (const auto& text : utf8) {
            auto doc = parser.iterate(text);
            for (auto field : doc.get_object()) {
                // On-demand parsing moves forward through the text, so the key is read before the
                // value. A value of an unexpected type throws simdjson_error when it is converted
                // to string_view.
                std::string_view key = field.unescaped_key();
                auto value = field.value();
                if (key == "d") {
                    for (auto item : value.get_array()) {
                        // type() only peeks, so the item can still be read afterwards. Both shapes
                        // of "d" are accepted: strings directly, or arrays of strings.
                        if (item.type() == simdjson::ondemand::json_type::array) {
                            for (auto inner : item.get_array())
                                n += std::string_view(inner.get_string()).size();
                        } else {
                            n += std::string_view(item.get_string()).size();
                        }
                    }
                } else {
                    n += std::string_view(value.get_string()).size();
                }
            }
        }
        return n;
    });
}

// simdjson in our reader's place: the socket's text to UTF-8, parsed, its strings into tick lists.
inline double simdjsonIntoTicks(const QStringList& frames, int rounds) {
    simdjson::ondemand::parser parser;
    simdjson::padded_string buffer;
    // Copies the characters, since the views simdjson returns don't outlive the next parse.
    const auto toQString = [](std::string_view s) {
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    };
    return framesPerSecond(frames.size(), rounds, [&] {
        qint64 n = 0;
        for (const QString& f : frames) {
            const QByteArray b = f.toUtf8();
            buffer = simdjson::padded_string(b.constData(), size_t(b.size()));
            app::connections::TickFrame frame;
            auto doc = parser.iterate(buffer);
            for (auto field : doc.get_object()) {
                std::string_view key = field.unescaped_key();
                auto value = field.value();
                if (key == "t") {
                    frame.kind = toQString(value.get_string());
                } else if (key == "d") {
                    // Gathers strings that stand directly in "d". ["A","B"] becomes one tick list
                    // of two strings, while [["A","B"],["C","D"]] becomes two lists and leaves
                    // flat empty.
                    QStringList flat;
                    for (auto item : value.get_array()) {
                        if (item.type() == simdjson::ondemand::json_type::array) {
                            QStringList list;
                            for (auto inner : item.get_array())
                                list << toQString(inner.get_string());
                            frame.ticks << list;
                        } else {
                            flat << toQString(item.get_string());
                        }
                    }
                    // Without this check a nested or empty "d" would gain an empty tick list.
                    if (!flat.isEmpty())
                        frame.ticks << flat;
                } else {
                    frame.listId = toQString(value.get_string());
                }
            }
            n += frame.ticks.size();
        }
        return n;
    });
}

} // namespace bench_decode
