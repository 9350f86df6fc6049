/*
 * Draws the index picker's face, builds and refreshes the menu it opens, and paints the marks that
 * lie over the index chart. fillIndexMenu turns rows of figures into IndexMenuItem widgets, each
 * held by a QWidgetAction; a click on an item closes the menu and queues that action, which hands
 * the index code to the caller's `choose`. IndexChartOverlay sits on the chart as a child and
 * filters its events: pointer moves become a tracked bar index, and each paint reads the chart's
 * rows and viewport afresh. The overlay therefore holds no copy of the bars, and stored positions
 * are checked against the current rows before use.
 */
#include "app/research/ui/index_chart_parts.h"

#include "app/core/format/number_format.h"
#include "app/ui_kit/chart_math/chart_geometry.h"
#include "app/ui_kit/ui/charts/price_chart.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/paint/animated_marks.h"
#include "app/ui_kit/ui/paint/painters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidgetAction>
#include <cmath>

namespace app::research::ui {

namespace cm = ui_kit::chart_math;
using ui_kit::ui::ThemeColors;
using ui_kit::ui::withAlpha;

namespace {

constexpr int kBadgeGap = 12;
constexpr int kArrowSize = 10;

// Only a strictly positive or negative change gets a colour; 0 falls through to the muted one.
QColor signColour(const ThemeColors& t, double change) {
    if (change > 0)
        return t.rising();
    if (change < 0)
        return t.falling();
    return t.muted;
}

// Starts from the label's present palette and font, so only the text colour and the weight change
// and the size and family stay.
void colourLabel(QLabel* label, const QColor& c, int weight) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, c);
    label->setPalette(p);
    QFont f = label->font();
    f.setWeight(QFont::Weight(weight));
    label->setFont(f);
}

// With a size of 10 the strokes run from (-5, -2.5) down to (0, 2.5) and up to (5, -2.5) around
// the centre: an open arrow 10 wide and 5 high.
void paintDownArrow(QPainter& p, QPointF centre, const QColor& c) {
    QPainterPath path;
    path.moveTo(centre + QPointF(-kArrowSize / 2.0, -kArrowSize / 4.0));
    path.lineTo(centre + QPointF(0, kArrowSize / 4.0));
    path.lineTo(centre + QPointF(kArrowSize / 2.0, -kArrowSize / 4.0));
    p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

} // namespace

// --- selector face ----------------------------------------------------------------------------

IndexSelectorButton::IndexSelectorButton(Style style, QWidget* parent)
    : QToolButton(parent)
    , m_style(style) {
    setToolTip(QStringLiteral("Select index"));
    setCursor(Qt::PointingHandCursor);
    // An auto-raised tool button repaints when the pointer enters or leaves, which makes the hover
    // fill in paintEvent appear and go.
    setAutoRaise(true);
    // The menu is held by a QPointer, so a click before one is set, or after it was deleted, does
    // nothing.
    connect(this, &QToolButton::clicked, this, [this] {
        if (m_indexMenu)
            m_indexMenu->popup(mapToGlobal(QPoint(0, menuOffset())));
    });
}

// sizeHint, badgeRect and paintEvent all measure with this font; a different one in any of them
// would shift the badge or the arrow away from the text.
QFont IndexSelectorButton::faceFont() const {
    QFont f = font();
    f.setBold(true);
    return f;
}

QSize IndexSelectorButton::sizeHint() const {
    const QFontMetrics fm(faceFont());
    // Must add up to what paintEvent lays out. For a code 60 wide and badge text 24 wide, the
    // header face is 12 + 60 + 8 + 10 + 12 = 102, and the panel face adds 12 + 24 + 12 for 150.
    int w = 12 + fm.horizontalAdvance(text()) + 8 + kArrowSize + 12;
    if (m_style == Style::panel)
        w += kBadgeGap + fm.horizontalAdvance(badgeText()) + 12;
    return {w, fm.height() + 16};
}

