#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QFontMetrics;

namespace sandbox {

// One account report as the back office would print it: a title, a few heading lines and a
// table. Amounts in `numericColumns` are right-aligned under their header.
struct ReportDocument {
    QString title;
    QStringList headingLines;
    QStringList columns;
    QList<QStringList> rows;
    QSet<int> numericColumns;
};

// The widths of the table's columns on a line `width` wide: each as wide as its widest text
// (header in `head`, cells in `body`) plus a gap; when they do not fit, the columns wider than
// an even share give up the excess in proportion and their texts wrap onto more lines, so no
// text runs into its neighbour. The widths add up to at most `width`.
QList<int> reportColumnWidths(const ReportDocument& report, int width, const QFontMetrics& head,
                              const QFontMetrics& body);

// Lays the report out on A4 pages and answers the PDF file's bytes (empty on failure). Needs a
// QGuiApplication for the fonts.
QByteArray renderReportPdf(const ReportDocument& report);

// An amount as printed in a report: grouped thousands and two decimals ("1,648.50").
QString reportAmount(double value);

} // namespace sandbox
