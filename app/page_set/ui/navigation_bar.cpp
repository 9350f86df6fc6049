#include "app/page_set/ui/navigation_bar.h"

#include "app/session/pages/ui/page_set_widgets.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/ui_kit/ui/common/theme_colors.h"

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
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(session::ui::pageImage(image, QSize(80, 60), this), 0, Qt::AlignHCenter);
    column->addSpacing(10);
    auto* text = new QLabel(label, this);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setMaximumHeight(text->fontMetrics().lineSpacing() * 4);
    column->addWidget(text);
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
