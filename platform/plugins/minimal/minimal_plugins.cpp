/*
 * Does the desktop side of three small plugins: opening the folder of a shared file, counting the
 * pages of a PDF held in memory, and switching a window's background between translucent and
 * coloured.
 */
#include "platform/plugins/minimal/minimal_plugins.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPdfDocument>
#include <QUrl>
#include <QWidget>

namespace platform {

bool DesktopShare::shareFiles(const QStringList& paths, const QString&) {
    // There is no share sheet on this desktop: show the folder that holds the first file.
    for (const QString& p : paths) {
        const QFileInfo fi(p);
        // Missing paths are skipped, so if the first is gone the second one's folder opens.
        if (fi.exists())
            return QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absolutePath()));
    }
    return false;
}

int QtPdfViewer::pageCount(const QByteArray& document) const {
    // Declared before the document that reads from it, so it is destroyed after it.
    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    if (pdf.status() != QPdfDocument::Status::Ready)
        return -1;
    return pdf.pageCount();
}

bool WindowTranslucency::setEffect(const QString& effect, quint32 argb) {
    auto* w = qobject_cast<QWidget*>(m_window);
    if (!w)
        return false;
    QWidget* top = w->window();
    // Any other effect name clears the translucency and applies argb, and is still stored as the
    // current effect.
    const bool translucent = effect == QLatin1String("transparent");
    top->setAttribute(Qt::WA_TranslucentBackground, translucent);
    if (!translucent) {
        QPalette p = top->palette();
        p.setColor(QPalette::Window, QColor::fromRgba(argb));
        top->setPalette(p);
    }
    m_effect = effect;
    return true;
}

} // namespace platform
