#include "sandbox/report_pdf.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace sandbox {

QByteArray renderReportPdf(const ReportDocument& report) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("velmora-sandbox"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setResolution(96);
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        const QRect page = painter.viewport();
        QFont titleFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
        QFont bodyFont(QStringLiteral("DejaVu Sans"), 8);
        QFont headFont = bodyFont;
        headFont.setBold(true);
        const int lineHeight = QFontMetrics(bodyFont, &writer).height() + 4;
        const int columns = std::max<qsizetype>(1, report.columns.size());
        const int columnWidth = page.width() / columns;
        int y = 0;
        auto drawRow = [&](const QStringList& cells) {
            for (int c = 0; c < cells.size() && c < columns; ++c)
                painter.drawText(QRect(c * columnWidth, y, columnWidth - 4, lineHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, cells[c]);
            y += lineHeight;
        };
        auto header = [&]() {
            painter.setFont(headFont);
            drawRow(report.columns);
            painter.drawLine(0, y, page.width(), y);
            y += 2;
            painter.setFont(bodyFont);
        };
        painter.setFont(titleFont);
        painter.drawText(QRect(0, y, page.width(), lineHeight * 2), Qt::AlignLeft, report.title);
        y += lineHeight * 2;
        painter.setFont(bodyFont);
        for (const QString& line : report.headingLines) {
            painter.drawText(QRect(0, y, page.width(), lineHeight), Qt::AlignLeft, line);
            y += lineHeight;
        }
        y += lineHeight;
        header();
        if (report.rows.isEmpty())
            drawRow({QStringLiteral("No records in this period.")});
        for (const QStringList& row : report.rows) {
            if (y + lineHeight > page.height()) {
                writer.newPage();
                y = 0;
                header();
            }
            drawRow(row);
        }
        painter.end();
    }
    return bytes;
}

} // namespace sandbox
