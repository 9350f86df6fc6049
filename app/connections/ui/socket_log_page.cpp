/*
 * Puts a search box above a list view and feeds the list from a SocketLogModel over the given log.
 * Text typed in the box goes straight to the model's setSearch(), while a delegate picks each
 * row's text colour from the model's IsSendRole. A requested jump to the end is held as a flag
 * until the page is shown, then run from the event loop.
 */
#include "app/connections/ui/socket_log_page.h"

#include "app/connections/socket_log_model.h"
#include "app/connections/ui/connection_status_bar.h"
#include "app/ui_kit/ui/controls/account_number_row.h"

#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace app::connections {

namespace {
// Colours each row by its direction: sends red, everything else green.
class DirectionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base call comes first because it fills the option from the model, including any
        // foreground colour, and would otherwise overwrite the colour set below.
        QStyledItemDelegate::initStyleOption(option, index);
        const bool dark = option->palette.color(QPalette::Base).lightness() < 128;
        const bool send = index.data(SocketLogModel::IsSendRole).toBool();
        option->palette.setColor(QPalette::Text, send ? ConnectionStatusBar::disconnectedColor(dark)
                                                      : ConnectionStatusBar::connectedColor(dark));
    }
};
} // namespace

SocketLogPage::SocketLogPage(SocketLog& log, QWidget* parent)
    : QWidget(parent)
    , m_box(new ui_kit::ui::SearchBox({}, QMargins(5, 12, 5, 12), this))
    , m_search(m_box->input())
    , m_list(new QListView(this))
    , m_model(new SocketLogModel(log, this)) {
    auto* column = new QVBoxLayout(this);
    // The shared "Search..." box; it names its input by what this page filters on.
    m_search->setAccessibleName(QStringLiteral("Search by message kind"));
    m_list->setObjectName(QStringLiteral("webSocketLogsListView"));
    m_list->setAccessibleName(QStringLiteral("Socket log entries"));
    m_list->setModel(m_model);
    // The view does not take ownership of a delegate, so the list is made its parent and deletes
    // it.
    m_list->setItemDelegate(new DirectionDelegate(m_list));
    // Lets the view measure one row and reuse that size, which holds only while rows have equal
    // height; hence word wrap is off.
    m_list->setUniformItemSizes(true);
    m_list->setWordWrap(false);
    column->addWidget(m_box);
    column->addWidget(m_list, 1);
    connect(m_search, &QLineEdit::textChanged, m_model, &SocketLogModel::setSearch);
}

void SocketLogPage::scrollSocketLogToEnd() {
    if (m_list->isVisible())
        m_list->scrollToBottom();
}

void SocketLogPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The exchange clears the request as it reads it, so one request gives one jump and later
    // shows keep the user's scroll position.
    if (std::exchange(m_scrollAfterFirstFrame, false))
        // Queued: the list has its rows laid out and its size by then.
        QTimer::singleShot(0, this, &SocketLogPage::scrollSocketLogToEnd);
}

// toBool() converts nothing: a missing key, the text "true" or the number 1 all give false, and
// only a JSON true enables the page.
bool SocketLogPage::isAvailable(const QJsonObject& configuration) {
    return configuration.value(QStringLiteral("developerTools")).toBool(false);
}

} // namespace app::connections
