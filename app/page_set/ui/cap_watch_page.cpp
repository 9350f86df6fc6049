/*
 * Builds a scrolling page with two sections of symbol cards and refills both whenever the
 * controller reports an update. The constructor lays out each section's header and an empty slot,
 * then connects to the controller and runs the first rebuild. A rebuild reads both lists afresh
 * and replaces each grid whole, so card pointers taken earlier are dead after it. The controller
 * is held by reference and must outlive the page.
 */
#include "app/page_set/ui/cap_watch_page.h"

#include "app/page_set/cap_watch_page_controller.h"
#include "app/page_set/ui/cap_watch_card.h"
#include "app/page_set/ui/settings_pages.h"
#include "app/ui_kit/ui/controls/list_helpers.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace {

// The section header: the title on the left, "Total Symbols: " and the count on the right.
QLabel* sectionHeader(QVBoxLayout* column, QWidget* parent, const QString& title) {
    auto* header = new QHBoxLayout;
    auto* name = new QLabel(title, parent);
    QFont f = name->font();
    f.setBold(true);
    name->setFont(f);
    auto* count = new QLabel(parent);
    count->setAccessibleName(title + QStringLiteral(" count"));
    header->addWidget(name);
    header->addStretch(1);
    header->addWidget(count);
    column->addLayout(header);
    return count;
}

// The search goes through all descendants, so it finds the bodies although each sits inside its
// card container. A section without a grid gives an empty list.
QList<CapWatchCardBody*> cardsOf(QWidget* grid) {
    return grid ? grid->findChildren<CapWatchCardBody*>() : QList<CapWatchCardBody*>{};
}

} // namespace

CapWatchPage::CapWatchPage(CapWatchPageController& controller, std::function<void()> back,
                           QWidget* parent)
    : QWidget(parent)
    , m_controller(controller) {
    setAccessibleName(QStringLiteral("Cap Watch"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(
        new ui_kit::ui::TitledPageBar(QStringLiteral("Cap Watch"), std::move(back), this));
    auto* scroll = new QScrollArea(this);
    scroll->setAccessibleName(QStringLiteral("Cap Watch lists"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With the bar off, content wider than the viewport would be cut with no way to reach it.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the grid takes the width
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(10, 0, 10, 10);
    // Both sections need their count label and slot before the first rebuild, since fill() uses
    // them unchecked.
    for (auto [section, title] : {std::pair{&m_upper, QStringLiteral("Upper Capped")},
                                  std::pair{&m_lower, QStringLiteral("Lower Locked")}}) {
        section->count = sectionHeader(column, body, title);
        section->slot = new QVBoxLayout;
        column->addLayout(section->slot);
        column->addSpacing(10);
    }
    column->addStretch(1);
    outer->addWidget(scroll, 1);
    connect(&m_controller, &CapWatchPageController::updated, this, &CapWatchPage::rebuild);
    rebuild();
}

QList<CapWatchCardBody*> CapWatchPage::upperCards() const {
    return cardsOf(m_upper.grid);
}

QList<CapWatchCardBody*> CapWatchPage::lowerCards() const {
    return cardsOf(m_lower.grid);
}

// Cards receive the cache only when they are built, so the existing ones must be replaced.
void CapWatchPage::setLogoCache(core::LogoImageCache* cache) {
    m_logos = cache;
    rebuild();
}

void CapWatchPage::fill(Section& section, bool upper) {
    const QList<watch::CapWatchItem> items =
        upper ? m_controller.upperCapped() : m_controller.lowerLocked();
    // On the first fill the grid is null and the delete does nothing. Later it destroys the old
    // cards at once and takes the grid out of the slot, which therefore holds one grid at a time.
    delete section.grid;
    section.grid = ui_kit::ui::makeCardGridView(
        int(items.size()),
        [&](int i) { return makeCapWatchCard(upper, items.at(i), m_logos, kCardHeight); }, kColumns,
        kRowSpacing, kColumnSpacing, kCardHeight);
    section.grid->setAccessibleName(upper ? QStringLiteral("Upper Capped")
                                          : QStringLiteral("Lower Locked"));
    section.slot->addWidget(section.grid);
    section.count->setText(QStringLiteral("Total Symbols: ") + QString::number(items.size()));
}

void CapWatchPage::rebuild() {
    fill(m_upper, true);
    fill(m_lower, false);
}

} // namespace app::page_set::ui
