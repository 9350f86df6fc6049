#include "app/research/analytics_download.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <qcoro/qcoronetworkreply.h>

namespace app::research {

namespace {
constexpr qsizetype kErrorPageLimit = 1000;
} // namespace

QString analyticsDownloadFileName(const QString& suggested) {
    const QString name = suggested.isEmpty() ? QStringLiteral("downloaded_file") : suggested;
    return name.section(QLatin1Char('?'), 0, 0);
}

QString analyticsReplyVerdict(const QByteArray& bytes) {
    if (bytes.size() > kErrorPageLimit)
        return {};
    if (bytes.size() < kErrorPageLimit) {
        // One character a byte, as the page would read it.
        const QString text = QString::fromLatin1(bytes);
        for (const char* marker : {"<!DOCTYPE html>", "<html>", "login", "error"})
            if (text.contains(QLatin1String(marker)))
                return QStringLiteral("Authentication required. Please try again.");
    }
    return QStringLiteral("File too small - may be an error page");
}

QCoro::Task<AnalyticsDownloadPorts::Reply> getDownload(QNetworkAccessManager& network,
                                                       QSslConfiguration ssl, QUrl url,
                                                       AnalyticsDownloadPorts::Headers headers) {
    QNetworkRequest request(url);
    request.setSslConfiguration(ssl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QPointer<QNetworkReply> reply = network.get(request);
    QNetworkReply* raw = reply.data();
    co_await raw;
    AnalyticsDownloadPorts::Reply out;
    if (!reply)
        co_return out;
    reply->deleteLater();
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.ok = out.status > 0 && out.status < 500;
    if (out.ok)
        out.bytes = reply->readAll();
    co_return out;
}

QCoro::Task<> analyticsWebViewDownload(AnalyticsDownloadPorts ports, QUrl address,
                                       QString suggested, QString cookieText, QString pageUrl) {
    const std::optional<QString> folder = ports.downloadFolder();
    if (!folder || !QDir().mkpath(*folder)) {
        ports.showPlainToast(QStringLiteral("Cannot access download directory"));
        co_return;
    }
    const QString name = analyticsDownloadFileName(suggested);
    const QString path = QDir(*folder).filePath(name);
    ports.showPlainToast(QStringLiteral("Downloading ") + name + QStringLiteral("..."));
    const AnalyticsDownloadPorts::Headers headers{
        {"User-Agent", "Mozilla/5.0 (Linux; Android 13) AppleWebKit/537.36"},
        {"Accept", "*/*"},
        {"Cookie", cookieText.toUtf8()},
        {"Referer", pageUrl.toUtf8()}};
    auto task = ports.get(address, headers);
    const AnalyticsDownloadPorts::Reply reply = co_await std::move(task);
    if (!reply.ok) {
        if (reply.status == 401 || reply.status == 403)
            ports.showPlainToast(QStringLiteral("Authentication failed. Please login again."));
        co_return;
    }
    const QString verdict = analyticsReplyVerdict(reply.bytes);
    if (!verdict.isEmpty()) {
        ports.showPlainToast(verdict);
        co_return;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(reply.bytes) < 0 || !out.commit())
        co_return;
    QFile back(path);
    if (!back.open(QIODevice::ReadOnly))
        co_return;
    const QByteArray written = back.readAll();
    if (written.size() > 4)
        ports.showPlainToast(written.startsWith("%PDF")
                                 ? QStringLiteral("Download completed: ") + name
                                 : QStringLiteral("Downloaded file is corrupted"));
}

} // namespace app::research
