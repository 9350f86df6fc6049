#pragma once

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QtTest>

namespace testing {

// Drags the header cell shown at `fromVisual` with the pointer and lets it go `intoCell` pixels
// into the cell shown at `ontoVisual`.
inline void dragHeaderCell(QHeaderView& header, int fromVisual, int ontoVisual, int intoCell) {
    QWidget* strip = header.viewport();
    const int y = header.height() / 2;
    const QPoint grab(header.sectionViewportPosition(header.logicalIndex(fromVisual)) + 10, y);
    const QPoint drop(header.sectionViewportPosition(header.logicalIndex(ontoVisual)) + intoCell,
                      y);
    QTest::mousePress(strip, Qt::LeftButton, {}, grab);
    const int step = drop.x() >= grab.x() ? 10 : -10;
    for (int x = grab.x(); step > 0 ? x <= drop.x() : x >= drop.x(); x += step) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), strip->mapToGlobal(QPointF(x, y)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &move);
    }
    QTest::mouseRelease(strip, Qt::LeftButton, {}, drop);
}

} // namespace testing