// Empty in header style. The width is the badge text plus 6 of padding on each side, and the left
// edge repeats the text offset used in paintEvent, so both must change together.
QRect IndexSelectorButton::badgeRect() const {
    if (m_style != Style::panel)
        return {};
    const QFontMetrics fm(faceFont());
    const int left = 12 + fm.horizontalAdvance(text()) + kBadgeGap;
    const int h = fm.height() + 2;
    return {left, (height() - h) / 2, fm.horizontalAdvance(badgeText()) + 12, h};
}

void IndexSelectorButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    const QFont f = faceFont();
    const QFontMetrics fm(f);
    if (m_style == Style::header) {
        p.setPen(QPen(t.border, 1));
        p.setBrush(t.background);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    } else if (underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(t.accent, 0.08));
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    p.setFont(f);
    p.setPen(m_style == Style::header ? t.accent : t.text);
    const int textW = fm.horizontalAdvance(text());
    p.drawText(QRect(12, 0, textW, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    int x = 12 + textW;
    if (m_style == Style::panel) {
        const QRect badge = badgeRect();
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(t.accent, 0.15));
        p.drawRoundedRect(QRectF(badge), 8, 8);
        p.setPen(t.accent);
        p.drawText(badge, Qt::AlignCenter, badgeText());
        // QRect::right() is the last column inside the rectangle, so 1 is added to reach the first
        // one after it. A badge at 84 and 36 wide has right() 119, and the arrow is laid out from
        // 120.
        x = badge.right() + 1;
    }
    paintDownArrow(p, QPointF(x + 8 + kArrowSize / 2.0, height() / 2.0),
                   m_style == Style::header ? t.accent : t.muted);
}

// --- menu -------------------------------------------------------------------------------------

QString indexMenuChangeText(double changePercent) {
    // A negative number brings its own minus, so only the plus is added by hand: 0 gives "+0.00%"
    // and -0.19 gives "-0.19%".
    return (changePercent >= 0 ? QStringLiteral("+") : QString()) +
           QString::number(changePercent, 'f', 2) + QLatin1Char('%');
}

IndexMenuItem::IndexMenuItem(const market::IndexSliderRow& row, bool selected, int itemHeight,
                             QAction* action, const QPalette& theme, QWidget* parent)
    : QWidget(parent)
    , m_action(action)
    , m_selected(selected) {
    setObjectName(QStringLiteral("indexMenuItem"));
    setFixedHeight(itemHeight);
    setMinimumWidth(440);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(16, 0, 16, 0);
    box->setSpacing(0);
    m_code = new QLabel(row.code, this);
    m_value = new QLabel(this);
    m_change = new QLabel(this);
    box->addWidget(m_code);
    box->addSpacing(20);
    box->addWidget(m_value);
    box->addSpacing(16);
    box->addWidget(m_change);
    box->addStretch(1);
    // m_style is still empty here and a built key never is, so this first call always applies the
    // palette and fonts.
    showRow(row, selected, theme);
}

void IndexMenuItem::showRow(const market::IndexSliderRow& row, bool selected,
                            const QPalette& theme) {
    m_code->setText(row.code);
    m_value->setText(core::formatAmountValue(row.current));
    m_change->setText(indexMenuChangeText(row.changePercent));
    setAccessibleName(row.code);
    const ThemeColors t = ThemeColors::fromPalette(theme);
    m_selected = selected;
    m_codeColour = selected ? t.accent : t.text;
    // The menus colour a change by its sign; exactly 0 stays neutral.
    m_changeColour = signColour(t, row.change);
    // Palettes and fonts only when they change: a tick changes the figures alone.
    const QString style = m_codeColour.name() + m_changeColour.name() + t.text.name() +
                          (selected ? QLatin1Char('b') : QLatin1Char('n'));
    // The texts, m_selected and the two colour members are already up to date at this point, so
    // the accessors are right even on the early return. A change of selection alters the last
    // letter of the key and so still reaches the repaint below.
    if (style == m_style)
        return;
    m_style = style;
    // The row's palette comes first because the labels inherit from it and colourLabel builds on
    // the palette it finds on them.
    setPalette(theme);
    colourLabel(m_code, m_codeColour, selected ? QFont::Bold : QFont::Normal);
    colourLabel(m_value, t.text, QFont::Normal);
    colourLabel(m_change, m_changeColour, QFont::DemiBold);
    update();
}

