/*
 * Holds the fixed table of panels and answers lookups by id for title, kind, colour, icon and
 * default window. Ids are decimal strings counted from "1", and catalogueIndex is the one place
 * that turns them into table positions. An unknown id is no error: the title, icon and window
 * functions fall back to generic values, while panelCatalogueEntry returns nothing. Default
 * positions are fractions of the workspace area passed in.
 */
#include "app/workspace/panel_catalogue.h"

#include <QStringList>

#include <array>

namespace app::workspace {

namespace {

// Plain character pointers let the whole table be constexpr; they become QStrings on lookup.
struct Row {
    const char* title;
    PanelKind kind;
    const char* icon;
};

// Serves the catalogue panels without a colour of their own as well as windows with an unknown id.
constexpr quint32 kPurple = 0xFF9C27B0;

// Index i holds id i + 1.
constexpr std::array<Row, kPanelCount> kRows{{
    {"Index Chart", PanelKind::Home, "show_chart"},
    {"Market Watch", PanelKind::Home, "table_rows"},
    {"Market Depth By Order", PanelKind::Home, "stacked_bar_chart"},
    {"Market Depth By Price", PanelKind::Home, "bar_chart"},
    {"Message Window", PanelKind::Home, "notifications_none"},
    {"Top Thirty Movers", PanelKind::Standard, "trending_up"},
    {"Indices Summary", PanelKind::Standard, "insights"},
    {"Symbol Browse", PanelKind::Standard, "search"},
    {"Daily Trade Log", PanelKind::Standard, "receipt_long"},
    {"Daily Activity Log", PanelKind::Standard, "history"},
    {"Daily Outstanding Log", PanelKind::Standard, "pending_actions"},
    {"Consolidated Trade Logs", PanelKind::Standard, "summarize"},
    {"Buy", PanelKind::Order, "swap_horiz"},
    {"Short Sell", PanelKind::Order, "trending_down"},
    {"Heat Map", PanelKind::Standard, "grid_view"},
    {"Cancel Order", PanelKind::Order, "cancel_outlined"},
    {"Account Position", PanelKind::Standard, "account_balance_wallet"},
    {"Consolidated Outstanding Logs", PanelKind::Standard, "summarize_outlined"},
    {"Detailed Buy/Sell", PanelKind::Standard, "candlestick_chart"},
    {"Miscellaneous Reports", PanelKind::Tall, "description"},
    {"Account Insights", PanelKind::Standard, "query_stats"},
    {"Profile", PanelKind::Tall, "person"},
    {"Fund Deposit", PanelKind::Standard, "add_card"},
    {"Cash Withdrawal", PanelKind::Tall, "payments"},
    {"Net Assets Value", PanelKind::Tall, "pie_chart"},
    {"Sector Performance", PanelKind::Standard, "donut_small"},
    {"Gainer/Looser", PanelKind::Standard, "swap_vert"},
    {"Shortcut Keys", PanelKind::Tall, "keyboard"},
    {"Funds", PanelKind::Standard, "account_balance"},
    {"Logs", PanelKind::Standard, "list_alt"},
    {"Account List", PanelKind::Standard, "people_alt"},
    {"Account Statement", PanelKind::Standard, "receipt"},
    {"Risk Summary", PanelKind::Standard, "shield_outlined"},
    {"Transaction Statement", PanelKind::Standard, "request_page"},
    {"Symbol Wise Position", PanelKind::Standard, "inventory_2"},
    {"Future Expire", PanelKind::Standard, "event_busy"},
}};

// Returns the zero-based row, so "17" gives 16, or -1 for anything that is not a catalogue id.
int catalogueIndex(const QString& id) {
    bool ok = false;
    const int n = id.toInt(&ok);
    // Only the canonical decimal form names a panel ("01" does not).
    if (!ok || n < 1 || n > kPanelCount || QString::number(n) != id)
        return -1;
    return n - 1;
}

quint32 colourOf(int index) {
    // Adding one turns the index back into the id, so the case labels read as panel ids.
    switch (index + 1) {
    case 1:
        return 0xFF2196F3;
    case 2:
        return 0xFF607D8B;
    case 3:
    case 4:
        return 0xFF4CAF50;
    case 5:
        return 0xFF009688;
    default:
        return kPurple;
    }
}

} // namespace

std::optional<PanelCatalogueEntry> panelCatalogueEntry(const QString& id) {
    const int i = catalogueIndex(id);
    if (i < 0)
        return std::nullopt;
    // The index was range-checked by catalogueIndex, so the unchecked array access stays inside
    // the table.
    const Row& row = kRows[static_cast<std::size_t>(i)];
    return PanelCatalogueEntry{id, QString::fromLatin1(row.title), row.kind, colourOf(i),
                               QString::fromLatin1(row.icon)};
}

QStringList panelIds() {
    QStringList ids;
    for (int i = 1; i <= kPanelCount; ++i)
        ids << QString::number(i);
    return ids;
}

QString panelTitle(const QString& id) {
    const auto entry = panelCatalogueEntry(id);
    // An id outside the catalogue still gets a readable title: "abc" becomes "Panel #abc".
    return entry ? entry->title : QStringLiteral("Panel #") + id;
}

QString panelIcon(const QString& id) {
    const auto entry = panelCatalogueEntry(id);
    return entry ? entry->icon : QStringLiteral("web_asset");
}

bool isOrderKindPanel(const QString& id) {
    // These are the ids whose table row has PanelKind::Order. The list is separate from the table,
    // so a change to one must be made in the other; PanelBoxRules::forPanel takes its size limits
    // from this answer.
    return id == QLatin1String("13") || id == QLatin1String("14") || id == QLatin1String("16");
}

// Page 0 has no single panel and gives nothing, like any unlisted page; defaultPanelWindows shows
// the first five panels there instead.
std::optional<QString> panelIdOfPage(int page) {
    switch (page) {
    case 1:
        return QStringLiteral("17");
    case 2:
        return QStringLiteral("30");
    case 3:
        return QStringLiteral("7");
    case 4:
        return QStringLiteral("8");
    case 5:
        return QStringLiteral("29");
    case 6:
        return QStringLiteral("15");
    default:
        return std::nullopt;
    }
}

PanelWindow defaultPanelWindow(const QString& id, const QSizeF& area) {
    const double w = area.width();
    const double h = area.height();
    // Widths of the left and right columns of the home layout. For a width of 1000 they are 725
    // and 225, which leaves 50 free at the right.
    const double a = 0.75 * w - 25;
    const double b = 0.25 * w - 25;
    PanelWindow p;
    p.id = id;
    const auto entry = panelCatalogueEntry(id);
    p.title = entry ? entry->title : QStringLiteral("Panel #") + id;
    p.color = entry ? entry->color : kPurple;
    const PanelKind kind = entry ? entry->kind : PanelKind::Standard;
    switch (kind) {
    // Panels 1 and 2 halve the left column; 3, 4 and 5 split the right one into 0.4, 0.4 and 0.2
    // of the height. Only ids "1" to "5" have this kind, so toInt cannot fail here and the last
    // branch means panel 5.
    case PanelKind::Home: {
        const int n = id.toInt();
        if (n == 1)
            p.left = 0, p.top = 0, p.width = a, p.height = 0.5 * h;
        else if (n == 2)
            p.left = 0, p.top = 0.5 * h, p.width = a, p.height = 0.5 * h;
        else if (n == 3)
            p.left = a, p.top = 0, p.width = b, p.height = 0.4 * h;
        else if (n == 4)
            p.left = a, p.top = 0.4 * h, p.width = b, p.height = 0.4 * h;
        else
            p.left = a, p.top = 0.8 * h, p.width = b, p.height = 0.2 * h;
        break;
    }
    case PanelKind::Standard:
        p.left = 0.15 * w, p.top = 0.10 * h, p.width = 0.7 * w, p.height = 0.75 * h;
        break;
    case PanelKind::Order:
        // Width and height equal the maximum width and the fixed height that PanelBoxRules gives a
        // ticket, so bringing a fresh one within the rules does not resize it. Change both places
        // together.
        p.left = 0.24 * w, p.top = 0.32 * h, p.width = 0.62 * w + 5, p.height = 0.285 * h;
        break;
    case PanelKind::Tall:
        p.left = 0.33 * w, p.top = 0.06 * h, p.width = 0.34 * w, p.height = 0.84 * h;
        break;
    }
    // Windows start hidden; defaultPanelWindows decides which of them to show.
    p.isVisible = false;
    return p;
}

PanelList defaultPanelWindows(int page, const QSizeF& area) {
    PanelList list;
    list.reserve(kPanelCount);
    // The list holds a window for each catalogue panel in id order whatever the page is; the page
    // changes only which ones are visible.
    for (int i = 1; i <= kPanelCount; ++i) {
        PanelWindow p = defaultPanelWindow(QString::number(i), area);
        // The limit of 5 matches the rows of kind Home, the ones laid out to fit beside each
        // other.
        p.isVisible = page == 0 && i <= 5;
        list << p;
    }
    return list;
}

} // namespace app::workspace
