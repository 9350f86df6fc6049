// libFuzzer target: a text frame from any of the three sockets, as the decoder worker and the
// feed routers read it: the fast tick reader, the general decoder, then the tick lists, the
// depth book and the chart bars of whatever the frame holds.
#include "app/connections/fast_tick_decoder.h"
#include "app/connections/feed_dispatcher.h"
#include "app/connections/quote_lookup.h"
#include "app/connections/symbol_quote.h"
#include "app/research/chart_bars.h"
#include "fuzz/fuzz_support.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>

namespace {

// Every symbol is known, with a band, so the tick reader goes all the way through.
class AnyQuote final : public app::connections::QuoteLookup {
public:
    app::connections::SymbolMasterInfo symbolInfo(const QString&, const QString&) const override {
        return {QStringLiteral("Name"), QString(), QStringLiteral("A"), QStringLiteral("S")};
    }
    app::connections::PriceBandInfo priceBand(const QString&, const QString&) const override {
        return {QStringLiteral("110.00"), QStringLiteral("90.00")};
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace app::connections;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)decodeTickFrame(QStringView(text));
    (void)FeedDispatcher::looksLikeMessage(text);
    static const AnyQuote lookup;
    for (ServerKind server : {ServerKind::Feed, ServerKind::Message, ServerKind::Chart}) {
        const auto frame = FeedDispatcher::decodeFrame(text, server);
        if (!frame || frame->preParsed)
            continue;
        const QJsonValue d = frame->object.value(QStringLiteral("d"));
        fuzzing::tryRead([&] { return parseFeedDataList(d.toArray(), &lookup); });
        fuzzing::tryRead([&] { return parseDepthBook(d.toArray()); });
        if (!d.toArray().isEmpty())
            fuzzing::tryRead(
                [&] { return parseQuoteTick(d.toArray().first().toArray(), &lookup); });
        fuzzing::tryRead([&] { return app::research::parseChartBars(frame->object); });
        (void)isKindAcceptedFrom(frame->kind, server);
    }
    return 0;
}
