/*
 * Searches the symbol master list as the user types and shows the matches as rows that can be
 * opened or acted on. The typed text and the two filter chips each set one piece of state, and a
 * single rebuild then derives the chips, rows, count and empty message from that state. A reload
 * of the master list takes the same path. Everything outside the page is reached through the
 * ports, which are filled from the signed-in home or handed in directly.
 */
#include "app/page_set/ui/symbol_search_page.h"

#include "app/core/net/logo_image_cache.h"
#include "app/page_set/page_set_home.h"
#include "app/page_set/page_set_watch_controller.h"
#include "app/page_set/page_set_watch_lists.h"
#include "app/session/session_context.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/success_dialog.h"
#include "app/ui_kit/ui/controls/symbol_logo.h"
#include "app/ui_kit/ui/controls/text_form_field.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"
#include "app/watch/reference_data.h"
#include "engine/api/clock.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace {
// Each row carries its market and code under these roles, so that actions need not take them out
// of the displayed text.
constexpr int kMarketRole = Qt::UserRole + 1;
constexpr int kCodeRole = Qt::UserRole + 2;

constexpr int kResultLogoSize = 32;

// The master lambda shares ownership of the reference data, which also keeps the raw reloads
// pointer valid while the ports exist. The other lambdas hold the home by reference, so the home
// must outlive the page.
SymbolSearchPage::Ports portsOf(PageSetHome& home) {
    SymbolSearchPage::Ports p;
    std::shared_ptr<watch::ReferenceData> data = home.referenceData();
    p.reloads = data.get();
    p.master = [data]() -> const watch::SymbolMaster* { return data ? &data->master() : nullptr; };
    p.level = home.record().csVersion;
    p.openRoute = [&home](const QString& route, const QVariant& arguments) {
        home.openRoute(route, arguments);
    };
    p.addToFirstGroup = [&home](const QString& market, const QString& code) {
        return home.watchList().addSymbolToFirstGroup(market, code);
    };
    p.clock = &home.watchList().clock();
    p.logos = &core::logoImageCacheOf(home.app());
    return p;
}
} // namespace

SymbolSearchPage::SymbolSearchPage(PageSetHome& home, std::function<void()> back, QWidget* parent)
    : SymbolSearchPage(portsOf(home), std::move(back), parent) {}

// Builds the whole page from the ports alone; the constructor above merely translates a home into
// them.
SymbolSearchPage::SymbolSearchPage(Ports ports, std::function<void()> back, QWidget* parent)
    : QWidget(parent)
    , m_ports(std::move(ports)) {
    setAccessibleName(QStringLiteral("Symbol Search"));
    auto* column = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* backButton = new ui_kit::ui::BackArrowButton(
        [back] {
            if (back)
                back();
        },
        this);
    // The app's standard text input, with a search icon in front and capitals suggested.
    auto* search = new ui_kit::ui::AppTextFormField({}, this);
    search->setObjectName(QStringLiteral("symbolSearchField"));
    search->setHint(QStringLiteral("Search stocks, symbols or companies"));
    m_field = search->edit();
    m_field->setAccessibleName(QStringLiteral("Search stocks, symbols or companies"));
    m_field->setInputMethodHints(Qt::ImhPreferUppercase);
    auto* icon = new ui_kit::ui::KitIconButton(ui_kit::ui::KitIcon::search,
                                               QPalette::PlaceholderText, 18, search->box());
    // The icon is decoration: it is no focus stop, and clicks on it pass through to the box behind
    // it.
    icon->setFocusPolicy(Qt::NoFocus);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    icon->setAccessibleName(QStringLiteral("Search"));
    search->box()->addLeading(icon);
    // setQuery rebuilds the chips, the list and the count, which are created further down. The
    // field's text must therefore not change before the constructor is through.
    connect(m_field, &QLineEdit::textChanged, this, &SymbolSearchPage::setQuery);
    bar->addWidget(backButton);
    bar->addWidget(search, 1);
    column->addLayout(bar);

    auto* chips = new QHBoxLayout;
    m_all = new SymbolFilterChip(QStringLiteral("All"), {}, this);
    m_shariah = new SymbolFilterChip(QStringLiteral("Shariah Compliant"), {}, this);
    // clicked is used instead of toggled because rebuild() calls setChecked(), which emits toggled
    // but not clicked. With toggled, a rebuild would set off another one.
    connect(m_all, &QAbstractButton::clicked, this, [this] { setShariahOnly(false); });
    connect(m_shariah, &QAbstractButton::clicked, this, [this] { setShariahOnly(true); });
    m_count = new QLabel(this);
    m_count->setAccessibleName(QStringLiteral("Result count"));
    chips->addWidget(m_all);
    chips->addWidget(m_shariah);
    chips->addStretch(1);
    chips->addWidget(m_count);
    column->addLayout(chips);

    m_stack = new QStackedWidget(this);
    m_results = new QListWidget(m_stack);
    m_results->setAccessibleName(QStringLiteral("Symbols"));
    m_results->setItemDelegate(
        new ui_kit::ui::SymbolLogoItemDelegate(m_ports.logos, kResultLogoSize, m_results));
    m_results->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_results, &QListWidget::customContextMenuRequested, this,
            &SymbolSearchPage::showRowMenu);
    // A tap opens the row, and Enter the current one. The list's own activation is left out:
    // it would open a double-clicked row a second time.
    connect(m_results, &QListWidget::itemClicked, this, &SymbolSearchPage::openRow);
    // The filter catches Enter before the list sees it.
    m_results->installEventFilter(this);
    auto* none = new QLabel(QStringLiteral("No symbols found"), m_stack);
    none->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_results);
    m_stack->addWidget(none);
    column->addWidget(m_stack, 1);
    if (m_ports.reloads)
        connect(m_ports.reloads, &watch::ReferenceData::symbolListLoaded, this,
                &SymbolSearchPage::rebuild);
    // The first fill, with an empty query and the Shariah filter off.
    rebuild();
}