void IndexMenuItem::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    // A local guarded copy: nothing after the menu closes reads a member of this item, and the
    // pointer turns null if the action is deleted meanwhile.
    QPointer<QAction> action = m_action;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* menu = qobject_cast<QMenu*>(w)) {
            menu->close();
            break;
        }
    }
    // Queued: the click is done with this item before the choice refreshes the menu.
    if (action)
        QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
}

void IndexMenuItem::enterEvent(QEnterEvent*) {
    m_hover = true;
    update();
}

void IndexMenuItem::leaveEvent(QEvent*) {
    m_hover = false;
    update();
}

void IndexMenuItem::paintEvent(QPaintEvent*) {
    // A plain row paints nothing and lets the menu's own background show. When a row is both
    // selected and hovered, the stronger hover tint wins.
    if (!m_hover && !m_selected)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(t.accent, m_hover ? 0.12 : 0.06));
    p.drawRoundedRect(QRectF(rect()).adjusted(4, 2, -4, -2), 8, 8);
}

void fillIndexMenu(QMenu* menu, const QWidget* themeSource,
                   const QList<market::IndexSliderRow>& rows, const QString& selected,
                   int itemHeight, const std::function<void(const QString&)>& choose) {
    const QPalette theme = themeSource->palette();
    const ThemeColors t = ThemeColors::fromPalette(theme);
    const QString sheet = QStringLiteral("QMenu { background: %1; border: 1px solid %2; }")
                              .arg(t.surface.name(), t.border.name());
    // Setting a style sheet makes Qt restyle the menu and its children, so it is skipped while the
    // colours stay the same.
    if (menu->styleSheet() != sheet)
        menu->setStyleSheet(sheet);

    const QList<QAction*> present = menu->actions();
    // Reuse needs the same count, codes, order and item height. Going from A, B to B, A fails at
    // the first row and rebuilds the menu; an empty menu with no rows counts as the same and is
    // left alone.
    bool same = present.size() == rows.size();
    for (qsizetype i = 0; same && i < rows.size(); ++i) {
        auto* action = qobject_cast<QWidgetAction*>(present[i]);
        auto* item = action ? qobject_cast<IndexMenuItem*>(action->defaultWidget()) : nullptr;
        same = item && action->text() == rows[i].code && item->height() == itemHeight;
    }
    if (same) {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // The checked casts in the loop above have already proved the types, which is what
            // makes the static casts here valid.
            auto* action = static_cast<QWidgetAction*>(present[i]);
            const bool isSelected = rows[i].code == selected;
            // Triggering a checkable action flips its check mark, so the mark is set again from
            // `selected` on every refresh.
            action->setChecked(isSelected);
            static_cast<IndexMenuItem*>(action->defaultWidget())
                ->showRow(rows[i], isSelected, theme);
        }
        return;
    }

    // Deletes the actions the menu owns, and with them their item widgets, so pointers to old
    // items must not be kept across a rebuild.
    menu->clear();
    for (const market::IndexSliderRow& row : rows) {
        auto* action = new QWidgetAction(menu);
        action->setText(row.code);
        action->setCheckable(true);
        action->setChecked(row.code == selected);
        // The action takes ownership of the item, while the item only keeps a guarded pointer back
        // to the action it triggers.
        action->setDefaultWidget(
            new IndexMenuItem(row, row.code == selected, itemHeight, action, theme, menu));
        // Copied for the lambda, which runs long after `row` and the list it refers to may be
        // gone.
        const QString code = row.code;
        QObject::connect(action, &QAction::triggered, menu, [choose, code] { choose(code); });
        menu->addAction(action);
    }
}

