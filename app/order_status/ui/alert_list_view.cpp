#include "app/order_status/ui/alert_list_view.h"

#include "app/ui_kit/ui/common/paint_utils.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace app::order_status::ui {

namespace {

constexpr int kBarWidth = 4;
// The bar grows with the row's text: this much per character of the message and time.
constexpr double kBarPerCharacter = 0.4;
// The time is shown to the second ("yyyy-MM-dd hh:mm:ss").
constexpr int kShownTimeLength = 19;
// Around the rows.
constexpr int kMargin = 10;
// Inside a row: the texts start past the bar.
constexpr int kRowLeft = kBarWidth + 10;
constexpr int kRowTop = 6;
constexpr int kRowRight = 4;
constexpr int kRowBottom = 6;
constexpr int kRowSpacing = 2;
// A scroll bar step, as a scroll area's.
constexpr int kScrollStep = 20;
// How far past the slider's rectangle a slider change is painted again.
constexpr int kSliderEdge = 2;
constexpr int kSliderGrip = 8;

// A scroll bar that paints again only what a new range moves. A new alert raises the range:
// the slider shrinks, and once at its shortest and at the top no pixel changes. The style's
// scroll bar, painted whole, costs more than the alert's row.
class SteadyScrollBar final : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override {
        if (change == SliderRangeChange && m_painted) {
            const Look now = look();
            if (now == *m_painted)
                return;
            // Only the slider moved or shrank: the groove away from it is painted the same. The
            // style draws the slider's edge a pixel past its rectangle.
            if (now.atStart == m_painted->atStart && now.atEnd == m_painted->atEnd) {
                const QRegion moved = QRegion(now.slider).xored(m_painted->slider);
                QRegion strips;
                for (const QRect& r : moved)
                    strips +=
                        QRect(0, r.top() - kSliderEdge, width(), r.height() + 2 * kSliderEdge);
                // And the middle, where a style draws a grip.
                for (const QRect& r : {now.slider, m_painted->slider})
                    strips += QRect(0, r.center().y() - kSliderGrip, width(), 2 * kSliderGrip + 1);
                update(strips & rect());
                return;
            }
        }
        QScrollBar::sliderChange(change);
    }
    void paintEvent(QPaintEvent* e) override {
        m_painted = look();
        QScrollBar::paintEvent(e);
    }
    void changeEvent(QEvent* e) override {
        m_painted.reset(); // a new style, palette or state paints again
        QScrollBar::changeEvent(e);
    }

private:
    struct Look {
        QRect slider;
        bool atStart = false;
        bool atEnd = false;
        bool operator==(const Look&) const = default;
    };
    Look look() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                        this),
                value() == minimum(), value() == maximum()};
    }
    std::optional<Look> m_painted;
};

} // namespace

// One alert as an item of the list for assistive tools: the message as its name, the time as its
// description. It names its alert, not its place, so a new alert on top moves it down a place.
class AlertRowAccessible final : public QAccessibleInterface {
public:
    AlertRowAccessible(AlertListView* view, qsizetype alert)
        : m_view(view)
        , m_alert(alert) {}
    bool isValid() const override { return m_view && m_alert < m_view->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return m_view ? QAccessible::queryAccessibleInterface(m_view) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        const qsizetype row = m_view->count() - 1 - m_alert;
        if (t == QAccessible::Name)
            return m_view->message(row);
        if (t == QAccessible::Description)
            return m_view->shownTime(row);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect r = m_view->rowRect(m_view->count() - 1 - m_alert);
        return {m_view->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        if (isValid()) {
            const QRect r = m_view->rowRect(m_view->count() - 1 - m_alert);
            s.offscreen = !r.intersects(m_view->viewport()->rect());
            s.invisible = s.offscreen || !m_view->isVisible();
        }
        return s;
    }
    const AlertListView* view() const { return m_view; }
    qsizetype alert() const { return m_alert; }

private:
    QPointer<AlertListView> m_view;
    qsizetype m_alert;
};

// The list for assistive tools: its rows, newest first.
class AlertListAccessible final : public QAccessibleWidget {
public:
    explicit AlertListAccessible(AlertListView* view)
        : QAccessibleWidget(view, QAccessible::List) {}
    int childCount() const override { return int(view()->count()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= view()->count())
            return nullptr;
        return view()->rowInterface(view()->alertOf(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* row = dynamic_cast<const AlertRowAccessible*>(child);
        if (!row || row->view() != view() || !row->isValid())
            return -1;
        return int(view()->alertOf(row->alert()));
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        if (!view()->viewport()->rect().contains(at))
            return nullptr;
        const qsizetype row = view()->rowAt(at.y());
        return row < 0 ? nullptr : child(int(row));
    }

private:
    AlertListView* view() const { return static_cast<AlertListView*>(widget()); }
};

namespace {

QAccessibleInterface* alertListInterface(const QString& key, QObject* object) {
    if (key == QLatin1String(AlertListView::staticMetaObject.className()))
        if (auto* view = qobject_cast<AlertListView*>(object))
            return new AlertListAccessible(view);
    return nullptr;
}

} // namespace

AlertListView::AlertListView(QWidget* parent)
    : QAbstractScrollArea(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&alertListInterface);
        return true;
    }();
    Q_UNUSED(factoryInstalled)
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new SteadyScrollBar(Qt::Vertical, this));
    verticalScrollBar()->setSingleStep(kScrollStep);
    // Every paint fills what it paints; an opaque viewport lets a scroll copy its pixels.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);

