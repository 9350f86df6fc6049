/*
 * Lays a dimming barrier over a window and slides a sheet of content up from its bottom edge. One
 * tween between 0 and 1 drives both: each change of its value places the sheet again and repaints
 * the barrier. Opening starts in the constructor; dismiss() runs the same tween back to 0, after
 * which the barrier emits closed() and deletes itself with its sheet and content.
 */
#include "app/ui_kit/ui/feedback/bottom_sheet.h"

#include "app/core/root/ui/app_root_widget.h"

#include "app/ui_kit/paint_math/clock_tween.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace app::ui_kit::ui {

namespace pm = app::ui_kit::paint_math;

namespace {
// The sheet's own face: its colour with the two top corners rounded.
class SheetFace : public QWidget {
public:
    SheetFace(QColor colour, double radius, QWidget* parent)
        : QWidget(parent)
        , m_colour(colour)
        , m_radius(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_colour);
        const QRectF r(rect());
        // The shape is drawn one radius taller than the widget, so its lower curves are clipped:
        // at radius 30 and height 400 it is 430 high and the visible bottom stays square.
        p.drawRoundedRect(r.adjusted(0, 0, 0, m_radius), m_radius, m_radius);
    }

private:
    QColor m_colour;
    double m_radius;
};
} // namespace

BottomSheet::BottomSheet(QWidget* window, QWidget* content, Options options, engine::Clock& clock)
    : QWidget(window)
    , m_content(content)
    , m_options(options)
    , m_rise(
          new pm::ClockTween(clock, kOpenMs, pm::ClockTween::cubic(0.0, 0.0, 0.2, 1.0), 0, this)) {
    setObjectName(QStringLiteral("bottomSheetBarrier"));
    setAccessibleName(QStringLiteral("Close Bottom Sheet"));
    setFocusPolicy(Qt::StrongFocus);
    if (!m_options.background.isValid())
        m_options.background = ThemeColors::of(window).surface;
    m_sheet = new SheetFace(m_options.background, m_options.topRadius, this);
    m_sheet->setObjectName(QStringLiteral("bottomSheet"));
    auto* layout = new QVBoxLayout(m_sheet);
    layout->setContentsMargins(0, int(m_options.topRadius / 2), 0, 0);
    content->setParent(m_sheet);
    layout->addWidget(content);
    connect(m_rise, &pm::ClockTween::valueChanged, this, [this] {
        place();
        update();
    });
    // The end of the opening run also lands here; m_closing tells the two apart.
    connect(m_rise, &pm::ClockTween::finished, this, [this] {
        if (m_closing) {
            Q_EMIT closed();
            deleteLater();
        }
    });
    window->installEventFilter(this);
    setGeometry(window->rect());
    // With the tween still at 0 this puts the sheet just below the lower edge before anything is
    // shown.
    place();
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    m_rise->animateTo(1.0);
}

double BottomSheet::riseValue() const {
    return m_rise->value();
}

void BottomSheet::dismiss() {
    if (m_closing)
        return;
    // Set before the tween moves, because the finished handler reads it; it also makes a second
    // dismiss() do nothing.
    m_closing = true;
    // Closing runs faster than opening, from wherever the sheet stands.
    m_rise->setDuration(kCloseMs);
    m_rise->setCurve(pm::ClockTween::cubic(0.4, 0.0, 1.0, 1.0));
    if (m_rise->value() <= 0.0) {
        Q_EMIT closed();
        deleteLater();
        return;
    }
    m_rise->animateTo(0.0);
}

void BottomSheet::place() {
    // The barrier dims the whole window; the sheet rises within the page set's column when the
    // window has one, so it lines up with the page it belongs to.
    QRect column = rect();
    // The column is mapped to the window and then shifted by pos() into the barrier's coordinates;
    // a hidden column leaves the full width in use.
    if (const QWidget* c = parentWidget() ? parentWidget()->findChild<QWidget*>(
                                                QLatin1String(core::ui::kContentColumnName))
                                          : nullptr;
        c && c->isVisible())
        column = QRect(c->mapTo(parentWidget(), QPoint(0, 0)) - pos(), c->size()) & rect();
    const int h = std::min(height(), m_sheet->sizeHint().height());
    // With a height of 800, a sheet 300 high and a value of 0.5, y is 800 - 150 = 650.
    const int y = height() - int(std::lround(h * m_rise->value()));
    m_sheet->setGeometry(column.x(), y, column.width(), h);
}

void BottomSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, int(std::lround(138 * m_rise->value()))));
}

void BottomSheet::mousePressEvent(QMouseEvent* e) {
    // Presses that the content ignores travel up to the barrier, so the position has to be checked
    // before closing.
    if (!m_sheet->geometry().contains(e->position().toPoint()))
        dismiss();
}

void BottomSheet::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape)
        dismiss();
    else
        QWidget::keyPressEvent(e);
}

bool BottomSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // No layout manages the barrier, so it copies the window's size itself; place() follows
        // because it measures from the new height.
        setGeometry(parentWidget()->rect());
        place();
    }
    return QWidget::eventFilter(watched, event);
}

BottomSheet* showAppBottomSheet(QWidget* window, QWidget* content, BottomSheet::Options options,
                                engine::Clock& clock) {
    // The window owns the sheet, which deletes itself after closing, so a caller must not use this
    // pointer beyond closed().
    return new BottomSheet(window, content, options, clock);
}

BottomSheet* openDateWheelSheet(QWidget* window, engine::Clock& clock, const QDateTime& initial,
                                WheelDateMode mode,
                                std::function<void(const QDateTime&)> onChange) {
    auto* body = new DateWheelSheetBody(initial, mode, std::move(onChange));
    return showAppBottomSheet(window, body, {ThemeColors::of(window).surface, 0}, clock);
}

} // namespace app::ui_kit::ui
