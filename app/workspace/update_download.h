#pragma once

#include "app/workspace/desktop_update.h"

#include <QSslConfiguration>

class QNetworkAccessManager;

namespace app::workspace {

// Downloads an update package over https only (a redirect may not leave https) with a client of
// its own and a 10-minute limit, writing it to `file`; a failed or refused transfer leaves no
// file behind.
QCoro::Task<DesktopUpdateDeps::Download>
downloadUpdatePackage(QNetworkAccessManager& network, QSslConfiguration ssl, QUrl url, QString file,
                      std::function<void(qint64, qint64)> progress);

} // namespace app::workspace
