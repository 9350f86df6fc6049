/*
 * Stacks two grids in a vertical splitter, each under a header with a count, and keeps the
 * divider's place as a fraction. The grids draw on the controller's two cap models, while the
 * counts come from capWatchSets() and are rewritten when a model resets or gains rows. A drag
 * stores its fraction in m_split, and each resize turns that fraction back into pixel heights. The
 * refresh button only emits refreshRequested; whoever does the loading reports back through
 * setLoading().
 */
#include "app/watch/ui/capwatch_view.h"

#include "app/ui_kit/ui/feedback/loading_overlay.h"

#include <QVBoxLayout>

namespace app::watch {

namespace {
// Lightness runs from 0 to 255, so a window colour above the middle counts as light.
bool isLightPalette(const QPalette& pal) {
    return pal.color(QPalette::Window).lightness() > 128;
}
} // namespace

CapWatchView::CapWatchView(WatchController& controller, WatchColumnSettings& columns,
                           WatchAppearance& appearance, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller) {
    setObjectName(QStringLiteral("capWatchView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setHandleWidth(kDividerHeight);
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);

    m_upper = new MarketWatchGridView(controller, controller.upperCapModel(), columns, appearance);
    m_upper->setObjectName(QStringLiteral("upperCapGrid"));
    m_upper->setAccessibleName(QStringLiteral("Upper Cap"));
    m_lower = new MarketWatchGridView(controller, controller.lowerLockModel(), columns, appearance);
    m_lower->setObjectName(QStringLiteral("lowerLockGrid"));
    m_lower->setAccessibleName(QStringLiteral("Lower Lock"));
    m_refresh = new QToolButton;
    m_refresh->setObjectName(QStringLiteral("capWatchRefresh"));
    m_refresh->setText(QStringLiteral("⟳"));
    m_refresh->setToolTip(tr("Refresh"));
    m_refresh->setAutoRaise(true);
    connect(m_refresh, &QToolButton::clicked, this, &CapWatchView::refreshRequested);
    auto* control = new QWidget;
    auto* controlRow = new QHBoxLayout(control);
    controlRow->setContentsMargins(0, 0, 0, 0);
    controlRow->addWidget(m_refresh);
    m_ring = new ui_kit::ui::Spinner(16, 2, control);
    m_ring->setObjectName(QStringLiteral("capWatchProgress"));
    m_ring->hide();
    controlRow->addWidget(m_ring);
    // section() fills in the title pointers by reference, so both calls must come before the first
    // updateTitles().
    m_splitter->addWidget(section(m_upperTitle, m_upper, control));
    m_splitter->addWidget(section(m_lowerTitle, m_lower, nullptr));
    // Only the user's drags are stored; sizes set by applySplit() are skipped through m_applying.
    // Parts of 300 and 100 give 300 / 400 = 0.75, while 40 and 360 give 0.1, which is stored as
    // 0.15.
    connect(m_splitter, &QSplitter::splitterMoved, this, [this]() {
        if (m_applying)
            return;
        const QList<int> sizes = m_splitter->sizes();
        const int h = sizes.value(0) + sizes.value(1);
        if (h > 0)
            m_split = qBound(kMinSplit, double(sizes.value(0)) / h, kMaxSplit);
    });
    for (WatchGridModel* model : {&controller.upperCapModel(), &controller.lowerLockModel()}) {
        connect(model, &QAbstractItemModel::modelReset, this, &CapWatchView::updateTitles);
        connect(model, &QAbstractItemModel::rowsInserted, this, &CapWatchView::updateTitles);
    }
    updateTitles();
}

QWidget* CapWatchView::section(QLabel*& title, MarketWatchGridView* grid, QWidget* refresh) {
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(8, 4, 8, 0);
    title = new QLabel;
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    head->addWidget(title, 1);
    // Only the upper section passes a control; null leaves the title alone in its header.
    if (refresh)
        head->addWidget(refresh);
    v->addLayout(head);
    v->addWidget(grid, 1);
    return box;
}

void CapWatchView::updateTitles() {
    // The palette is read on each call, so the darker or lighter pair of title colours suits the
    // theme of that moment.
    const bool light = isLightPalette(palette());
    const CapWatchSets& sets = m_controller.capWatchSets();
    m_upperTitle->setText(QStringLiteral("Upper Capped: ") +
                          QString::number(sets.upperCapped.size()));
    m_lowerTitle->setText(QStringLiteral("Lower Locked: ") +
                          QString::number(sets.lowerLocked.size()));
    m_upperTitle->setStyleSheet(QStringLiteral("color: %1;").arg(light ? "#067A52" : "#26A474"));
    m_lowerTitle->setStyleSheet(QStringLiteral("color: %1;").arg(light ? "#BE2233" : "#DD5F60"));
}

void CapWatchView::setLoading(bool loading) {
    m_loading = loading;
    // While the list loads the control shows that instead of offering a second load.
    m_refresh->setEnabled(!loading);
    m_refresh->setVisible(!loading);
    m_ring->setVisible(loading);
    // The counts are read again at the end of a load, whether or not a model signalled a change.
    if (!loading)
        updateTitles();
}

int CapWatchView::upperHeightFor(int height, double split) {
    const int h = height - kDividerHeight;
    // Below twice the minimum the bounds further down would cross, so a short view is halved: a
    // height of 210 leaves 200, and 100 for the upper part.
    if (h <= 2 * kMinSection)
        return h / 2;
    // With a height of 610, 600 is shared out: a split of 0.5 gives 300, 0.15 gives 90 and is
    // raised to 120, 0.85 gives 510 and is cut to 480 so that the lower part keeps its 120.
    return qBound(kMinSection, int(split * h), h - kMinSection);
}

void CapWatchView::applySplit() {
    m_applying = true;
    const int h = height() - kDividerHeight;
    const int upper = upperHeightFor(height(), m_split);
    m_splitter->setSizes({upper, qMax(0, h - upper)});
    m_applying = false;
}

void CapWatchView::resizeEvent(QResizeEvent* e) {
    // m_split is not changed by a resize, so a view made small and then large again returns to the
    // user's proportion.
    QWidget::resizeEvent(e);
    applySplit();
}

} // namespace app::watch
