/*
 * Shows the account directory as a searchable table, with a button to dock the window in or out.
 * Search text, refreshes and column widths are passed to the controller; its changed signal runs
 * sync(), which brings widths, error, table and footer back in line with it. Because setting a
 * width looks just like a user's drag, a flag tells the two apart while sync() runs. The file also
 * holds a helper that focuses a text field and selects its content.
 */
#include "app/accounts/ui/account_list_window.h"

#include "app/accounts/account_list_model.h"
#include "app/accounts/client_directory.h"
#include "app/ui_kit/ui/common/row_selection.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace app::accounts::ui {

namespace {

// Client codes semi-bold; the Shariah flag in the gain colour when it is "Y".
class AccountCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base call has to come first, since it fills in the font and palette that are changed
    // here. The option belongs to the one cell being drawn, so neither change spreads to others. A
    // cell without data for the Shariah role gives an invalid variant, which reads as false and
    // keeps its normal colour.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == 0)
            option->font.setWeight(QFont::DemiBold);
        if (index.data(AccountListModel::ShariahRole).toBool()) {
            const auto colours = ui_kit::ui::ThemeColors::fromPalette(option->palette);
            option->palette.setColor(QPalette::Text, colours.rising());
        }
    }
};

} // namespace

// `dockedOut` decides which buttons appear and what the dock button says. The window only emits
// dockRequested and leaves the move to whoever listens. A null controller is accepted: the widgets
// are built, but sync() returns before filling them.
AccountListWindow::AccountListWindow(AccountDirectoryController* controller, bool dockedOut,
                                     QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_model(new AccountListModel(controller, this)) {
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Search:"), this));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("accountSearch"));
    m_search->setAccessibleName(tr("Search"));
    m_search->setPlaceholderText(QStringLiteral("Code, name, CNIC, mobile…"));
    m_search->setFixedWidth(260);
    m_search->setClearButtonEnabled(true);
    top->addWidget(m_search);
    // A docked-out window gets no Refresh button, so m_refresh has to be tested before use, as
    // sync() does.
    if (!dockedOut) {
        m_refresh = new QPushButton(tr("Refresh"), this);
        m_refresh->setObjectName(QStringLiteral("accountRefresh"));
        top->addWidget(m_refresh);
        connect(m_refresh, &QPushButton::clicked, this, [this] {
            if (m_controller)
                m_controller->loadAccountDirectory();
        });
    }
    top->addStretch(1);
    auto* dock = new QPushButton(dockedOut ? tr("Dock In") : tr("Dock Out"), this);
    connect(dock, &QPushButton::clicked, this, &AccountListWindow::dockRequested);
    top->addWidget(dock);

    m_error = new app::ui_kit::ui::ErrorLine(this);
    m_error->setStyleSheet(QStringLiteral("color: #DD5F60;"));
    m_error->setVisible(false);

    m_table = new QTableView(this);
    m_table->setAccessibleName(tr("Accounts"));
    m_table->setModel(m_model);
    // The view doesn't take ownership of a delegate, hence the table as its parent; the model is
    // likewise parented to the window.
    m_table->setItemDelegate(new AccountCellDelegate(m_table));
    m_table->setObjectName(QStringLiteral("accountListTable"));
    m_table->setAccessibleName(QStringLiteral("Account List"));
    ui_kit::ui::keepRowSelectionThemed(m_table);
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(36);
    m_table->horizontalHeader()->setSectionsMovable(false);
    // The limits come from the controller's own constants, so a drag can't produce a width outside
    // the range it works with.
    m_table->horizontalHeader()->setMinimumSectionSize(int(AccountDirectoryController::kMinWidth));
    m_table->horizontalHeader()->setMaximumSectionSize(int(AccountDirectoryController::kMaxWidth));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                // Widths applied by sync() also arrive here and must not be stored as the user's
                // choice. A real drag is saved under the column's title, so renaming a column
                // changes the key its width is stored under.
                if (m_applyingWidths || !m_controller)
                    return;
                m_controller->setAccountListColumnWidth(accountListColumns().at(section).title,
                                                        size);
            });

    m_empty = new QLabel(this);
    m_empty->setAlignment(Qt::AlignCenter);
    m_footer = new QLabel(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_error);
    layout->addWidget(m_table, 1);
    // The table and this label share one place: sync() shows exactly one of them, and the equal
    // stretch keeps the footer at the bottom either way.
    layout->addWidget(m_empty, 1);
    layout->addWidget(m_footer);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_controller)
            m_controller->setSearchText(t);
    });
    if (controller) {
        // textChanged is already connected, so restoring a non-empty search hands the same text
        // back to the controller. The changed signal is connected only afterwards, so this echo
        // doesn't run sync(); the call below does so once.
        m_search->setText(controller->searchText());
        connect(controller, &AccountDirectoryController::changed, this, &AccountListWindow::sync);
    }
    sync();
    // Focus is asked for once control is back in the event loop, after the caller has had the
    // chance to show the window. With m_search as context the call is dropped if the field is gone
    // by then.
    QTimer::singleShot(0, m_search, [s = m_search] { s->setFocus(); });
}

void AccountListWindow::sync() {
    if (!m_controller)
        return;
    // setColumnWidth() emits sectionResized synchronously, so the flag has to cover the whole loop
    // and be cleared right after it, or later drags would be ignored.
    m_applyingWidths = true;
    for (int i = 0; i < m_model->columnCount(); ++i)
        m_table->setColumnWidth(i, int(m_controller->accountListColumnWidth(i)));
    m_applyingWidths = false;
    const bool loading = m_controller->isLoading();
    if (m_refresh)
        m_refresh->setEnabled(!loading);
    m_error->setText(m_controller->errorText());
    m_error->setVisible(!m_controller->errorText().isEmpty());
    // The row count alone picks between table and label, so rows already present stay visible
    // during a reload and "Loading…" appears only when there are none.
    const int count = m_model->rowCount();
    m_table->setVisible(count > 0);
    m_empty->setVisible(count == 0);
    m_empty->setText(loading ? tr("Loading…") : tr("No accounts"));
    // With 12 rows the footer reads "Total Records: 12", the number in bold, and gains " …" while
    // a load is running.
    m_footer->setText(
        tr("Total Records: <b>%1</b>%2").arg(count).arg(loading ? tr(" …") : QString()));
}

// A null or hidden field is ignored; a field also counts as hidden when a parent widget is.
void focusAndSelectAll(QLineEdit* field) {
    if (!field || !field->isVisible())
        return;
    field->setFocus(Qt::OtherFocusReason);
    // Selecting waits for the next pass of the event loop, so that handling the current event
    // can't undo it. Focus may have moved on by then, hence the second test, and the field as
    // context cancels the call if it is deleted.
    QTimer::singleShot(0, field, [field] {
        if (field->hasFocus() && !field->text().isEmpty())
            field->selectAll();
    });
}

} // namespace app::accounts::ui
