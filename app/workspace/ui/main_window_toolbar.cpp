#include "app/workspace/ui/main_window_toolbar.h"

#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/window_scale.h"
#include "app/ui_kit/ui/controls/text_form_field.h"
#include "app/ui_kit/ui/desktop/form_kit.h"
#include "app/watch/favourite_symbol_options.h"
#include "app/watch/ui/favourite_symbol_picker.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/workspace_commands.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QHBoxLayout>
#include <QHash>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabBar>
#include <QTimer>

namespace app::workspace::ui {

namespace kit = app::ui_kit::ui;
using Role = watch::FavouriteSymbolOptionsModel::Role;

namespace {

// Tabs as high as the bar, which the window's scale sizes with the row, so a small window's
// lower row never cuts their titles.
class PanelTabBar final : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override {
        QSize s = QTabBar::tabSizeHint(index);
        s.setHeight(height());
        return s;
    }
    QSize minimumTabSizeHint(int index) const override {
        QSize s = QTabBar::minimumTabSizeHint(index);
        s.setHeight(height());
        return s;
    }
};

const QString kWatchPanel = QStringLiteral("2");
// The Orders button opens the orders still working in the market: the Outstanding Logs.
const QString kOrderLogPanel = QStringLiteral("11");
} // namespace

MainWindowToolbar::MainWindowToolbar(DesktopWorkspaceController& workspace,
                                     WorkspaceCommands& commands, WorkspaceUi& ui, QWidget* parent)
    : QWidget(parent)
    , m_ws(workspace)
    , m_commands(commands)
    , m_ui(ui) {
    setObjectName(QStringLiteral("mainWindowToolbar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(10);

    m_box = new kit::AppTextFormField({}, this);
    m_box->setObjectName(QStringLiteral("toolbarSearchSymbol"));
    m_box->setHint(QStringLiteral("Search Symbol"));
    m_box->edit()->setAccessibleName(QStringLiteral("Search Symbol"));
    m_box->box()->setPadding(8, 2);
    m_box->setFixedSize(kSearchWidth, kSearchHeight);
    m_box->setOnChanged([this](const QString& text) { onTyped(text); });
    m_box->setOnSubmitted([this](const QString&) { onEnter(); });
    row->addWidget(m_box);

    // The offers are the market watch's add-symbol offers, ranked by the caller: the completer
    // only shows them, it filters nothing itself.
    m_offers = new QStandardItemModel(this);
    m_completer = new QCompleter(m_offers, this);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setCompletionRole(Role::SymbolRole);
    m_completer->setMaxVisibleItems(kPopupMaxHeight /
                                    watch::FavouriteSymbolOptionDelegate::kRowHeight);
    m_completer->setWidget(m_box->edit());
    QAbstractItemView* list = m_completer->popup();
    list->setObjectName(QStringLiteral("toolbarSymbolSuggestions"));
    list->setAccessibleName(QStringLiteral("Symbol suggestions"));
    list->setItemDelegate(new watch::FavouriteSymbolOptionDelegate(list));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setMouseTracking(true);
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) { pickOffer(index.row()); });

    m_orders = new kit::PillButton(kit::PillButton::Style::chip, QStringLiteral("Orders"), this);
    m_orders->setObjectName(QStringLiteral("toolbarOrders"));
    m_orders->setAccessibleName(QStringLiteral("Orders"));
    m_orders->setIcon(kit::KitIcon::list);
    m_orders->setOnTap(m_commands.logPanelOrTab(kOrderLogPanel));
    row->addWidget(m_orders);

    m_tabs = new PanelTabBar(this);
    m_tabs->setFixedHeight(kSearchHeight);
    m_tabs->setObjectName(QStringLiteral("toolbarPanelTabs"));
    m_tabs->setAccessibleName(QStringLiteral("Open panels"));
    m_tabs->setTabsClosable(true);
    m_tabs->setMovable(false);
    m_tabs->setExpanding(false);
    m_tabs->setDocumentMode(true);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setElideMode(Qt::ElideRight);
    m_tabs->setFocusPolicy(Qt::StrongFocus);
    row->addWidget(m_tabs, 1);

    const auto idAt = [this](int i) { return m_tabs->tabData(i).toString(); };
    // A click focuses the panel, also the current tab's when nothing is focused; the arrow keys
    // move the current tab and focus its panel the same way.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this, idAt](int i) {
        if (i >= 0)
            m_ws.focusPanel(idAt(i));
    });
    connect(m_tabs, &QTabBar::currentChanged, this, [this, idAt](int i) {
        if (i >= 0 && !m_refreshing)
            m_ws.focusPanel(idAt(i));
    });
    connect(m_tabs, &QTabBar::tabCloseRequested, this, [this, idAt](int i) {
        const QString id = idAt(i);
        if (m_ws.isPanelVisible(id) && isClosable(id))
            m_ws.togglePanel(id);
    });
    const auto follow = [this] { scheduleRefresh(); };
    connect(&m_ws, &DesktopWorkspaceController::panelsChanged, this, follow);
    connect(&m_ws, &DesktopWorkspaceController::focusedPanelIdChanged, this, follow);
    connect(&m_ws, &DesktopWorkspaceController::currentPageChanged, this, follow);
    connect(&m_ws, &DesktopWorkspaceController::homePresetChanged, this, follow);
    refreshTabs();
}

