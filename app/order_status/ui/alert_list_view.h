#pragma once

#include "app/order_status/ui/kept_text.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QCache>
#include <QHash>
#include <QVector>

class QLabel;

namespace app::order_status::ui {

// The "Market Alerts" list: the alerts newest first, each row a bar in the alert's colour whose
// height follows the length of the message and time, the message in that colour, and under it on
// the right the date and time to the second; a line under every row but the oldest.
//
// The rows are painted, not widgets. A row's place is kept as its distance from the bottom of the
// list, which a new alert on top does not change, so an alert measures its own row only and the
// rows it moves down are copied on screen: what is painted is the new row's strip. A new width
// measures every row again. Sizes and pixels are those of the same row made of labels in a
// layout: one such row, never shown, measures each row.
class AlertListView final : public QAbstractScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AlertListView)
public:
    explicit AlertListView(QWidget* parent = nullptr);
    ~AlertListView() override;

    void addOnTop(const QString& time, const QString& message, const QColor& colour);
    void clear();
    qsizetype count() const { return m_rows.size(); }
    // Rows are counted from the top: 0 is the newest.
    QString message(qsizetype row) const;
    QString shownTime(qsizetype row) const;
    int barHeight(qsizetype row) const;
    // The row (without its line) in the viewport, at the viewport's width.
    QRect rowRect(qsizetype row);
    // The top row at viewport height `y`, or -1 past the rows.
    qsizetype rowAt(int y);
    // How many times a row was measured since the view was made.
    int rowsMeasured() const { return m_measured; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class AlertListAccessible;
    struct Row {
        QString time;
        QString message;
        QColor colour;
        int bar = 0;
        // At the laid-out width: the row's height and its texts' places inside it.
        int height = 0;
        QRect messageRect;
        QRect timeRect;
    };
    struct RowTexts {
        KeptText message;
        KeptText time;
    };

    qsizetype alertOf(qsizetype row) const { return m_rows.size() - 1 - row; }
    // The row's height with the line under it.
    int spanOf(qsizetype alert) const;
    // The top of an alert's row in the list, margin included.
    int topOf(qsizetype alert) const;
    void measure(Row& row, int width);
    // Measures the rows not yet measured at the viewport's width (every row after a new width).
    // Gives whether earlier rows were measured again.
    bool layOut();
    void updateScrollRange();
    void paintRow(QPainter& p, qsizetype alert, int top, int width, const QPalette& palette);
    QAccessibleInterface* rowInterface(qsizetype alert) const;
    void dropRowInterfaces();

    // Alerts oldest first; m_ends[i] is the height of rows 0..i with their lines.
    QVector<Row> m_rows;
    QVector<int> m_ends;
    int m_laidWidth = -1;
    qsizetype m_laidRows = 0;
    int m_measured = 0;
    // Texts of recently painted rows, by alert.
    mutable QCache<qsizetype, RowTexts> m_texts{512};
    QWidget* m_measureRow;
    QLabel* m_measureMessage;
    QLabel* m_measureTime;
    mutable QHash<qsizetype, QAccessible::Id> m_rowIds;
};

} // namespace app::order_status::ui