// Draws in logical units on a pixmap of twice the density: size 18 gives 36 by 36 device pixels.
// For `up` at that size the line starts at y 13.5 and ends at y 4.5, and the head goes from
// (11.16, 4.5) to (16.2, 4.5) and down to (16.2, 9.54).
QPixmap trendArrowPixmap(bool up, const QColor& colour, int size) {
    const qreal dpr = 2;
    QPixmap pm(int(size * dpr), int(size * dpr));
    // Set before the painter opens, so that the painter's coordinates run from 0 to `size` and not
    // to the doubled pixel count.
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // A zigzag that rises (or falls) to the right, ending in an arrow head.
    const double y0 = up ? s * 0.75 : s * 0.25;
    const double y1 = up ? s * 0.25 : s * 0.75;
    QPainterPath line;
    line.moveTo(s * 0.08, y0);
    line.lineTo(s * 0.38, up ? s * 0.45 : s * 0.55);
    line.lineTo(s * 0.55, up ? s * 0.6 : s * 0.4);
    line.lineTo(s * 0.88, y1);
    p.setPen(QPen(colour, s * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
    QPainterPath head;
    head.moveTo(s * 0.62, y1);
    head.lineTo(s * 0.9, y1);
    head.lineTo(s * 0.9, up ? y1 + s * 0.28 : y1 - s * 0.28);
    p.drawPath(head);
    return pm;
}

// --- chart overlay ----------------------------------------------------------------------------

IndexChartOverlay::IndexChartOverlay(ui_kit::ui::PriceChart* chart, bool lineMode,
                                     const QColor& trend)
    : QWidget(chart)
    , m_chart(chart)
    , m_lineMode(lineMode)
    , m_trend(trend) {
    setObjectName(QStringLiteral("indexChartOverlay"));
    // Pointer events pass through to the chart beneath, where eventFilter picks them up for the
    // trackball.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    chart->setBuiltInMarks(false);
    chart->installEventFilter(this);
    // In candle mode m_dot stays null, and placeLiveDot returns at once.
    if (lineMode) {
        m_dot = new ui_kit::ui::LivePointDot(true, trend, this);
        m_dot->setObjectName(QStringLiteral("indexLiveDot"));
        m_dot->setAccessibleName(QStringLiteral("Newest point"));
        m_dot->hide();
    }
    setGeometry(chart->rect());
    show();
    raise();
}

// Runs at the end of every path through paintEvent, so the dot follows new bars, zoom and pan
// without signals of its own.
void IndexChartOverlay::placeLiveDot() {
    if (!m_dot)
        return;
    // showsPointMarker comes first because it proves that the chart, its rows and the tag position
    // exist before they are dereferenced. The margin of 1 keeps a point lying exactly on the
    // plot's edge visible.
    const bool shown = showsPointMarker() &&
                       m_chart->plotRect().adjusted(-1, -1, 1, 1).contains(*m_chart->tagPosition());
    if (!shown) {
        m_dot->hide();
        return;
    }
    const cm::Candle& last = m_chart->rows().back();
    m_dot->setColour(m_trend);
    // The key joins the time and the close to 12 digits, so it changes when a bar is added and
    // also when the newest bar's close moves.
    m_dot->setPointKey(last.time + QLatin1Char('|') + QString::number(last.close, 'g', 12));
    // Moving the dot to where it already is changes nothing, so this settles in one frame.
    m_dot->centreOn(*m_chart->tagPosition());
    m_dot->show();
}

// The dot gets the new colour from placeLiveDot during the repaint requested here.
void IndexChartOverlay::setTrend(const QColor& trend) {
    m_trend = trend;
    update();
}

// On a chart 600 by 400 the band is 104 high, starts at y 400 - 24 - 104 = 272 and is 600 - 61 =
// 539 wide. Below a width of 61 it is held at 0 rather than going negative.
QRectF IndexChartOverlay::bandRect() const {
    const double h = height() * 0.26;
    return {5, height() - 24 - h, std::max(0.0, width() - 5.0 - 56.0), h};
}

// An absent position, an empty chart or a point outside the plot all give -1. The overlay repaints
// only when the index changes, so moves within one bar cost no paint.
void IndexChartOverlay::trackAt(std::optional<QPointF> pos) {
    int index = -1;
    if (pos && m_chart && !m_chart->rows().empty()) {
        const QRectF plot = m_chart->plotRect();
        if (plot.contains(*pos))
            index = cm::categoryAt(pos->x(), m_chart->viewport().x, plot.left(), plot.width(),
                                   int(m_chart->rows().size()));
    }
    if (index != m_tracked) {
        m_tracked = index;
        update();
    }
}

QString IndexChartOverlay::trackballText() const {
    // m_tracked was set at the last pointer move and the rows may have become fewer since, so the
    // range is checked again.
    if (!m_chart || m_tracked < 0 || m_tracked >= int(m_chart->rows().size()))
        return {};
    const cm::Candle& c = m_chart->rows()[size_t(m_tracked)];
    if (m_lineMode)
        return c.time + QStringLiteral("  ") + core::formatAmountValue(c.close);
    return c.time + QStringLiteral("  O ") + core::formatAmountValue(c.open) +
           QStringLiteral("  H ") + core::formatAmountValue(c.high) + QStringLiteral("  L ") +
           core::formatAmountValue(c.low) + QStringLiteral("  C ") +
           core::formatAmountValue(c.close);
}

QColor IndexChartOverlay::tagColour() const {
    if (m_lineMode || !m_chart || m_chart->rows().empty())
        return m_trend;
    const ThemeColors t = ThemeColors::of(this);
    const cm::Candle& last = m_chart->rows().back();
    // A bar that closes exactly where it opened counts as rising.
    return last.open <= last.close ? t.rising() : t.falling();
}

// Has a value only if the chart has rows and a tag position; paintEvent relies on that when it
// dereferences tagPosition.
std::optional<QRectF> IndexChartOverlay::tagRect() const {
    if (!m_chart || m_chart->rows().empty())
        return std::nullopt;
    const std::optional<QPointF> at = m_chart->tagPosition();
    if (!at)
        return std::nullopt;
    QFont f = ui_kit::ui::kitFont(this, 10, 700);
    const QFontMetricsF fm(f);
    const QString text = core::formatAmountValue(m_chart->rows().back().close);
    const double w = fm.horizontalAdvance(text) + 12, h = fm.height() + 4;
    double left = at->x() + 40;
    // Kept inside the chart when the newest bar is at its right edge.
    left = std::min(left, width() - w - 1.0);
    return QRectF(left, at->y() - h / 2, w, h);
}

bool IndexChartOverlay::showsPointMarker() const {
    return m_lineMode && m_chart && !m_chart->rows().empty() && m_chart->tagPosition();
}

bool IndexChartOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_chart) {
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(m_chart->rect());
            break;
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            // A move with a button held hides the trackball, so it does not follow the pointer
            // during a drag.
            trackAt(e->buttons() == Qt::NoButton ? std::optional(e->position()) : std::nullopt);
            break;
        }
        case QEvent::Leave:
            trackAt(std::nullopt);
            break;
        default:
            break;
        }
    }
    // The events are only observed: the base filter's result lets the chart go on to handle them
    // itself.
    return QWidget::eventFilter(watched, event);
}

