#include "app/page_set/ui/navigation_bar.h"

#include "app/session/pages/ui/page_set_widgets.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/app_image.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;

namespace {

constexpr int kIconSize = 40;
constexpr int kTopRadius = 30;
constexpr int kMiddleSlot = 80;
constexpr int kCardSize = MenuTile::kCardSize;
constexpr int kCardRadius = 12;
constexpr int kTileShadow = 6;
constexpr int kLabelLines = 4;

// The tab's icon drawn in one colour, whatever the file's own colours.
QIcon tintedIcon(const QString& assetPath, const QColor& colour) {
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
    QRectF bar = QRectF(rect()).adjusted(0, 2, 0, 0);
    QPainterPath path;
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
    column->setContentsMargins(kTileShadow, kTileShadow, kTileShadow, 0);
    column->setSpacing(0);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("menuTileCard"));
    m_card->setFixedSize(kCardSize, kCardSize);
    m_card->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* inCard = new QVBoxLayout(m_card);
    inCard->setContentsMargins(0, 0, 0, 0);
    auto* picture = new kit::AppImage({}, image, QSize(80, 60), m_card);
    inCard->addWidget(picture, 0, Qt::AlignCenter);
    column->addWidget(m_card, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    m_text = new QLabel(this);
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_text->setWordWrap(true);
    m_text->setFixedWidth(kCardSize);
    m_text->setText(label);
    column->addWidget(m_text, 0, Qt::AlignHCenter);
    fitLabel();
}

QLinearGradient MenuTile::cardGradient(const QColor& tile) {
    QLinearGradient g(0, 0, kCardSize, kCardSize);
    g.setColorAt(0, tile);
    g.setColorAt(1, kit::withAlpha(tile, 0.5));
    return g;
}

void MenuTile::fitLabel() {
    // At most four lines; a longer label ends in an ellipsis on the fourth.
    const QFontMetrics fm(m_text->font());
    const int maxHeight = fm.lineSpacing() * kLabelLines;
    QString shown = m_label;
    auto height = [&](const QString& t) {
        return fm.boundingRect(QRect(0, 0, kCardSize, 10000), Qt::TextWordWrap, t).height();
    };
    if (height(shown) > maxHeight) {
        while (!shown.isEmpty() && height(shown + QStringLiteral("…")) > maxHeight)
            shown.chop(1);
        shown = shown.trimmed() + QStringLiteral("…");
    }
    m_text->setText(shown);
    m_text->setMaximumHeight(maxHeight);
}

void MenuTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    const QRectF card = QRectF(m_card->geometry());
    // A light theme casts a soft grey shadow; the dark ones a deeper, tighter one.
    const QColor shadow = c.light ? QColor(0, 0, 0, 26) : QColor(0, 0, 0, 90);
    const int spread = c.light ? 4 : 2;
    for (int i = spread; i > 0; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(shadow, 1.0 / (i + 1)));
        p.drawRoundedRect(card.adjusted(-i, -i + 2, i, i + 2), kCardRadius + i, kCardRadius + i);
    }
    p.save();
    p.translate(card.topLeft());
    p.setBrush(cardGradient(c.surface));
    p.setPen(QPen(c.cardOutline(), 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, kCardSize - 1, kCardSize - 1), kCardRadius, kCardRadius);
    p.restore();
    if (hasFocus()) {
        p.setPen(QPen(c.accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(card.adjusted(1, 1, -1, -1), kCardRadius - 1, kCardRadius - 1);
    }
}

QString MenuTile::shownLabel() const {
    return m_text->text();
}

void MenuTile::mouseReleaseEvent(QMouseEvent*) {
    if (m_onTap)
        m_onTap();
}

void MenuTile::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
         event->key() == Qt::Key_Space) &&
        m_onTap) {
        m_onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace app::page_set::ui
