/*
 * Shows a row of tab buttons with a sliding highlight, and a panel that puts this row above a
 * stack of pages built on demand. A click updates the strip and emits its tabChosen; the panel
 * then builds the page if needed, switches the stack and emits its own tabChosen. Choosing a tab
 * from code, through setCurrentTab or showTab, emits nothing. One tab number indexes the buttons,
 * the stack and the list of built pages, so the three must keep the same order.
 */
#include "app/order_status/ui/logs_tab_strip.h"

#include "app/ui_kit/ui/common/theme_colors.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace app::order_status::ui {

LogsTabStrip::LogsTabStrip(QWidget* parent)
    : QWidget(parent)
    , m_slide(new QVariantAnimation(this)) {
    setAccessibleName(QStringLiteral("Log tabs"));
    setFixedHeight(38);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < 5; ++i) {
        auto* tab = new QToolButton(this);
        tab->setAutoRaise(true);
        tab->setCheckable(true);
        // Ignoring the text's width and giving each button the same stretch makes the tabs equally
        // wide, which paintEvent relies on when it places the box.
        tab->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        // A checkable button toggles itself on a click, so clicking the current tab would uncheck
        // it; setCurrentTab checks it again before the signal goes out.
        connect(tab, &QToolButton::clicked, this, [this, i] {
            setCurrentTab(i);
            Q_EMIT tabChosen(i);
        });
        row->addWidget(tab, 1);
        m_tabs << tab;
    }
    m_slide->setDuration(kSlideMs);
    // The cubic ease-in-out of (0.645, 0.045, 0.355, 1.0).
    m_slide->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_alignment = v.toDouble();
        update();
    });
    relabel();
}

QStringList LogsTabStrip::labelsFor(int width, bool threeTabs) {
    QStringList labels =
        width >= kLongNamesWidth
            ? QStringList{QStringLiteral("Outstanding Logs"), QStringLiteral("Trade Logs"),
                          QStringLiteral("Activity Logs"), QStringLiteral("Consolidated Trade"),
                          QStringLiteral("Consolidated Outstanding")}
            : QStringList{QStringLiteral("Outstanding"), QStringLiteral("Trade"),
                          QStringLiteral("Activity"), QStringLiteral("Consol. Trade"),
                          QStringLiteral("Consol. Outst.")};
    if (threeTabs)
        labels = labels.mid(0, 3);
    return labels;
}

// Spreads the shown tabs evenly over -1 to 1. Tab 1 of five gives 1 / 4 * 2 - 1 = -0.5, while tab
// 1 of three gives 0.
double LogsTabStrip::alignmentOf(int tab) const {
    const int n = tabCount();
    return n <= 1 ? 0 : double(tab) / (n - 1) * 2 - 1;
}

void LogsTabStrip::setCurrentTab(int tab) {
    // The range follows the tab count, so 3 and 4 are ignored while three tabs show.
    if (tab < 0 || tab >= tabCount())
        return;
    const bool moved = tab != m_current;
    m_current = tab;
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs.at(i)->setChecked(i == tab);
    // A click arrives here twice, once from the button and once through LogsPanel::showTab. The
    // second call finds the tab unchanged but the slide running, so it must not snap the box to
    // its end.
    if (!moved && m_slide->state() != QAbstractAnimation::Running) {
        m_alignment = alignmentOf(tab);
        update();
        return;
    }
    m_slide->stop();
    // Starting from the box's present place, not from the old tab's, keeps it from jumping when a
    // new choice comes in mid-slide.
    m_slide->setStartValue(m_alignment);
    m_slide->setEndValue(alignmentOf(tab));
    m_slide->start();
}

void LogsTabStrip::setThreeTabs(bool threeTabs) {
    if (threeTabs == m_threeTabs)
        return;
    m_threeTabs = threeTabs;
    relabel();
}