    // The row as labels in a layout, never shown: it measures each row, so the painted rows
    // take exactly a label's sizes.
    m_measureRow = new QWidget(this);
    m_measureRow->setAttribute(Qt::WA_DontShowOnScreen);
    m_measureRow->hide();
    auto* column = new QVBoxLayout(m_measureRow);
    column->setSizeConstraint(QLayout::SetNoConstraint);
    column->setContentsMargins(kRowLeft, kRowTop, kRowRight, kRowBottom);
    column->setSpacing(kRowSpacing);
    m_measureMessage = new QLabel(m_measureRow);
    m_measureMessage->setWordWrap(true);
    m_measureMessage->setTextFormat(Qt::PlainText);
    column->addWidget(m_measureMessage);
    m_measureTime = new QLabel(m_measureRow);
    m_measureTime->setTextFormat(Qt::PlainText);
    m_measureTime->setAlignment(Qt::AlignRight);
    m_measureTime->setFont(app::ui_kit::ui::kitFont(11));
    column->addWidget(m_measureTime);
    // Shown inside the hidden row, so its layout counts them.
    m_measureMessage->show();
    m_measureTime->show();
}

AlertListView::~AlertListView() {
    dropRowInterfaces();
}

void AlertListView::addOnTop(const QString& time, const QString& message, const QColor& colour) {
    Row row;
    row.time = time.left(kShownTimeLength);
    row.message = message;
    row.colour = colour;
    row.bar = int(kBarPerCharacter * double(message.size() + time.size()) + 0.5);
    m_rows.append(row);
    if (QAccessible::isActive()) {
        QAccessibleEvent created(this, QAccessible::ObjectCreated);
        created.setChild(0);
        QAccessible::updateAccessibility(&created);
    }
    if (!viewport()->isVisible())
        return; // measured when shown
    const bool all = layOut();
    if (all) {
        viewport()->update();
        return;
    }
    // The rows below the new one move down by its height: copied, and only its strip painted.
    const qsizetype alert = m_rows.size() - 1;
    const int rowsTop = kMargin - verticalScrollBar()->value();
    const QRect below =
        QRect(0, rowsTop, viewport()->width(), viewport()->height() - rowsTop) & viewport()->rect();
    if (below.isEmpty())
        return;
    if (alert > 0)
        viewport()->scroll(0, spanOf(alert), below);
    else
        viewport()->update(below.adjusted(0, 0, 0, spanOf(alert) - below.height()));
}

void AlertListView::clear() {
    dropRowInterfaces();
    m_rows.clear();
    m_ends.clear();
    m_laidRows = 0;
    m_texts.clear();
    updateScrollRange();
    viewport()->update();
}

QString AlertListView::message(qsizetype row) const {
    return m_rows.at(alertOf(row)).message;
}

QString AlertListView::shownTime(qsizetype row) const {
    return m_rows.at(alertOf(row)).time;
}

int AlertListView::barHeight(qsizetype row) const {
    return m_rows.at(alertOf(row)).bar;
}

QRect AlertListView::rowRect(qsizetype row) {
    layOut();
    const qsizetype alert = alertOf(row);
    return {kMargin, topOf(alert) - verticalScrollBar()->value(), m_laidWidth,
            m_rows.at(alert).height};
}

qsizetype AlertListView::rowAt(int y) {
    layOut();
    const int total = m_ends.isEmpty() ? 0 : m_ends.back();
    const int fromTop = y + verticalScrollBar()->value() - kMargin;
    if (fromTop < 0 || fromTop >= total)
        return -1;
    // The alert whose span holds that height: counted from the bottom, the first whose end
    // reaches it.
    const int fromBottom = total - fromTop;
    const auto it = std::lower_bound(m_ends.cbegin(), m_ends.cend(), fromBottom);
    return alertOf(it - m_ends.cbegin());
}

int AlertListView::spanOf(qsizetype alert) const {
    return m_rows.at(alert).height + (alert > 0 ? 1 : 0);
}

int AlertListView::topOf(qsizetype alert) const {
    return kMargin + m_ends.back() - m_ends.at(alert);
}

void AlertListView::measure(Row& row, int width) {
    ++m_measured;
    m_measureMessage->setText(row.message);
    m_measureTime->setText(row.time);
    const int inner = width - kRowLeft - kRowRight;
    const int messageHeight = m_measureMessage->heightForWidth(inner);
    const int timeHeight = m_measureTime->sizeHint().height();
    const int natural = kRowTop + messageHeight + kRowSpacing + timeHeight + kRowBottom;
    const int least = row.bar + 4;
    if (natural >= least) {
        row.height = natural;
        row.messageRect = QRect(kRowLeft, kRowTop, inner, messageHeight);
        row.timeRect = QRect(kRowLeft, kRowTop + messageHeight + kRowSpacing, inner, timeHeight);
    } else {
        // A bar taller than the texts: the layout shares the room out between them.
        row.height = least;
        m_measureRow->resize(width, least);
        m_measureRow->layout()->invalidate();
        m_measureRow->layout()->activate();
        row.messageRect = m_measureMessage->geometry();
        row.timeRect = m_measureTime->geometry();
    }
}

