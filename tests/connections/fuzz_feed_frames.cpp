// libFuzzer target for the parsers of what the servers send: frames through the fast tick reader
// and the JSON decoder, tick lists, depth books, session ports and stored symbol keys. Built only
// with -DVELMORA_FUZZ=ON and clang:
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVELMORA_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_feed_frames && build-fuzz/tests/bin/fuzz_feed_frames
#include "app/connections/fast_tick_decoder.h"
#include "app/connections/feed_dispatcher.h"
#include "app/connections/socket_log_model.h"
#include "app/connections/socket_session_info.h"
#include "app/connections/symbol_key.h"
#include "app/connections/symbol_quote.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cstddef>
#include <cstdint>

using namespace app::connections;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto d = FeedDispatcher::decodeFrame(text, ServerKind::Feed)) {
        FeedDispatcher dispatcher;
        dispatcher.dispatch(*d);
        if (!d->preParsed) {
            const QJsonValue v = d->object.value(QStringLiteral("d"));
            parseQuoteTick(v.toArray(), nullptr);
            parseFeedDataList(v.toArray(), nullptr);
            parseDepthBook(v.toArray());
            SocketSessionInfo::fromSessionRecord(d->object);
        }
    }
    decodeTickFrame(text);
    symbol_key::fromStored(text);
    SocketLogModel::kindOf(text);
    return 0;
}