QStringList LogsTabStrip::shownLabels() const {
    QStringList out;
    // isHidden() looks at the button's own flag, so the labels are right even before the strip
    // itself is on screen.
    for (QToolButton* t : m_tabs)
        if (!t->isHidden())
            out << t->text();
    return out;
}

void LogsTabStrip::relabel() {
    const QStringList labels = labelsFor(width(), m_threeTabs);
    for (int i = 0; i < m_tabs.size(); ++i) {
        QToolButton* tab = m_tabs.at(i);
        tab->setVisible(i < labels.size());
        if (i < labels.size()) {
            tab->setText(labels.at(i));
            // The long name always: the short ones are the same tabs, squeezed.
            tab->setAccessibleName(labelsFor(kLongNamesWidth, false).at(i));
        }
        tab->setChecked(i == m_current);
    }
    // The current tab may lie beyond the shown ones: with m_current 4 and three tabs, the box is
    // placed at tab 2.
    m_alignment = alignmentOf(std::min(m_current, tabCount() - 1));
    update();
}

void LogsTabStrip::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    relabel();
}

void LogsTabStrip::paintEvent(QPaintEvent*) {
    const ui_kit::ui::ThemeColors theme = ui_kit::ui::ThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int n = tabCount();
    const double boxWidth = double(width()) / n;
    // At 1000 px with five tabs the box is 200 wide; alignment -0.5 gives 0.25 * 800 = 200, the
    // left edge of tab 1.
    const double x = (m_alignment + 1) / 2 * (width() - boxWidth);
    p.setPen(Qt::NoPen);
    p.setBrush(ui_kit::ui::withAlpha(theme.accent, 0.18));
    p.drawRoundedRect(QRectF(x + 2, 3, boxWidth - 4, height() - 6), 8, 8);
}

LogsPanel::LogsPanel(PageFactory pageFor, QWidget* parent)
    : QWidget(parent)
    , m_pageFor(std::move(pageFor))
    , m_strip(new LogsTabStrip(this))
    , m_pages(new QStackedWidget(this)) {
    setAccessibleName(QStringLiteral("Logs"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_strip);
    column->addWidget(m_pages, 1);
    for (int i = 0; i < 5; ++i) {
        auto* holder = new QWidget(m_pages);
        auto* l = new QVBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        m_pages->addWidget(holder);
        // An empty slot per tab, needed before showTab(0) below reads the list by index.
        m_built << QPointer<QWidget>();
    }
    connect(m_strip, &LogsTabStrip::tabChosen, this, [this](int tab) {
        // The page is built and current before the signal is passed on, so a listener can already
        // use currentPage().
        showTab(tab);
        Q_EMIT tabChosen(tab);
    });
    showTab(0);
}

// Null when the factory gave no page for this tab or the page has since been deleted.
QWidget* LogsPanel::currentPage() const {
    return m_built.value(m_pages->currentIndex());
}

void LogsPanel::showTab(int tab) {
    if (tab < 0 || tab > 4)
        return;
    if (m_strip->threeTabs() && tab > 2)
        tab = 0;
    // The QPointer clears itself when a page is destroyed, so the next visit builds a new one. A
    // factory that returned null is likewise asked again.
    if (!m_built.at(tab) && m_pageFor) {
        QWidget* holder = m_pages->widget(tab);
        QWidget* page = m_pageFor(tab, holder);
        if (page)
            holder->layout()->addWidget(page);
        m_built[tab] = page;
    }
    m_pages->setCurrentIndex(tab);
    m_strip->setCurrentTab(tab);
}

// Pages above tab 2 stay built while their tabs are hidden and are reused once five tabs return.
// The strip changes first, as showTab reads the flag from it.
void LogsPanel::setThreeTabs(bool threeTabs) {
    m_strip->setThreeTabs(threeTabs);
    if (threeTabs && m_pages->currentIndex() > 2) {
        // After the frame, as the workspace's own choice of tab may still be on its way.
        QTimer::singleShot(0, this, [this] {
            showTab(0);
            Q_EMIT tabChosen(0);
        });
    }
}

} // namespace app::order_status::ui
