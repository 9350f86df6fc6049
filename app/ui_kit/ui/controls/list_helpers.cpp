/*
 * Builds the small list pieces of the kit: free functions that wrap ready widgets in a card, row,
 * grid or column, and three self-painted widgets, an avatar, a round button and a chip. The
 * functions pass no parent to the widget they return, so the caller has to place it, while the
 * layouts inside take over the children. The two buttons forward clicks to a callback fixed at
 * construction, and colours left unset are looked up in the theme at each paint.
 */
#include "app/ui_kit/ui/controls/list_helpers.h"

#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace app::ui_kit::ui {

AppCardContainer* makeShadowCard(QWidget* child) {
    AppCardContainer::Style s;
    s.radius = 10;
    s.shadowOpacity = 0.10;
    s.shadowBlur = 3;
    s.shadowSpread = 0.5;
    s.shadowOffset = QPointF(0, 1);
    s.paddingH = 5;
    s.paddingV = 5;
    return new AppCardContainer(child, s);
}

// The equal stretch of 1 shares the width evenly as long as no child's minimum width needs more.
QWidget* makeChildListBox(const QList<QWidget*>& children) {
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* c : children) {
        row->addWidget(c, 1);
    }
    return w;
}

// The builder runs once per index, in rising order, and has to return a widget, since the fixed
// height is set on it directly.
QWidget* makeCardGridView(int count, const std::function<QWidget*(int)>& builder, int columns,
                          int rowSpacing, int columnSpacing, int itemExtent) {
    auto* w = new QWidget;
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(rowSpacing);
    grid->setHorizontalSpacing(columnSpacing);
    // A column count of 0 would divide by zero in the placement below.
    columns = std::max(1, columns);
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1); // equal columns, also in a row that is not full
    for (int i = 0; i < count; ++i) {
        QWidget* item = builder(i);
        if (itemExtent > 0)
            item->setFixedHeight(itemExtent);
        // With 3 columns, item 4 lands in row 1, column 1, both counted from 0.
        grid->addWidget(item, i / columns, i % columns);
    }
    return w;
}

QWidget* makeSeparatedListView(int count, const std::function<QWidget*(int)>& builder) {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(10, 0, 10, 0);
    col->setSpacing(5);
    for (int i = 0; i < count; ++i) {
        col->addWidget(builder(i));
    }
    // Takes up spare height at the end, so a short list stays at the top instead of spreading out.
    col->addStretch();
    return w;
}

CircleAssetAvatar::CircleAssetAvatar(const ImageContext& images, const QString& path, int size,
                                     QWidget* parent)
    : QWidget(parent) {
    // Leaves 4 pixels on each side for the shadow: a size of 40 gives a widget of 48 with the
    // circle at (4, 4).
    setFixedSize(size + 8, size + 8);
    m_image = new AppImage(images, path, QSize(size, size), this);
    m_image->setFit(Qt::KeepAspectRatioByExpanding);
    m_image->move(4, 4);
    m_image->hide(); // drawn clipped to the circle below
}

// The order matters: the shadow and the white disc are painted before the clip is set, as the clip
// would cut the shadow off. The image comes last, inside the circle.
void CircleAssetAvatar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(4, 4, width() - 8, height() - 8);
    drawSoftShadow(p, circle, circle.width() / 2, QColor(0, 0, 0, 38), QPointF(0, 2), 3, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(circle);
    QPainterPath clip;
    clip.addEllipse(circle);
    p.setClipPath(clip);
    // DrawChildren alone leaves out the image widget's window background, so the white disc stays
    // visible wherever the image paints nothing.
    m_image->render(&p, circle.topLeft().toPoint(), QRegion(), QWidget::DrawChildren);
}

RoundIconButton::RoundIconButton(QWidget* child, std::optional<QColor> colour,
                                 std::optional<QColor> border, QSize size,
                                 std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent)
    , m_colour(colour)
    , m_border(border)
    , m_size(size) {
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    if (child) {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(child, 0, Qt::AlignCenter);
        // Lets a press on the child fall through to the button, which would otherwise not see
        // clicks on its own icon.
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(this, &QAbstractButton::clicked, this, [onTap] {
        // The callback is empty by default, and calling an empty std::function throws.
        if (onTap) {
            onTap();
        }
    });
}

void RoundIconButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(m_border ? QPen(*m_border, 1) : Qt::NoPen);
    p.setBrush(m_colour.value_or(ThemeColors::of(this).surface));
    // The half-pixel inset keeps the 1-pixel border inside the widget: at 40 wide the ellipse runs
    // from 0.5 to 39.5 and its stroke from 0 to 40.
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

// A click only calls `onSelected`; the chip does not select itself, so the owner has to answer
// with setSelected.
ChoiceChipButton::ChoiceChipButton(const QString& label, bool selected,
                                   std::function<void()> onSelected,
                                   std::optional<QColor> selectedColour,
                                   std::optional<QColor> border, QWidget* parent)
    : QAbstractButton(parent)
    , m_selected(selected)
    , m_selectedColour(selectedColour)
    , m_border(border) {
    setText(label);
    setFont(kitFont(14, selected ? 700 : 400));
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [onSelected] {
        if (onSelected) {
            onSelected();
        }
    });
}

void ChoiceChipButton::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    setFont(kitFont(14, selected ? 700 : 400));
    // Bold text has another width, so the layout must ask for the size hint again; a repaint alone
    // would keep the old width.
    updateGeometry();
    update();
}

QColor ChoiceChipButton::fillColour() const {
    const ThemeColors t = ThemeColors::of(this);
    if (m_selected) {
        return m_selectedColour.value_or(t.accent);
    }
    return t.light ? QColor(0xFFF3F5F7) : t.surface;
}

QSize ChoiceChipButton::sizeHint() const {
    // Room of 15 at each side and 5 above and below: text 50 wide and 17 high gives 80 by 27.
    return QSize(fontMetrics().horizontalAdvance(text()) + 30, fontMetrics().height() + 10);
}

void ChoiceChipButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Qt limits a corner radius to half the side, so 30 gives fully round ends on a chip less than
    // 60 high.
    const double radius = m_border ? 30 : 8;
    p.setPen(m_border ? QPen(*m_border, 1) : Qt::NoPen);
    p.setBrush(fillColour());
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.setPen(m_selected ? QColor(Qt::white) : ThemeColors::of(this).text);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace app::ui_kit::ui
