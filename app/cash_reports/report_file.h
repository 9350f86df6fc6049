#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace app::cash_reports {

// A file name from the back office reduced to a safe base name: no folders, no "..", no
// separators or control characters, no leading dots; "report.pdf" when nothing is left.
QString safeReportFileName(const QString& serverName);

// A path inside `folder` for the name that replaces no existing file: "name.pdf", then
// "name (1).pdf", "name (2).pdf", ...
QString uniqueReportPath(const QString& folder, const QString& safeName);

// Decodes the base64 content and writes it as a new file inside `folder`. Gives the path
// written, or none (with the reason) when the content is not base64 or the file cannot be
// created. An existing file is never replaced.
std::optional<QString> saveReportFile(const QString& folder, const QString& serverName,
                                      const QString& base64Content, QString* error = nullptr);

} // namespace app::cash_reports
