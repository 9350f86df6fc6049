#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace app::research {

// The name a download is saved under: the suggested name up to its first "?", or
// "downloaded_file" when the page suggests none.
QString analyticsDownloadFileName(const QString& suggested);

// What a reply of `bytes` means: below 1000 bytes an error page ("Authentication required. Please
// try again." when it holds "<!DOCTYPE html>", "<html>", "login" or "error"), else "File too small
// - may be an error page"; above 1000 bytes, an empty text: the bytes are to be written.
QString analyticsReplyVerdict(const QByteArray& bytes);

// The analytics page's download: its own GET of the address with the page's cookies, the checks
// above and a PDF check of the written file. Every outcome is one notice.
struct AnalyticsDownloadPorts {
    struct Reply {
        bool ok = false; // a status below 500 is a reply
        int status = 0;
        QByteArray bytes;
    };
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    std::function<QCoro::Task<Reply>(QUrl url, Headers headers)> get;
    // The download folder of the application, or none.
    std::function<std::optional<QString>()> downloadFolder;
    std::function<void(const QString&)> showPlainToast;
};
// The GET of a download with a client of its own (not the API's): every status below 500 is a
// reply; a redirect may not leave https.
QCoro::Task<AnalyticsDownloadPorts::Reply> getDownload(QNetworkAccessManager& network,
                                                       QSslConfiguration ssl, QUrl url,
                                                       AnalyticsDownloadPorts::Headers headers);

QCoro::Task<> analyticsWebViewDownload(AnalyticsDownloadPorts ports, QUrl address,
                                       QString suggested, QString cookieText, QString pageUrl);

} // namespace app::research
