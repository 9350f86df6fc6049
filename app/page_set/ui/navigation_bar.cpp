/*
 * Draws the bottom tab bar and the tiles of the home page's menu, which report taps through
 * callbacks from the owner. A tap on a tab goes out through onTab and selects nothing by itself;
 * the look follows when the owner calls setSelected, which also draws the icons, so a new bar
 * needs that call before it shows them. A tile cuts its label to fit at construction, while
 * styleCard sets its card from the theme and the focus ring is worked out from that style.
 */
#include "app/page_set/ui/navigation_bar.h"

#include "app/session/pages/ui/page_set_widgets.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/app_image.h"
#include "app/ui_kit/ui/controls/list_helpers.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;

namespace {

constexpr int kIconSize = 40;
constexpr int kTopRadius = 30;
constexpr int kMiddleSlot = 80;
constexpr int kCardSize = MenuTile::kCardSize;
constexpr int kCardRadius = 12;
constexpr int kLabelLines = 4;

// The tab's icon drawn in one colour, whatever the file's own colours.
QIcon tintedIcon(const QString& assetPath, const QColor& colour) {
    // The icon is rendered onto a clear pixmap and then flooded with SourceIn, which keeps the
    // alpha already there and replaces the colour. The fill therefore has to come after the
    // render. A file that is not valid gives a fully clear icon of the same size.
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(session::ui::assetFile(assetPath));
    if (renderer.isValid()) {
        QPainter p(&pixmap);
        renderer.render(&p, QRectF(0, 0, kIconSize, kIconSize));
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(pixmap.rect(), colour);
    }
    return QIcon(pixmap);
}

} // namespace

PageSetNavigationBar::PageSetNavigationBar(QStringList labels, QStringList icons,
                                           std::function<void(int)> onTab, QWidget* parent)
    : QWidget(parent)
    , m_icons(std::move(icons)) {
    setFixedHeight(kBarHeight + kIconSize);
    setAccessibleName(QStringLiteral("Bottom navigation"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 4);
    for (int i = 0; i < labels.size(); ++i) {
        // With four labels, tabs 0 and 1 stand left of the gap and tabs 2 and 3 right of it.
        if (i == 2)
            row->addSpacing(kMiddleSlot); // the owner's round button sits here
        auto* tab = new QToolButton(this);
        tab->setText(labels.at(i));
        tab->setAccessibleName(labels.at(i));
        tab->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tab->setIconSize(QSize(kIconSize, kIconSize));
        tab->setAutoRaise(true);
        tab->setCursor(Qt::PointingHandCursor);
        tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        row->addWidget(tab, 1);
        // Each tab holds its own copy of onTab, which is called without a test for empty, so the
        // owner must pass a callable function.
        connect(tab, &QToolButton::clicked, this, [onTab, i] { onTab(i); });
        m_tabs.append(tab);
    }
}

void PageSetNavigationBar::setSelected(int index, const QColor& selected,
                                       const QColor& unselected) {
    m_selected = index;
    for (int i = 0; i < m_tabs.size(); ++i) {
        const bool on = i == index;
        QToolButton* tab = m_tabs.at(i);
        const QColor colour = on ? selected : unselected;
        // The colour is part of the icon's pixels, so a change of selection or theme colour needs
        // a new icon.
        tab->setIcon(tintedIcon(m_icons.value(i), colour));
        QFont f = tab->font();
        f.setPixelSize(session::ui::du(labelSizeFor(on)) + 6);
        f.setBold(on);
        tab->setFont(f);
        QPalette pal = tab->palette();
        pal.setColor(QPalette::ButtonText, colour);
        pal.setColor(QPalette::WindowText, colour);
        tab->setPalette(pal);
        tab->setChecked(on);
        tab->setAccessibleDescription(on ? QStringLiteral("selected") : QString());
    }
}

void PageSetNavigationBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const kit::ThemeColors colours = kit::ThemeColors::of(this);
    // The edge starts 2 pixels down so that the 3-pixel line centred on it, from 0.5 to 3.5, fits
    // inside the widget.
    QRectF bar = QRectF(rect()).adjusted(0, 2, 0, 0);
    QPainterPath path;
    // The shape runs past the bottom by its own corner radius, so the lower corners fall outside
    // the clip and just the upper two look round.
    path.addRoundedRect(bar.adjusted(0, 0, 0, kTopRadius), kTopRadius, kTopRadius);
    // A soft line above the bar stands in for its shadow.
    p.setPen(QPen(kit::withAlpha(colours.heading, 0.10), 3));
    p.setBrush(colours.surface);
    p.setClipRect(rect());
    p.drawPath(path);
}

