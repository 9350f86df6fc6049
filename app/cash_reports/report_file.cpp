#include "app/cash_reports/report_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace app::cash_reports {

QString safeReportFileName(const QString& serverName) {
    // Only the last path piece counts, whatever separator the server used.
    QString name = serverName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    QString clean;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c == QLatin1Char(':') ||
            QStringLiteral("<>\"|?*").contains(c))
            continue;
        clean.append(c);
    }
    clean = clean.trimmed();
    while (clean.startsWith(QLatin1Char('.')))
        clean.remove(0, 1);
    if (clean.isEmpty())
        return QStringLiteral("report.pdf");
    return clean;
}

QString uniqueReportPath(const QString& folder, const QString& safeName) {
    const QDir dir(folder);
    const QFileInfo info(safeName);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate = dir.filePath(safeName);
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = dir.filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
    return candidate;
}

std::optional<QString> saveReportFile(const QString& folder, const QString& serverName,
                                      const QString& base64Content, QString* error) {
    const auto decoded = QByteArray::fromBase64Encoding(base64Content.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        if (error)
            *error = QStringLiteral("The report file is damaged");
        return std::nullopt;
    }
    const QString safe = safeReportFileName(serverName);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = uniqueReportPath(folder, safe);
        QFile f(path);
        // NewOnly: a file that appeared meanwhile is not replaced; try the next name.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(path))
                continue;
            if (error)
                *error = f.errorString();
            return std::nullopt;
        }
        if (f.write(*decoded) != (*decoded).size()) {
            if (error)
                *error = f.errorString();
            f.remove();
            return std::nullopt;
        }
        return path;
    }
    if (error)
        *error = QStringLiteral("No free file name");
    return std::nullopt;
}

} // namespace app::cash_reports
