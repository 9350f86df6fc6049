#include "app/cash_reports/report_viewing.h"

#include "app/cash_reports/report_file.h"
#include "engine/api/plugins/simple_plugins.h"

#include <QDir>
#include <cmath>

namespace app::cash_reports {

double clampPdfZoom(double zoom) {
    // Steps of 0.15 gather rounding error: keep two decimals so that four steps give 1.6.
    return std::clamp(std::round(zoom * 100.0) / 100.0, kMinPdfZoom, kMaxPdfZoom);
}

QString pdfZoomText(double zoom) {
    return QString::number(qRound(zoom * 100.0)) + QLatin1Char('%');
}

QString savedToText(const QString& path) {
    return QStringLiteral("Saved to ") + QDir::toNativeSeparators(path);
}

ReportFileOutcome saveReportToDownloads(const QString& downloads, const QString& documents,
                                        const QString& fileName, const QString& base64) {
    const QString folder = !downloads.isEmpty() ? downloads : documents;
    if (folder.isEmpty())
        return {std::nullopt, QStringLiteral("Unable to get application documents directory")};
    // A known folder the desktop names but has not made yet is made now.
    QDir().mkpath(folder);
    QString error;
    const auto path = saveReportFile(folder, fileName, base64, &error);
    return {path, path ? QString() : error};
}

ReportFileOutcome saveAndShareReportFile(const QString& documents, const QString& fileName,
                                         const QString& base64, engine::SharePlugin* share) {
    if (fileName.trimmed().isEmpty())
        return {std::nullopt, QStringLiteral("The report has no file name")};
    if (documents.isEmpty())
        return {std::nullopt, QStringLiteral("Unable to get application documents directory")};
    QString error;
    const auto path = saveReportFile(documents, fileName, base64, &error);
    if (!path)
        return {std::nullopt, error};
    if (!share || !share->shareFiles({*path}, fileName))
        return {std::nullopt, QStringLiteral("The file could not be shared")};
    return {path, QString()};
}

} // namespace app::cash_reports
