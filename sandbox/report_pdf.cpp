/*
 * Turns a ReportDocument into PDF bytes held in memory. The column widths are worked out once from
 * the measured texts, and the same widths then serve to measure each row's height and to draw it.
 * Drawing moves a single y position down the page; when the next row would pass the bottom, a new
 * page starts and the column headers are repeated. Measuring and drawing must use the same fonts,
 * gap and wrap flags, or texts would be clipped or overlap.
 */
#include "sandbox/report_pdf.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <numeric>

namespace sandbox {

namespace {

constexpr int kCellGap = 8; // between two columns' texts
constexpr int kSlack = 3;   // the printer's layout may round a text a little wider
constexpr int kRowPadding = 4;
constexpr int kTextFlags = Qt::AlignVCenter | Qt::TextWordWrap;

int cellFlags(const ReportDocument& report, int column) {
    return kTextFlags | (report.numericColumns.contains(column) ? Qt::AlignRight : Qt::AlignLeft);
}

// The height a row of these texts takes at these widths (its tallest wrapped cell).
int rowHeight(const QStringList& cells, const QList<int>& widths, const QFontMetrics& fm) {
    // Starting from one line of text gives a row with blank cells, or none, a normal height.
    int h = fm.height();
    // The wrap width is the column less the gap, as in drawRow, so the lines counted here are the
    // lines drawn there. The height of 100000 only leaves room to wrap into.
    for (int c = 0; c < cells.size() && c < widths.size(); ++c)
        h = std::max(h, fm.boundingRect(QRect(0, 0, std::max(1, widths[c] - kCellGap), 100000),
                                        kTextFlags, cells[c])
                            .height());
    return h + kRowPadding;
}

} // namespace

// The locale is fixed, so the output does not follow the machine's settings: -1234.5 gives
// "-1,234.50" everywhere.
QString reportAmount(double value) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value, 'f', 2);
}

QList<int> reportColumnWidths(const ReportDocument& report, int width, const QFontMetrics& head,
                              const QFontMetrics& body) {
    // At least 1, so that the division by n below and the fallback index n - 1 hold for a report
    // without columns.
    const int n = int(std::max<qsizetype>(1, report.columns.size()));
    QList<int> widths(n, 0);
    for (int c = 0; c < report.columns.size(); ++c)
        widths[c] = head.horizontalAdvance(report.columns[c]);
    // Rows may be shorter or longer than the header; cells past the last column are neither
    // measured nor drawn.
    for (const QStringList& row : report.rows)
        for (int c = 0; c < row.size() && c < n; ++c)
            widths[c] = std::max(widths[c], body.horizontalAdvance(row[c]));
    for (int& w : widths)
        w += kCellGap + kSlack;
    const int total = std::accumulate(widths.cbegin(), widths.cend(), 0);
    if (total <= width) {
        // The room left goes to the widest text column (the narration), so the amounts stay
        // together at the right.
        int widest = -1;
        for (int c = 0; c < n; ++c)
            if (!report.numericColumns.contains(c) && (widest < 0 || widths[c] > widths[widest]))
                widest = c;
        // Widths 100, 200 and 80 on a line of 500 leave 120, so the middle text column becomes
        // 320. If all columns are numeric, the last one takes the room.
        widths[widest < 0 ? n - 1 : widest] += width - total;
        return widths;
    }
    // Too wide: the text columns above an even share shrink in proportion to their excess and
    // wrap; amounts keep their width, so a figure is never broken over two lines.
    const int share = width / n;
    const auto shrinks = [&](int c) {
        return widths[c] > share && !report.numericColumns.contains(c);
    };
    // fixed sums the columns that keep their width, excess is what the shrinking ones have above
    // the share, and wide counts them.
    int fixed = 0, excess = 0, wide = 0;
    for (int c = 0; c < n; ++c) {
        if (shrinks(c)) {
            excess += widths[c] - share;
            ++wide;
        } else {
            fixed += widths[c];
        }
    }
    // Example: text columns of 60, 300 and 200 and an amount of 80 on a line of 400. The share is
    // 100, fixed is 140, excess is 300 and room is 400 - 140 - 200 = 60. The wide ones become 100
    // + 200 * 60 / 300 = 140 and 100 + 100 * 60 / 300 = 120, which fills the line exactly.
    // Fractions are cut off, so rounding cannot push the sum over.
    const int room = std::max(0, width - fixed - wide * share); // above the share, to share out
    QList<int> out = widths;
    for (int c = 0; c < n; ++c)
        if (shrinks(c))
            out[c] = share + (excess == 0 ? 0 : int(double(widths[c] - share) * room / excess));
    return out;
}

QByteArray renderReportPdf(const ReportDocument& report) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    {
        // The inner block ends the life of painter and writer before bytes is returned.
        QPdfWriter writer(&buffer);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("velmora-sandbox"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        // At 96 units per inch, the 180 mm between the margins come to about 680 units. Page size,
        // margins and resolution are set before painting begins, since the page rectangle and the
        // font metrics depend on them.
        writer.setResolution(96);
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        const QRect page = painter.viewport();
        QFont titleFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
        QFont bodyFont(QStringLiteral("DejaVu Sans"), 8);
        QFont headFont = bodyFont;
        headFont.setBold(true);
        // Metrics are taken for the writer, not the screen, so that measured widths agree with
        // what is drawn.
        const QFontMetrics bodyMetrics(bodyFont, &writer);
        const QFontMetrics headMetrics(headFont, &writer);
        const int lineHeight = bodyMetrics.height() + kRowPadding;
        const QList<int> widths =
            reportColumnWidths(report, page.width(), headMetrics, bodyMetrics);
        int y = 0;
        auto drawRow = [&](const QStringList& cells, const QFontMetrics& fm) {
            const int h = rowHeight(cells, widths, fm);
            int x = 0;
            for (int c = 0; c < cells.size() && c < widths.size(); ++c) {
                painter.drawText(QRect(x, y, widths[c] - kCellGap, h), cellFlags(report, c),
                                 cells[c]);
                x += widths[c];
            }
            y += h;
        };
        // Leaves the painter in the body font, which the rows that follow rely on.
        auto header = [&]() {
            painter.setFont(headFont);
            drawRow(report.columns, headMetrics);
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
            painter.drawText(QRect(0, y, page.width(), lineHeight), Qt::AlignLeft,
                             QStringLiteral("No records in this period."));
        for (const QStringList& row : report.rows) {
            // The height is tested before drawing, so a row moves to the next page whole instead
            // of being split.
            if (y + rowHeight(row, widths, bodyMetrics) > page.height()) {
                writer.newPage();
                y = 0;
                header();
            }
            drawRow(row, bodyMetrics);
        }
        painter.end();
    }
    return bytes;
}

} // namespace sandbox