QAbstractItemView* MainWindowToolbar::suggestions() const {
    return m_completer->popup();
}

QStringList MainWindowToolbar::offeredKeys() const {
    QStringList out;
    for (int i = 0; i < m_offers->rowCount(); ++i) {
        const QModelIndex index = m_offers->index(i, 0);
        out << index.data(Role::MarketRole).toString() + u'_' +
                   index.data(Role::SymbolRole).toString();
    }
    return out;
}

QStringList MainWindowToolbar::tabPanelIds() const {
    QStringList out;
    for (int i = 0; i < m_tabs->count(); ++i)
        out << m_tabs->tabData(i).toString();
    return out;
}

bool MainWindowToolbar::isClosable(const QString& id) const {
    // As the panel's own frame: the page's panel and the tiles of a docked Home have no close.
    return m_ws.panelIdOfPage() != id && !m_ws.isDockedTile(id);
}

void MainWindowToolbar::scheduleRefresh() {
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_refreshQueued = false;
        refreshTabs();
    });
}

void MainWindowToolbar::refreshTabs() {
    m_refreshing = true;
    const QSignalBlocker block(m_tabs);
    while (m_tabs->count() > 0)
        m_tabs->removeTab(m_tabs->count() - 1);
    const auto side = QTabBar::ButtonPosition(
        m_tabs->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, m_tabs));
    const QString focused = m_ws.focusedPanelId();
    // A tab keeps its place while its panel stays shown (focusing a panel restacks the canvas,
    // not the strip); a newly shown panel's tab comes last. A page switch starts again.
    QHash<QString, const PanelWindow*> shown;
    QStringList newcomers;
    for (const PanelWindow& p : m_ws.panels()) {
        if (!p.isVisible)
            continue;
        shown.insert(p.id, &p);
        if (m_tabOrderPage != m_ws.currentPage() || !m_tabOrder.contains(p.id))
            newcomers << p.id;
    }
    if (m_tabOrderPage != m_ws.currentPage())
        m_tabOrder.clear();
    m_tabOrderPage = m_ws.currentPage();
    m_tabOrder.removeIf([&](const QString& id) { return !shown.contains(id); });
    m_tabOrder << newcomers;
    int current = -1;
    for (const QString& id : std::as_const(m_tabOrder)) {
        const PanelWindow& p = *shown.value(id);
        const int i = m_tabs->addTab(p.title);
        m_tabs->setTabData(i, p.id);
        m_tabs->setTabToolTip(i, p.title);
        QWidget* close = m_tabs->tabButton(i, side);
        if (!isClosable(p.id)) {
            m_tabs->setTabButton(i, side, nullptr); // hides it only
            delete close;
        } else if (close) {
            close->setAccessibleName(QStringLiteral("Close ") + p.title);
            close->setToolTip(QStringLiteral("Close ") + p.title);
        }
        if (p.id == focused)
            current = i;
    }
    // As the canvas draws it: the focused panel, else the topmost one.
    if (current < 0 && !m_ws.panels().isEmpty()) {
        for (auto it = m_ws.panels().crbegin(); it != m_ws.panels().crend() && current < 0; ++it)
            if (it->isVisible)
                current = int(m_tabOrder.indexOf(it->id));
    }
    if (m_tabs->count() > 0)
        m_tabs->setCurrentIndex(current >= 0 ? current : m_tabs->count() - 1);
    m_refreshing = false;
}

