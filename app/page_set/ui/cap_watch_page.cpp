#include "app/page_set/ui/cap_watch_page.h"

#include "app/page_set/cap_watch_page_controller.h"
#include "app/page_set/ui/settings_pages.h"
#include "app/ui_kit/ui/controls/symbol_logo.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace {

QListWidget* section(QVBoxLayout* column, QWidget* parent, const QString& title, QLabel** count) {
    auto* header = new QHBoxLayout;
    auto* name = new QLabel(title, parent);
    QFont f = name->font();
    f.setBold(true);
    name->setFont(f);
    *count = new QLabel(parent);
    (*count)->setAccessibleName(title + QStringLiteral(" count"));
    header->addWidget(name);
    header->addStretch(1);
    header->addWidget(*count);
    column->addLayout(header);
    auto* list = new QListWidget(parent);
    list->setAccessibleName(title);
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setGridSize(QSize(170, 90));
    column->addWidget(list, 1);
    return list;
}

void fill(QListWidget* list, QLabel* count, const QList<watch::CapWatchItem>& items,
          const QColor& colour) {
    list->clear();
    for (const watch::CapWatchItem& item : items) {
        auto* card = new QListWidgetItem(
            item.symbolCode + u'\n' + item.price + QStringLiteral("  (") + item.volume +
                QStringLiteral(")\nTraded Vol :") + item.totalTradedVolume,
            list);
        card->setForeground(colour);
        card->setData(ui_kit::ui::SymbolLogoItemDelegate::kUrlRole, item.symbolImg);
    }
    count->setText(QStringLiteral("Total Symbols: ") + QString::number(items.size()));
}

constexpr int kLogoSize = 30;

} // namespace

CapWatchPage::CapWatchPage(CapWatchPageController& controller, std::function<void()> back,
                           QWidget* parent)
    : QWidget(parent)
    , m_controller(controller) {
    setAccessibleName(QStringLiteral("Cap Watch"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(
        new ui_kit::ui::TitledPageBar(QStringLiteral("Cap Watch"), std::move(back), this));
    m_upper = section(column, this, QStringLiteral("Upper Capped"), &m_upperCount);
    m_lower = section(column, this, QStringLiteral("Lower Locked"), &m_lowerCount);
    connect(&m_controller, &CapWatchPageController::updated, this, &CapWatchPage::rebuild);
    setLogoCache(nullptr);
    rebuild();
}

void CapWatchPage::setLogoCache(core::LogoImageCache* cache) {
    for (QListWidget* list : {m_upper, m_lower})
        list->setItemDelegate(new ui_kit::ui::SymbolLogoItemDelegate(cache, kLogoSize, list));
}

void CapWatchPage::rebuild() {
    fill(m_upper, m_upperCount, m_controller.upperCapped(), QColor(0x06, 0x7a, 0x52));
    fill(m_lower, m_lowerCount, m_controller.lowerLocked(), QColor(0xbe, 0x22, 0x33));
}

} // namespace app::page_set::ui
