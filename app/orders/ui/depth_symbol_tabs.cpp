/*
 * Keeps a row of symbol chips in step with one slot of a shared DepthPanelFeed. The feed holds the
 * list and the shown key; the strip holds the buttons, in two parallel lists where index i is a
 * chip and its clear button. Clicks and arrow keys ask the feed to select or close a tab, and the
 * feed's signals come back to rebuild the buttons or just recolour them.
 */
#include "app/orders/ui/depth_symbol_tabs.h"

#include "app/connections/symbol_key.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace app::orders::ui {

using app::ui_kit::ui::ThemeColors;
using app::ui_kit::ui::withAlpha;

DepthSymbolTabs::DepthSymbolTabs(DepthPanelFeed& feed, DepthPanelFeed::Slot slot, QWidget* parent)
    : QWidget(parent)
    , m_feed(&feed)
    , m_slot(slot) {
    setObjectName(QStringLiteral("depthSymbolTabs"));
    setAccessibleName(QStringLiteral("Recent symbols"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(kInset, 2, kInset, 2);
    m_row->setSpacing(kChipGap);
    // The stretch stays the last item of the row; rebuild inserts in front of it, which keeps the
    // chips packed at the start.
    m_row->addStretch(1);
    // The feed's signals carry a slot number, so changes in other slots are ignored. A changed
    // list needs new buttons, a changed key only new colours.
    connect(&feed, &DepthPanelFeed::recentSymbolsChanged, this, [this](int s) {
        if (s == m_slot)
            rebuild();
    });
    connect(&feed, &DepthPanelFeed::keyChanged, this, [this](int s) {
        if (s == m_slot)
            markSelected();
    });
    rebuild();
}

int DepthSymbolTabs::chipCount() const {
    return int(m_chips.size());
}

QAbstractButton* DepthSymbolTabs::chip(int index) const {
    return m_chips.value(index);
}

QAbstractButton* DepthSymbolTabs::clearButton(int index) const {
    return m_clears.value(index);
}

// Looked up in the feed at each call rather than stored, so it cannot fall behind. A key that is
// not in the list gives -1, and so does a feed that is gone.
int DepthSymbolTabs::selectedIndex() const {
    return m_feed ? int(m_feed->recentSymbols(m_slot).indexOf(m_feed->key(m_slot))) : -1;
}

void DepthSymbolTabs::rebuild() {
    // A chip's own clear button may be what emptied the list: the old buttons go once the click
    // has been handled.
    for (QAbstractButton* b : m_chips + m_clears) {
        m_row->removeWidget(b);
        // deleteLater keeps the button alive until control is back in the event loop, so it is
        // hidden now or it would show beside the new ones.
        b->hide();
        b->deleteLater();
    }
    m_chips.clear();
    m_clears.clear();
    const QStringList keys = m_feed ? m_feed->recentSymbols(m_slot) : QStringList();
    for (int i = 0; i < keys.size(); ++i) {
        const QString symbol = app::connections::symbol_key::symbolCodeOf(keys.at(i));
        auto* chip = new QPushButton(symbol, this);
        chip->setObjectName(QStringLiteral("depthSymbolChip"));
        chip->setAccessibleName(symbol);
        chip->setCheckable(true);
        chip->setFocusPolicy(Qt::NoFocus);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFixedHeight(kChipHeight);
        QFont bold = chip->font();
        bold.setBold(true);
        chip->setFont(bold);
        auto* clear = new QToolButton(this);
        clear->setText(QStringLiteral("✕"));
        clear->setAccessibleName(QStringLiteral("Close ") + symbol);
        clear->setToolTip(QStringLiteral("Close ") + symbol);
        clear->setFocusPolicy(Qt::NoFocus);
        clear->setCursor(Qt::PointingHandCursor);
        clear->setAutoRaise(true);
        clear->setFixedHeight(kChipHeight);
        // Chips are found again by position when pressed: the list may have moved since.
        connect(chip, &QPushButton::clicked, this, [this, chip] {
            if (m_feed)
                m_feed->selectTab(m_slot, int(m_chips.indexOf(chip)));
            // A checkable button flips its own check mark when clicked, so pressing the selected
            // chip would switch it off. This sets the marks back to what the feed says.
            markSelected();
        });
        connect(clear, &QToolButton::clicked, this, [this, clear] {
            if (m_feed)
                m_feed->closeTab(m_slot, int(m_clears.indexOf(clear)));
        });
        // Both go in just before the stretch. With the stretch alone count() is 1, so the first
        // chip lands at 0; count() is then 2 and its clear button lands at 1.
        m_row->insertWidget(m_row->count() - 1, chip);
        m_row->insertWidget(m_row->count() - 1, clear);
        chip->show();
        clear->show();
        m_chips.append(chip);
        m_clears.append(clear);
    }
    // Focus traversal skips an empty strip.
    setFocusPolicy(m_chips.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    // A new focus policy does not take away focus the strip already has, so closing the last chip
    // passes it on by hand.
    if (m_chips.isEmpty() && hasFocus() && m_focusSearch)
        m_focusSearch();
    markSelected();
}

void DepthSymbolTabs::markSelected() {
    const int selected = selectedIndex();
    const ThemeColors colors = ThemeColors::of(this);
    const QColor contrast = colors.light ? QColor(Qt::black) : QColor(Qt::white);
    for (int i = 0; i < m_chips.size(); ++i) {
        QAbstractButton* chip = m_chips.at(i);
        chip->setChecked(i == selected);
        QPalette p = chip->palette();
        p.setColor(QPalette::Button, i == selected ? colors.accent : colors.surface);
        p.setColor(QPalette::ButtonText, i == selected ? contrast : colors.text);
        chip->setPalette(p);
    }
    // The outlines are painted by the strip itself, so a moved selection needs the strip repainted
    // as well as the buttons.
    update();
}

bool DepthSymbolTabs::event(QEvent* e) {
    // Tab would otherwise move the focus by the window's order before the key handler sees it.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Shift+Tab arrives as Backtab and goes the same way as Tab. The key is consumed even when
        // no callback is set.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            if (m_focusSearch)
                m_focusSearch();
            return true;
        }
    }
    return QWidget::event(e);
}

void DepthSymbolTabs::keyPressEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Left && e->key() != Qt::Key_Right) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    if (m_chips.size() < 2 || !m_feed)
        return;
    const int step = e->key() == Qt::Key_Left ? -1 : 1;
    // The walk stops at the ends instead of wrapping. With three chips and the last selected,
    // Right gives clamp(3, 0, 2) = 2 and nothing is sent. With none selected (-1), Left and Right
    // both give 0, the first chip.
    const int target = std::clamp(selectedIndex() + step, 0, int(m_chips.size()) - 1);
    if (target != selectedIndex())
        m_feed->selectTab(m_slot, target);
}

void DepthSymbolTabs::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    update();
}

void DepthSymbolTabs::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    update();
}

void DepthSymbolTabs::paintEvent(QPaintEvent*) {
    // The focused strip rings its selected chip; the others keep a faint outline.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors colors = ThemeColors::of(this);
    const int selected = selectedIndex();
    for (int i = 0; i < m_chips.size(); ++i) {
        // The outline rings a chip and its clear button as one unit. It reaches one pixel past
        // them because child widgets draw over their parent and would hide a line beneath them.
        const QRect chip = m_chips.at(i)->geometry().united(m_clears.at(i)->geometry());
        const bool ring = i == selected && hasFocus();
        p.setPen(QPen(ring ? colors.accent : withAlpha(colors.border, 0.15), ring ? 1.8 : 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(chip).adjusted(-1, -1, 1, 1), 4, 4);
    }
}

} // namespace app::orders::ui
