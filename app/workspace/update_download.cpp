/*
 * Fetches a package in one coroutine and turns every outcome into a Download: ok with the HTTP
 * status, or a failure kind. The address is checked for https before the request and again after
 * redirects. The body is held in memory until the transfer ends, then written in one go.
 */
#include "app/workspace/update_download.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <qcoro/qcoronetworkreply.h>

namespace app::workspace {

namespace {
constexpr int kDownloadLimitMs = 10 * 60 * 1000;

UpdateFailure failureOf(QNetworkReply::NetworkError e) {
    switch (e) {
    case QNetworkReply::TimeoutError:
    // Qt reports an expired transfer timeout as a cancelled operation, so it counts as a timeout.
    case QNetworkReply::OperationCanceledError:
        return UpdateFailure::timeout;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
        return UpdateFailure::connection;
    default:
        return UpdateFailure::otherHttp;
    }
}
} // namespace

QCoro::Task<DesktopUpdateDeps::Download>
downloadUpdatePackage(QNetworkAccessManager& network, QSslConfiguration ssl, QUrl url, QString file,
                      std::function<void(qint64, qint64)> progress) {
    DesktopUpdateDeps::Download out;
    if (url.scheme() != QLatin1String("https")) {
        out.failure = UpdateFailure::connection;
        co_return out;
    }
    QNetworkRequest request(url);
    request.setSslConfiguration(ssl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kDownloadLimitMs);
    // The reply can be destroyed while the coroutine is suspended; the QPointer then reads null,
    // which is checked after the wait.
    QPointer<QNetworkReply> reply = network.get(request);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [progress](qint64 r, qint64 t) {
                         if (progress)
                             progress(r, t);
                     });
    QNetworkReply* raw = reply.data();
    co_await raw;
    if (!reply) {
        out.failure = UpdateFailure::otherHttp;
        co_return out;
    }
    // Deletion waits for the event loop, so the reply stays readable below as long as no further
    // co_await is added.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->url().scheme() != QLatin1String("https")) {
        out.failure = UpdateFailure::connection;
        co_return out;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // A 404 gives badStatus with 404; a refused connection has no status, reads as 0 and
        // becomes connection.
        if (status >= 400) {
            out.failure = UpdateFailure::badStatus;
            out.status = status;
        } else {
            out.failure = failureOf(reply->error());
        }
        co_return out;
    }
    // QSaveFile writes to a temporary file and renames it on commit, so a half-written package
    // never appears under the final name.
    QSaveFile save(file);
    if (!save.open(QIODevice::WriteOnly) || save.write(reply->readAll()) < 0 || !save.commit()) {
        QFile::remove(file);
        out.failure = UpdateFailure::otherHttp;
        co_return out;
    }
    out.ok = true;
    out.status = status;
    co_return out;
}

} // namespace app::workspace
