#include "sandbox/api_server.h"
#include "sandbox/sandbox_context.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

namespace sandbox {

namespace {

// The page the analytics-info address leads to: a small page on this sandbox.
const char* const kAnalyticsPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Sandbox Analytics</title>
<style>body{font-family:Inter,Arial,sans-serif;background:#0e131e;color:#e0e0e0;margin:32px}
h1{color:#f37922}td{padding:4px 12px}</style></head>
<body><h1>Sandbox Analytics</h1>
<p id="query"></p>
<table><tr><td>KSE100</td><td>Breadth</td><td>up</td></tr>
<tr><td>OGDC</td><td>Momentum</td><td>steady</td></tr></table>
<script>document.getElementById('query').textContent='Query: '+location.search;
console.log('analytics page ready');</script>
</body></html>
)";

// The KYC page defines the sign-in function the terminal calls once the page has loaded.
const char* const kKycPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Sandbox KYC</title></head>
<body><h1>Update KYC</h1><p id="who">not signed in</p>
<script>window.loginFromWebView=function(id,pass){
window.kycCalls=(window.kycCalls||[]).concat([[id,pass]]);
document.getElementById('who').textContent='signed in as '+id;
console.log('kyc sign-in for '+id);};</script>
</body></html>
)";

quint32 crc32Of(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}
void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// A zip archive with one stored file: the update package of the demo. It holds a text only; the
// terminal verifies it and shows its folder, it never runs anything from it.
QByteArray testPackage(const QString& version) {
    const QByteArray name = "README.txt";
    const QByteArray body =
        "Velmora sandbox update package " + version.toUtf8() + "\nThis package holds no program.\n";
    const quint32 crc = crc32Of(body);
    QByteArray zip;
    put32(zip, 0x04034b50);
    put16(zip, 20);
    put16(zip, 0);
    put16(zip, 0); // stored
    put16(zip, 0);
    put16(zip, 0x21);
    put32(zip, crc);
    put32(zip, quint32(body.size()));
    put32(zip, quint32(body.size()));
    put16(zip, quint16(name.size()));
    put16(zip, 0);
    zip += name;
    zip += body;
    const quint32 central = quint32(zip.size());
    put32(zip, 0x02014b50);
    put16(zip, 20);
    put16(zip, 20);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, 0x21);
    put32(zip, crc);
    put32(zip, quint32(body.size()));
    put32(zip, quint32(body.size()));
    put16(zip, quint16(name.size()));
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, 0);
    put32(zip, 0);
    put32(zip, 0);
    zip += name;
    const quint32 centralSize = quint32(zip.size()) - central;
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, 1);
    put16(zip, 1);
    put32(zip, centralSize);
    put32(zip, central);
    put16(zip, 0);
    return zip;
}

} // namespace

void registerStoreLookup(ApiServer& api, const SandboxContext& ctx) {
    // The app store's lookup stands in for the store: the listing of the offered version is its
    // package; without an offer the store knows no such program.
    QJsonObject lookup{{QStringLiteral("resultCount"), 0},
                       {QStringLiteral("results"), QJsonArray()}};
    if (!ctx.offerUpdate.isEmpty()) {
        const QString package = ctx.httpOrigin + QStringLiteral("/downloads/velmora-update-") +
                                ctx.offerUpdate + QStringLiteral(".zip");
        lookup = QJsonObject{{QStringLiteral("resultCount"), 1},
                             {QStringLiteral("results"),
                              QJsonArray{QJsonObject{{QStringLiteral("trackViewUrl"), package}}}}};
    }
    api.addDocument(QStringLiteral("/lookup"), "application/json",
                    QJsonDocument(lookup).toJson(QJsonDocument::Compact));
}

void registerWebRoutes(ApiServer& api, SandboxContext& ctx) {
    api.addDocument(QStringLiteral("/pages/analytics"), "text/html; charset=utf-8",
                    QByteArray(kAnalyticsPage));
    api.addDocument(QStringLiteral("/pages/kyc"), "text/html; charset=utf-8", QByteArray(kKycPage));

    QString packagePath;
    if (!ctx.offerUpdate.isEmpty()) {
        packagePath =
            QStringLiteral("/downloads/velmora-update-") + ctx.offerUpdate + QStringLiteral(".zip");
        api.addDocument(packagePath, "application/zip", testPackage(ctx.offerUpdate));
    }
    // The installed version unless a newer one is offered; then the package's address in
    // "data.updated_version", as the firm's server sends it (no digest).
    api.addPublic(QStringLiteral("GET"), QStringLiteral("/common/app-version"),
                  [&ctx, packagePath](const ApiRequest&) {
                      if (ctx.offerUpdate.isEmpty())
                          return okReply({{QStringLiteral("version"), QStringLiteral("1.0.15")},
                                          {QStringLiteral("data"), QString()}});
                      return okReply({{QStringLiteral("version"), ctx.offerUpdate},
                                      {QStringLiteral("data"),
                                       QJsonObject{{QStringLiteral("updated_version"),
                                                    QString(ctx.httpOrigin + packagePath)}}}});
                  });

    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/third-party/analytics-info"),
        [&ctx](const ApiRequest& req) {
            // The page stays on this machine; the query is passed on to it. The heat map moves
            // on from it to the treemap at "/map" of the same origin.
            QString url = ctx.httpOrigin + QStringLiteral("/pages/analytics?from=app");
            for (const auto& item : req.query.queryItems(QUrl::FullyEncoded))
                url += QLatin1Char('&') + item.first + QLatin1Char('=') + item.second;
            return okReply({{QStringLiteral("url"), url}, {QStringLiteral("errorCode"), 0}});
        });

    api.addPublic(
        QStringLiteral("GET"), QStringLiteral("/brokerage/info"), [](const ApiRequest& req) {
            const QString mode = req.queryValue(QStringLiteral("mode"));
            if (mode == QLatin1String("1"))
                return okReply(
                    {{QStringLiteral("info"),
                      QStringLiteral("Orvex Securities is a member of the Pakistan Stock Exchange "
                                     "offering equity and futures trading, research and custody "
                                     "services to retail and institutional clients.")}});
            if (mode == QLatin1String("2"))
                return okReply(
                    {{QStringLiteral("info"),
                      QStringLiteral("+92 21 111 000 111|support@orvex.example|"
                                     "https://www.orvex.example|Office 12, Stock Exchange "
                                     "Building, Karachi")}});
            return failReply(QStringLiteral("mode must be 1 or 2"), 400, 400);
        });
}

} // namespace sandbox
