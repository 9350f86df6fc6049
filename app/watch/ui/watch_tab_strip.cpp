/*
 * Paints a row of equal segments and turns clicks and arrow keys into a tab choice. User input
 * goes through choose(), which moves the selection and emits tabSelected; outside callers use
 * setSelectedIndex(), which emits nothing. m_selected changes at once, while m_slide drives
 * m_indicator, a fractional segment position read in paintEvent(), towards it.
 */
#include "app/watch/ui/watch_tab_strip.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace app::watch {

namespace {
constexpr int kPad = 3;    // box padding around the segments
constexpr int kExtra = 20; // segment width beyond its widest label
constexpr int kHeight = 28;
} // namespace

const QStringList& WatchTabStrip::tabLabels() {
    static const QStringList labels{QStringLiteral("Favourite"), QStringLiteral("Shariah"),
                                    QStringLiteral("Index"),     QStringLiteral("Sector"),
                                    QStringLiteral("Future"),    QStringLiteral("ETF"),
                                    QStringLiteral("BNB"),       QStringLiteral("Capwatch")};
    return labels;
}

WatchTabStrip::WatchTabStrip(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("watchTabs"));
    setAccessibleName(QStringLiteral("Market Watch tabs"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_slide.setDuration(kSlideMs);
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.645, 0.045), QPointF(0.355, 1.0), QPointF(1.0, 1.0));
    m_slide.setEasingCurve(curve);
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_indicator = v.toDouble();
        update();
    });
}

// Measures in bold because the chosen label is drawn bold, and takes the widest label so that
// segments keep their width when the choice moves. A widest label of 60 px gives segments of 80 px
// and a strip of 8 * 80 + 6 = 646 px.
int WatchTabStrip::segmentWidth() const {
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    int widest = 0;
    for (const QString& label : tabLabels())
        widest = qMax(widest, fm.horizontalAdvance(label));
    return widest + kExtra;
}

QRect WatchTabStrip::segmentRect(int index) const {
    const int w = segmentWidth();
    return QRect(kPad + index * w, kPad, w, height() - 2 * kPad);
}

QSize WatchTabStrip::sizeHint() const {
    return QSize(int(tabLabels().size()) * segmentWidth() + 2 * kPad,
                 qMax(kHeight, fontMetrics().height() + 12));
}

void WatchTabStrip::setSelectedIndex(int index) {
    if (index < 0 || index >= tabLabels().size() || index == m_selected)
        return;
    m_selected = index;
    m_slide.stop();
    // Starts from where the indicator is now, so a choice made during a slide does not jump: at
    // 1.5 on the way to 3, choosing 1 runs from 1.5 to 1.
    m_slide.setStartValue(m_indicator);
    m_slide.setEndValue(double(index));
    m_slide.start();
    update();
}

// Emits even for the tab already selected. The selection is set first, so a slot that reads
// selectedIndex() gets the new tab.
void WatchTabStrip::choose(int index) {
    if (index < 0 || index >= tabLabels().size())
        return;
    setSelectedIndex(index);
    Q_EMIT tabSelected(index);
}

void WatchTabStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(box, pal.color(QPalette::Base));
    p.setPen(QPen(pal.color(QPalette::Mid), 1));
    p.drawPath(box);

    const int w = segmentWidth();
    const QRectF indicator(kPad + m_indicator * w, kPad, w, height() - 2 * kPad);
    QPainterPath ind;
    ind.addRoundedRect(indicator, 6, 6);
    p.fillPath(ind, pal.color(QPalette::Highlight));

    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < tabLabels().size(); ++i) {
        // Follows m_selected, not the indicator, so the new label turns white and bold before the
        // slide reaches it.
        const bool on = i == m_selected;
        p.setFont(on ? bold : font());
        p.setPen(on ? QColor(Qt::white) : pal.color(QPalette::PlaceholderText));
        p.drawText(segmentRect(i), Qt::AlignCenter, tabLabels()[i]);
    }
    if (hasFocus()) {
        p.setPen(QPen(pal.color(QPalette::Highlight), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(segmentRect(m_selected)).adjusted(1, 1, -1, -1), 6, 6);
    }
}

void WatchTabStrip::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    // The cast truncates towards zero, so x = 1 in the left padding would count as tab 0 without
    // the check below. The right padding gives 8, which choose() rejects.
    const int i = int((e->position().x() - kPad) / segmentWidth());
    if (e->position().x() >= kPad)
        choose(i);
}

void WatchTabStrip::keyPressEvent(QKeyEvent* e) {
    // At the first or last tab the arrow key is still consumed; there is no wrap-around.
    if (e->key() == Qt::Key_Left) {
        if (m_selected > 0)
            choose(m_selected - 1);
        return;
    }
    if (e->key() == Qt::Key_Right) {
        if (m_selected + 1 < tabLabels().size())
            choose(m_selected + 1);
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace app::watch
