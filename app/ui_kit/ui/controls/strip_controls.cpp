#include "app/ui_kit/ui/controls/strip_controls.h"

#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace app::ui_kit::ui {

AppButton* makeTextActionButton(const QString& label, std::function<void()> onTap,
                                std::optional<QColor> fill, int verticalPadding,
                                int horizontalPadding) {
    auto* b = new AppButton(label);
    b->setCornerRadius(12);
    b->setBackgroundColour(fill);
    b->setPadding(horizontalPadding, verticalPadding);
    b->setFontSpec(20, 500);
    b->setShadow(true);
    b->setShadowOpacity(0.10);
    // A card with a faint close shadow, not a button's margin of 5: it sits in tight rows.
    b->setShadowMargin(2);
    b->setOnTap(std::move(onTap));
    // Screens and tests tell the kit's text action box from a plain button by this mark.
    b->setProperty(kTextActionButtonMark, true);
    return b;
}

SegmentedTabItem::SegmentedTabItem(const QString& label, int index, int selectedIndex,
                                   std::optional<QColor> selectedColour,
                                   std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent)
    , m_index(index)
    , m_selectedIndex(selectedIndex)
    , m_colour(selectedColour) {
    setText(label);
    setFixedHeight(30);
    setCursor(Qt::PointingHandCursor);
    setFont(kitFont(13, isSelectedSegment() ? 700 : 400));
    connect(this, &QAbstractButton::clicked, this, [onTap] {
        if (onTap) {
            onTap();
        }
    });
}

void SegmentedTabItem::setSelection(int selectedIndex, std::optional<QColor> selectedColour) {
    m_selectedIndex = selectedIndex;
    m_colour = selectedColour;
    setFont(kitFont(13, isSelectedSegment() ? 700 : 400));
    update();
}

void SegmentedTabItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double rad = 10;
    const bool startSide = m_index == 0;
    QPainterPath path;
    // Rounded on the start side for the first segment, on the end side for the others.
    if (startSide) {
        path.moveTo(r.right(), r.top());
        path.lineTo(r.left() + rad, r.top());
        path.arcTo(QRectF(r.left(), r.top(), 2 * rad, 2 * rad), 90, 90);
        path.lineTo(r.left(), r.bottom() - rad);
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * rad, 2 * rad, 2 * rad), 180, 90);
        path.lineTo(r.right(), r.bottom());
    } else {
        path.moveTo(r.left(), r.top());
        path.lineTo(r.right() - rad, r.top());
        path.arcTo(QRectF(r.right() - 2 * rad, r.top(), 2 * rad, 2 * rad), 90, -90);
        path.lineTo(r.right(), r.bottom() - rad);
        path.arcTo(QRectF(r.right() - 2 * rad, r.bottom() - 2 * rad, 2 * rad, 2 * rad), 0, -90);
        path.lineTo(r.left(), r.bottom());
    }
    path.closeSubpath();
    if (isSelectedSegment()) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_colour.value_or(t.accent));
    } else {
        p.setPen(QPen(t.border, 1));
        p.setBrush(t.surface);
    }
    p.drawPath(path);
    p.setPen(isSelectedSegment() ? QColor(Qt::white) : t.text);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

namespace {
class RangePill : public QAbstractButton {
public:
    RangePill(const QString& label, bool selected)
        : m_selected(selected) {
        setText(label);
        setFont(kitFont(12, selected ? 700 : 400));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(25);
    }
    QSize sizeHint() const override {
        return QSize(fontMetrics().horizontalAdvance(text()) + 20, 25);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const ThemeColors t = ThemeColors::of(this);
        if (m_selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(t.accent);
            p.drawRoundedRect(QRectF(rect()), 8, 8);
        }
        p.setPen(m_selected ? QColor(Qt::white) : t.muted);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_selected;
};
} // namespace

ChartRangeStrip::ChartRangeStrip(const QStringList& labels, int selected,
                                 std::function<void(int)> onSelect,
                                 std::function<QString()> currentSymbol,
                                 const QString& fallbackArgument,
                                 std::function<void(const QString&, const QString&)> navigate,
                                 QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    for (int i = 0; i < labels.size(); ++i) {
        auto* pill = new RangePill(labels[i], i == selected);
        connect(pill, &QAbstractButton::clicked, this, [onSelect, i] {
            if (onSelect) {
                onSelect(i);
            }
        });
        row->addWidget(pill);
    }
    row->addStretch();
    // WindowText: #FF06161C in the light theme, white in the dark ones.
    auto* full = new KitIconButton(KitIcon::fullscreen, QPalette::WindowText, 20, this);
    full->setFixedSize(20, 20);
    connect(full, &QToolButton::clicked, this, [currentSymbol, fallbackArgument, navigate] {
        const QString argument = currentSymbol ? currentSymbol() : fallbackArgument;
        if (navigate) {
            navigate(QStringLiteral("/TradingView"), argument);
        }
    });
    m_fullscreen = full;
    row->addWidget(full);
    setFixedHeight(25);
}

QList<QAbstractButton*> ChartRangeStrip::pills() const {
    QList<QAbstractButton*> out;
    for (QAbstractButton* b :
         findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (b != m_fullscreen) {
            out << b;
        }
    }
    return out;
}

SettingsMenuTile::SettingsMenuTile(const ImageContext& images, const QString& title,
                                   const QString& iconPath, std::function<void()> onTap,
                                   QWidget* parent)
    : QAbstractButton(parent) {
    setText(title);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 0, 14, 0);
    auto* icon = new AppImage(images, iconPath, QSize(20, 20), this);
    icon->setTint(palette().color(QPalette::Highlight));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon);
    row->addStretch();
    connect(this, &QAbstractButton::clicked, this, [onTap] {
        if (onTap) {
            onTap();
        }
    });
}

void SettingsMenuTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    p.setPen(Qt::NoPen);
    p.setBrush(t.surface);
    p.drawRoundedRect(QRectF(rect()), 10, 10);
    p.setPen(t.heading);
    p.setFont(kitFont(this, 14, 400));
    p.drawText(rect().adjusted(14 + 20 + 12, 0, -14, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace app::ui_kit::ui
