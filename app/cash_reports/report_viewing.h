#pragma once

#include <QString>
#include <optional>

namespace engine {
class SharePlugin;
}

namespace app::cash_reports {

// The preview's zoom: 1.0 to 5.0 in steps of 0.15.
inline constexpr double kMinPdfZoom = 1.0;
inline constexpr double kMaxPdfZoom = 5.0;
inline constexpr double kPdfZoomStep = 0.15;
double clampPdfZoom(double zoom);
// "160%".
QString pdfZoomText(double zoom);

// Where a saved or shared report went, or why it did not.
struct ReportFileOutcome {
    std::optional<QString> path;
    QString error;
};

// Into the Downloads folder, else the Documents folder (an empty text is no folder; a named one
// that does not exist yet is made). The name is made safe and a file already there is never
// replaced: the copy becomes "name (1).pdf".
ReportFileOutcome saveReportToDownloads(const QString& downloads, const QString& documents,
                                        const QString& fileName, const QString& base64);
// Into the Documents folder, then handed to the desktop's share facility (which opens the
// folder). An empty file name is refused like a share the facility refuses.
ReportFileOutcome saveAndShareReportFile(const QString& documents, const QString& fileName,
                                         const QString& base64, engine::SharePlugin* share);

// "Saved to " and the path as the desktop writes it.
QString savedToText(const QString& path);

} // namespace app::cash_reports