bool AlertListView::layOut() {
    const int width = qMax(0, viewport()->width() - 2 * kMargin);
    const bool all = width != m_laidWidth;
    if (all) {
        m_laidWidth = width;
        m_laidRows = 0;
    }
    if (m_laidRows == m_rows.size())
        return all;
    m_ends.resize(m_rows.size());
    for (qsizetype i = m_laidRows; i < m_rows.size(); ++i) {
        measure(m_rows[i], width);
        m_ends[i] = (i > 0 ? m_ends.at(i - 1) : 0) + spanOf(i);
    }
    m_laidRows = m_rows.size();
    updateScrollRange();
    return all;
}

void AlertListView::updateScrollRange() {
    const int content = 2 * kMargin + (m_ends.isEmpty() ? 0 : m_ends.back());
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, qMax(0, content - viewport()->height()));
}

void AlertListView::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    if (!viewport()->isVisible())
        return;
    if (layOut())
        viewport()->update();
    updateScrollRange();
}

void AlertListView::showEvent(QShowEvent* e) {
    QAbstractScrollArea::showEvent(e);
    layOut();
    updateScrollRange();
}

void AlertListView::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
        m_laidWidth = -1; // every row measured again
        if (viewport()->isVisible())
            layOut();
        viewport()->update();
        break;
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
        viewport()->update();
        break;
    default:
        break;
    }
}

void AlertListView::scrollContentsBy(int dx, int dy) {
    viewport()->scroll(dx, dy);
}

void AlertListView::paintEvent(QPaintEvent* e) {
    layOut();
    QPainter p(viewport());
    const QPalette& palette = viewport()->palette();
    const QRect area = e->rect();
    p.fillRect(area, palette.brush(QPalette::Window));
    if (m_rows.isEmpty())
        return;
    const int value = verticalScrollBar()->value();
    // From the row at the top of the area down to the one past its bottom.
    qsizetype row = rowAt(area.top());
    if (row < 0) {
        if (area.top() + value >= kMargin)
            return; // below the last row
        row = 0;
    }
    for (qsizetype alert = alertOf(row); alert >= 0; --alert) {
        const int top = topOf(alert) - value;
        if (top > area.bottom())
            break;
        paintRow(p, alert, top, m_laidWidth, palette);
    }
}

void AlertListView::paintRow(QPainter& p, qsizetype alert, int top, int width,
                             const QPalette& palette) {
    const Row& row = m_rows.at(alert);
    p.save();
    p.translate(kMargin, top);
    {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const double h = qMin<double>(row.bar, row.height);
        const QRectF bar(0, (row.height - h) / 2, kBarWidth, h);
        // Rounded on the right only: the left edge stays flush with the row.
        QPainterPath path;
        path.addRoundedRect(bar.adjusted(-kBarWidth, 0, 0, 0), kBarWidth / 2.0, kBarWidth / 2.0);
        p.setClipRect(bar);
        p.fillPath(path, row.colour);
        p.restore();
    }
    RowTexts* texts = m_texts.object(alert);
    if (!texts) {
        texts = new RowTexts{KeptText(row.message), KeptText(row.time)};
        m_texts.insert(alert, texts);
    }
    const Qt::LayoutDirection direction = layoutDirection();
    const int textDirection =
        direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft;
    p.setPen(row.colour);
    texts->message.draw(p, row.messageRect,
                        int(QStyle::visualAlignment(direction, Qt::AlignLeft | Qt::AlignVCenter)) |
                            Qt::TextWordWrap | textDirection,
                        m_measureMessage->font());
    p.setPen(palette.color(QPalette::WindowText));
    texts->time.draw(p, row.timeRect,
                     int(QStyle::visualAlignment(direction, Qt::AlignRight)) | textDirection,
                     m_measureTime->font());
    // The line under every row but the oldest.
    if (alert > 0)
        p.fillRect(QRect(0, row.height, width, 1), palette.color(QPalette::Mid));
    p.restore();
}

QAccessibleInterface* AlertListView::rowInterface(qsizetype alert) const {
    if (const auto id = m_rowIds.value(alert, 0))
        return QAccessible::accessibleInterface(id);
    auto* row = new AlertRowAccessible(const_cast<AlertListView*>(this), alert);
    m_rowIds.insert(alert, QAccessible::registerAccessibleInterface(row));
    return row;
}

void AlertListView::dropRowInterfaces() {
    for (const QAccessible::Id id : std::as_const(m_rowIds))
        QAccessible::deleteAccessibleInterface(id);
    m_rowIds.clear();
}

} // namespace app::order_status::ui
