#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace sandbox {

// One account report as the back office would print it: a title, a few heading lines and a
// table.
struct ReportDocument {
    QString title;
    QStringList headingLines;
    QStringList columns;
    QList<QStringList> rows;
};

// Lays the report out on A4 pages and answers the PDF file's bytes (empty on failure). Needs a
// QGuiApplication for the fonts.
QByteArray renderReportPdf(const ReportDocument& report);

} // namespace sandbox