void MainWindowToolbar::onTyped(const QString& text) {
    QLineEdit* edit = m_box->edit();
    const QString upper = text.toUpper();
    if (upper != text) { // shown as capitals, the cursor where it was
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    }
    m_offers->clear();
    const QList<watch::SymbolEntity> offers =
        m_search.offers ? m_search.offers(upper) : QList<watch::SymbolEntity>();
    for (const watch::SymbolEntity& s : offers) {
        auto* item = new QStandardItem(s.symbolCode);
        item->setData(s.market, Role::MarketRole);
        item->setData(s.symbolCode, Role::SymbolRole);
        item->setData(s.symbolName, Role::NameRole);
        item->setEditable(false);
        m_offers->appendRow(item);
    }
    QAbstractItemView* list = suggestions();
    if (offers.isEmpty()) {
        list->hide();
        return;
    }
    const int rows = qMin(int(offers.size()), m_completer->maxVisibleItems());
    list->setPalette(palette()); // a window of its own: it takes the frame's theme
    m_completer->complete(QRect(0, 0, kit::scaledWidth(this, kPopupWidth), edit->height()));
    // Whole rows, as high as the list draws them.
    const int rowHeight = qMax(1, list->sizeHintForRow(0));
    list->setFixedHeight(rows * rowHeight + 2 * list->frameWidth());
}

void MainWindowToolbar::onEnter() {
    // The box hears Enter before the list does: a highlighted offer is the list's to pick.
    if (suggestions()->isVisible() && suggestions()->currentIndex().isValid())
        return;
    const QString typed = m_box->edit()->text().trimmed();
    if (typed.isEmpty())
        return;
    // Enter without a highlighted offer takes the best one; with none, the user hears why.
    if (m_offers->rowCount() > 0)
        pickOffer(0);
    else
        m_ui.showStatusToast(QStringLiteral("No match for ") + typed);
}

void MainWindowToolbar::pickOffer(int row) {
    if (row < 0 || row >= m_offers->rowCount())
        return;
    const QModelIndex index = m_offers->index(row, 0);
    const QString market = index.data(Role::MarketRole).toString();
    const QString symbol = index.data(Role::SymbolRole).toString();
    suggestions()->hide();
    m_box->edit()->clear();
    m_offers->clear();
    reveal(market, symbol);
}

void MainWindowToolbar::reveal(const QString& market, const QString& symbol) {
    if (!m_search.reveal)
        return;
    // The symbol is shown where the user looks for it: the market watch comes forward, as its
    // menu command brings it. A watch that was hidden is built by the canvas on its next sync,
    // so the reveal waits for that turn.
    const bool wasShown = m_ws.isPanelVisible(kWatchPanel);
    m_commands.panel(kWatchPanel)();
    const auto run = [this, market, symbol] {
        const QString notice = m_search.reveal(market, symbol);
        if (!notice.isEmpty())
            m_ui.showStatusToast(notice);
    };
    if (wasShown)
        run();
    else
        QTimer::singleShot(0, this, run);
}

MainWindowToolbar* buildMainWindowToolbar(DesktopWorkspaceController& workspace,
                                          WorkspaceCommands& commands, WorkspaceUi& ui,
                                          QWidget* parent) {
    return new MainWindowToolbar(workspace, commands, ui, parent);
}

} // namespace app::workspace::ui