void IndexChartOverlay::paintEvent(QPaintEvent*) {
    if (!m_chart || m_chart->rows().empty()) {
        // Called even with nothing to paint, because the dot is a child widget and would otherwise
        // stay where it last was.
        placeLiveDot();
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    const QRectF plot = m_chart->plotRect();
    const auto& rows = m_chart->rows();
    const cm::ChartViewport& view = m_chart->viewport();

    // The band: a perspective floor in the trend colour (13 lines across, 6 deep, 1 wide).
    const QRectF band = bandRect();
    p.save();
    p.translate(band.topLeft());
    ui_kit::ui::paintPerspectiveGrid(p, band.size(), m_trend, 13, 6);
    p.restore();

    // Candle mode: the closes as a faint line in the trend colour.
    if (!m_lineMode) {
        // `last` is included in the loop, and the path starts at the first visible bar rather than
        // at bar 0.
        const auto [first, last] = cm::visibleCategories(view.x, int(rows.size()));
        QPainterPath closes;
        for (int i = first; i <= last; ++i) {
            const QPointF pt(
                cm::categoryCentre(i, view.x, plot.left(), plot.width()),
                cm::valueToPixel(rows[size_t(i)].close, view.y, plot.bottom(), plot.top()));
            if (i == first)
                closes.moveTo(pt);
            else
                closes.lineTo(pt);
        }
        p.save();
        // Closes outside the visible value range map to points above or below the plot, so the
        // line is clipped to it.
        p.setClipRect(plot);
        p.setPen(QPen(withAlpha(m_trend, 0.10), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(closes);
        p.restore();
    }

    // The last price: a 40-long line, then the tag.
    if (const auto tag = tagRect();
        tag && plot.adjusted(-1, -1, 1, 1).contains(*m_chart->tagPosition())) {
        // With the newest bar scrolled out of the plot, the condition above drops the line and the
        // tag together.
        const QPointF at = *m_chart->tagPosition();
        const QColor c = tagColour();
        // The width is held at 0 because a tag pushed in from the right edge can begin left of the
        // point.
        p.fillRect(QRectF(at.x(), std::round(at.y()) - 0.5, std::max(0.0, tag->left() - at.x()), 1),
                   c);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(*tag, 6, 6);
        p.setPen(Qt::white);
        p.setFont(ui_kit::ui::kitFont(this, 10, 700));
        p.drawText(*tag, Qt::AlignCenter, core::formatAmountValue(rows.back().close));
    }
    placeLiveDot();

    // The trackball: a dashed line at the nearest bar and that bar's values.
    if (m_tracked >= 0 && m_tracked < int(rows.size())) {
        // Rounding and adding 0.5 centres the 1 wide line on a pixel column, so antialiasing does
        // not smear it over two: 120.3 becomes 120.5.
        const double x =
            std::round(cm::categoryCentre(m_tracked, view.x, plot.left(), plot.width())) + 0.5;
        QPen dash(withAlpha(t.muted, 0.4), 1);
        dash.setDashPattern({4, 4});
        p.setPen(dash);
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const QString text = trackballText();
        const QFont f = ui_kit::ui::kitFont(this, 11, 500);
        const QFontMetricsF fm(f);
        const double w = fm.horizontalAdvance(text) + 16, h = fm.height() + 8;
        // The box stands 8 right of the line and flips to the left when it would pass the plot's
        // edge. With the edge at 500, x 450.5 and a width of 120, it would end at 578.5, so it
        // starts at 322.5 instead.
        double left = x + 8;
        if (left + w > plot.right())
            left = x - 8 - w;
        // On a plot too narrow for either side, the box starts at the plot's left edge, so the
        // beginning of the text stays in view.
        const QRectF box(std::max(plot.left(), left), plot.top() + 4, w, h);
        p.setPen(QPen(t.border, 1));
        p.setBrush(withAlpha(t.surface, 0.92));
        p.drawRoundedRect(box, 6, 6);
        p.setFont(f);
        p.setPen(t.text);
        p.drawText(box, Qt::AlignCenter, text);
    }
}

} // namespace app::research::ui