// A spontaneous show, such as the window being restored by the system, leaves the focus where it
// was.
void SymbolSearchPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus asked for before the page is in its window is lost; the box takes the keys once the
    // page shows, so typing starts at once.
    if (!event->spontaneous())
        m_field->setFocus(Qt::OtherFocusReason);
}

// Returning true consumes the key, so the list does not also act on it. Both the main Return key
// and the keypad's Enter count.
bool SymbolSearchPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_results && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openRow(m_results->currentItem());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Builds the trading route's argument: market "REG" and code "ABC" give "REG_ABC". The item is
// null when Enter is pressed and the list has no current row.
void SymbolSearchPage::openRow(QListWidgetItem* item) {
    if (!item)
        return;
    const QString key =
        item->data(kMarketRole).toString() + u'_' + item->data(kCodeRole).toString();
    if (m_ports.openRoute)
        m_ports.openRoute(QStringLiteral("/BuySell"), key);
}

void SymbolSearchPage::setQuery(const QString& text) {
    // Spaces around the text and letter case are levelled here, so " abc " searches for "ABC".
    m_query = text.trimmed().toUpper();
    rebuild();
}

void SymbolSearchPage::setShariahOnly(bool on) {
    m_shariahOnly = on;
    rebuild();
}

// Replaces every row, so item pointers and the current row from before the call are no longer
// valid.
void SymbolSearchPage::rebuild() {
    // A click on the chip that is already active unchecks it in the button itself; setting both
    // chips from the flag checks it again and keeps exactly one active.
    m_all->setChecked(!m_shariahOnly);
    m_shariah->setChecked(m_shariahOnly);
    // Stays empty while there is no master list, which then shows as "0 symbols" and the empty
    // message.
    QList<watch::SymbolEntity> symbols;
    if (const watch::SymbolMaster* master = m_ports.master ? m_ports.master() : nullptr)
        symbols =
            watch_lists::symbolSearchResults(master->symbolList().symbols, m_query, m_shariahOnly);
    m_results->clear();
    for (const watch::SymbolEntity& s : symbols) {
        const QString compliant =
            s.shariaStatus == u"Y" ? QStringLiteral("  ") + watch_lists::kShariahMark : QString();
        // Passing the list as parent appends the item and gives the list ownership. A row reads
        // like "ABC   [REG]" with the company name on a second line, and a compliant symbol has
        // its mark after the code.
        auto* item = new QListWidgetItem(s.symbolCode + compliant + QStringLiteral("   [") +
                                             s.market + QStringLiteral("]\n") + s.symbolName,
                                         m_results);
        item->setData(kMarketRole, s.market);
        item->setData(kCodeRole, s.symbolCode);
        item->setData(ui_kit::ui::SymbolLogoItemDelegate::kUrlRole, s.symbolImg);
    }
    m_count->setText(QString::number(symbols.size()) + QStringLiteral(" symbols"));
    // The indexes follow the order in which the constructor added the widgets: 0 is the list, 1
    // the message.
    m_stack->setCurrentIndex(symbols.isEmpty() ? 1 : 0);
}

QStringList SymbolSearchPage::rowActions() const {
    return watch_lists::shortRowActions(m_ports.level);
}

// Actions are recognised by their text, so the strings compared here have to match those
// rowActions() offers; another text does nothing. A row outside the list gives a null item and
// ends the call.
void SymbolSearchPage::runRowAction(int row, const QString& action) {
    QListWidgetItem* item = m_results->item(row);
    if (!item)
        return;
    const QString market = item->data(kMarketRole).toString();
    const QString code = item->data(kCodeRole).toString();
    if (action == u"Analytics") {
        // This route takes a string list with the code alone, not the joined market and code that
        // "/BuySell" gets.
        if (m_ports.openRoute)
            m_ports.openRoute(QStringLiteral("/Analytics"), QStringList{code});
    } else if (action == u"Add To Favourite" && m_ports.addToFirstGroup) {
        const QString text = m_ports.addToFirstGroup(market, code);
        // An empty text means there is nothing to report, and no dialog opens.
        if (text.isEmpty())
            return;
        // The user may close the dialog before the 3100 ms are over. The guarded pointer is then
        // null, and the timer's callback leaves it alone.
        QPointer<ui_kit::ui::SuccessDialog> dialog = ui_kit::ui::SuccessDialog::open(this, text);
        if (m_ports.clock)
            m_ports.clock->singleShot(kSuccessCloseMs, dialog, [dialog] {
                if (dialog)
                    dialog->close();
            });
    }
}

void SymbolSearchPage::showRowMenu(const QPoint& at) {
    QListWidgetItem* item = m_results->itemAt(at);
    if (!item)
        return;
    // The requested position is in viewport coordinates, which is why the lookup above uses it
    // directly and the menu maps it through the viewport. exec() waits for a choice and gives null
    // if the menu is dismissed.
    QMenu menu(this);
    menu.setAccessibleName(QStringLiteral("Symbol actions"));
    for (const QString& action : rowActions())
        menu.addAction(action);
    if (QAction* chosen = menu.exec(m_results->viewport()->mapToGlobal(at)))
        runRowAction(m_results->row(item), chosen->text());
}

} // namespace app::page_set::ui