MenuTile::MenuTile(const QString& image, const QString& label, std::function<void()> onTap,
                   QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_onTap(std::move(onTap)) {
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* picture = new kit::AppImage({}, image, QSize(80, 60));
    m_card = kit::makeShadowCard(picture);
    m_card->setParent(this);
    m_card->setObjectName(QStringLiteral("menuTileCard"));
    m_card->setAccessibleName(label);
    // Mouse events fall through the card to the tile, whose own handlers deal with them.
    m_card->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_card, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    m_text = new QLabel(this);
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_text->setWordWrap(true);
    m_text->setFixedWidth(kCardSize);
    m_text->setText(label);
    column->addWidget(m_text, 0, Qt::AlignHCenter);
    fitLabel();
    // The card's fill and shadow follow the theme.
    kit::onPaletteChanges(this, [this](QWidget*) { styleCard(); });
}

QColor MenuTile::tileColour(const kit::ThemeColors& c) {
    return kit::blendColours(c.surface, c.heading, c.light ? 0.04 : 0.10);
}

QGradientStops MenuTile::cardStops(const QColor& tile) {
    return {{0.0, tile}, {1.0, kit::withAlpha(tile, 0.5)}};
}

void MenuTile::styleCard() {
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    kit::AppCardContainer::Style s = m_card->style();
    // A light theme casts a soft grey shadow; the dark ones a deeper, wider one.
    s.shadowOpacity = c.light ? 0.10 : 0.35;
    s.shadowBlur = c.light ? 3 : 6;
    s.shadowSpread = c.light ? 0.5 : 1;
    s.radius = kCardRadius;
    // The tile colour: the surface lifted a little towards the text, so that the card stands
    // out of the menu's own surface in every theme.
    s.gradient = cardStops(tileColour(c));
    s.border = c.cardOutline();
    s.animationMs = 0;
    // The card's size takes in the room of its shadow around the 140 x 140 face.
    const int room = int(std::ceil(s.shadowBlur + s.shadowSpread + 2));
    // Light: ceil(3 + 0.5 + 2) = 6, so the card is 152 pixels square. Dark: ceil(6 + 1 + 2) = 9,
    // so it is 158.
    s.size = QSize(kCardSize + 2 * room, kCardSize + 2 * room);
    if (s.gradient == m_card->style().gradient && s.size == m_card->style().size)
        return;
    m_card->setStyle(s);
}

void MenuTile::fitLabel() {
    // At most four lines; a longer label ends in an ellipsis on the fourth.
    const QFontMetrics fm(m_text->font());
    const int maxHeight = fm.lineSpacing() * kLabelLines;
    QString shown = m_label;
    // Gives the height the text needs when wrapped at the card's width; 10000 is simply more than
    // a label takes.
    auto height = [&](const QString& t) {
        return fm.boundingRect(QRect(0, 0, kCardSize, 10000), Qt::TextWordWrap, t).height();
    };
    if (height(shown) > maxHeight) {
        // Each try is measured with the ellipsis attached, since adding it afterwards could push
        // the text onto a fifth line. The loop also ends when nothing is left to cut.
        while (!shown.isEmpty() && height(shown + QStringLiteral("…")) > maxHeight)
            shown.chop(1);
        shown = shown.trimmed() + QStringLiteral("…");
    }
    m_text->setText(shown);
    m_text->setMaximumHeight(maxHeight);
}

void MenuTile::paintEvent(QPaintEvent*) {
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kit::ThemeColors::of(this).accent, 2));
    p.setBrush(Qt::NoBrush);
    const kit::AppCardContainer::Style st = m_card->style();
    // The same sum as in styleCard, taken off again: a light card of 152 pixels loses 6 on each
    // side, so the ring follows the 140-pixel face and not the shadow's room. The two sums have to
    // change together.
    const int room = int(std::ceil(st.shadowBlur + st.shadowSpread + 2));
    p.drawRoundedRect(QRectF(m_card->geometry()).adjusted(room, room, -room, -room), kCardRadius,
                      kCardRadius);
}

QString MenuTile::shownLabel() const {
    return m_text->text();
}

void MenuTile::mousePressEvent(QMouseEvent* event) {
    // The press is the tile's: passed on, it would reach the menu's barrier and close it.
    event->accept();
}

void MenuTile::mouseReleaseEvent(QMouseEvent*) {
    if (m_onTap)
        m_onTap();
}

void MenuTile::keyPressEvent(QKeyEvent* event) {
    // These keys act as a tap when there is a handler; otherwise QWidget leaves the key to the
    // parent.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
         event->key() == Qt::Key_Space) &&
        m_onTap) {
        m_onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace app::page_set::ui
