/*
 * Shows a searchable table of symbols with a record count, or a "No symbols" page when nothing
 * matches. Typing, a change of search mode, the filter flag and opening the panel all lead to
 * rebuild(), which fetches the whole list again, filters it and refreshes the model, the count and
 * the visible page. The flag is followed only between open() and close(). Column widths come from
 * the model's weights and are spread again at each table resize.
 */
#include "app/watch/ui/symbol_browse_panel.h"

#include "app/ui_kit/ui/desktop/form_kit.h"
#include "app/ui_kit/ui/desktop/message_panels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace app::watch {

namespace {

// The position of a label is the integer value of its SymbolBrowseMode: the panel casts in both
// directions, so the order here must match the enum.
const QStringList& modeLabels() {
    static const QStringList labels{QStringLiteral("Market"), QStringLiteral("Scrip"),
                                    QStringLiteral("Company")};
    return labels;
}

// The symbol column is bold; long texts end in an ellipsis.
class BrowseCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base call fills the option from the model first; set before it, the changes below
        // could be overwritten.
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideRight;
        if (index.column() == SymbolBrowseModel::Symbol)
            option->font.setBold(true);
    }
};

// Columns share the width by their weights.
class WeightedHeader : public QHeaderView {
public:
    WeightedHeader(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent) {
        // Fixed sections cannot be dragged by the user, so the widths set by spread() stay in
        // force.
        setSectionResizeMode(QHeaderView::Fixed);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QFont f = font();
        f.setBold(true);
        setFont(f);
    }
    // Gives each column its share of the width. With 500 pixels, a weight of 3 in a total of 10
    // gets 150. The division rounds down, so the columns together never exceed the width, though a
    // few pixels may stay free at the right.
    void spread(int width) {
        int total = 0;
        for (int c = 0; c < SymbolBrowseModel::Count; ++c)
            total += SymbolBrowseModel::weight(c);
        for (int c = 0; c < count(); ++c)
            resizeSection(c, width * SymbolBrowseModel::weight(c) / total);
    }
};

class BrowseTable : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void resizeEvent(QResizeEvent* e) override {
        QTableView::resizeEvent(e);
        // The cast holds only because the constructor installs a WeightedHeader on this table. The
        // viewport width leaves out a vertical scroll bar, so the columns do not run under it.
        static_cast<WeightedHeader*>(horizontalHeader())->spread(viewport()->width());
    }
};

} // namespace

SymbolBrowsePanel::SymbolBrowsePanel(Symbols symbols, WatchRowFilterFlag* filter, QWidget* parent)
    : QWidget(parent)
    , m_symbols(std::move(symbols))
    , m_filter(filter)
    , m_search(new QLineEdit(this))
    , m_modes(nullptr)
    , m_total(new QLabel(this))
    , m_body(new QStackedWidget(this))
    , m_table(new BrowseTable(this))
    , m_model(new SymbolBrowseModel(this)) {
    setAccessibleName(QStringLiteral("Symbol Browse"));
    m_search->setPlaceholderText(QStringLiteral("Search…"));
    m_search->setAccessibleName(QStringLiteral("Search symbols"));
    m_search->setMaximumWidth(320);
    m_search->setClearButtonEnabled(true);
    m_search->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                        QLineEdit::LeadingPosition);
    connect(m_search, &QLineEdit::textChanged, this, [this] { rebuild(); });

    // The chip callback turns the clicked label back into a mode by its position in modeLabels().
    m_modes = new ui_kit::ui::ChoiceChipRow(
        modeLabels(), modeLabels().at(int(m_mode)),
        [this](const QString& label) { setMode(SymbolBrowseMode(modeLabels().indexOf(label))); },
        this);
    for (ui_kit::ui::PillButton* chip : m_modes->chips())
        chip->setAccessibleName(chip->property("option").toString());
    m_total->setAccessibleName(QStringLiteral("Total records"));

    auto* top = new QHBoxLayout;
    top->addWidget(m_search, 1);
    top->addWidget(m_modes, 1);
    top->addWidget(m_total);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);

    m_table->setObjectName(QStringLiteral("symbolBrowseTable"));
    m_table->setAccessibleName(QStringLiteral("Symbols"));
    m_table->setModel(m_model);
    m_table->setHorizontalHeader(new WeightedHeader(m_table));
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(30);
    m_table->setItemDelegate(new BrowseCellDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    auto* none = new QLabel(QStringLiteral("No symbols"), this);
    none->setAlignment(Qt::AlignCenter);
    none->setAccessibleName(QStringLiteral("No symbols"));
    // The page order matters: rebuild() and showsNoSymbols() take page 0 as the table and page 1
    // as the notice.
    m_body->addWidget(m_table);
    m_body->addWidget(none);

    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(divider);
    column->addWidget(m_body, 1);
    // Comes last because it uses the model, the count label and both pages.
    rebuild();
}

SymbolBrowsePanel::~SymbolBrowsePanel() {
    close();
}

void SymbolBrowsePanel::open() {
    // Clearing a non-empty search and switching the mode each rebuild by themselves. The call at
    // the end covers the case where neither changed, so opening always reads the current list.
    m_search->clear();
    setMode(SymbolBrowseMode::scrip);
    if (!m_subscription && m_filter)
        // Making the subscription does not rebuild; each change of the flag does, once.
        m_subscription =
            connect(m_filter, &WatchRowFilterFlag::changed, this, [this] { rebuild(); });
    rebuild();
}

void SymbolBrowsePanel::close() {
    // Harmless without a subscription, so close() may be called twice or before open(), as the
    // destructor may do. The reset lets the next open() subscribe again.
    disconnect(m_subscription);
    m_subscription = {};
}

void SymbolBrowsePanel::setMode(SymbolBrowseMode mode) {
    // The chip is set before the early return, so the chip row shows the mode even when it was
    // already in force.
    m_modes->setSelected(modeLabels().at(int(mode)));
    if (mode == m_mode)
        return;
    m_mode = mode;
    rebuild();
}

void SymbolBrowsePanel::rebuild() {
    ++m_rebuilds;
    // A missing source function counts as an empty list, which leads to the "No symbols" page.
    const QList<SymbolEntity> all = m_symbols ? m_symbols() : QList<SymbolEntity>();
    // The flag is held by a QPointer, so the filter receives null once the flag object is gone.
    m_model->setRows(filteredBrowseSymbols(all, m_search->text(), m_mode, m_filter.data()));
    m_total->setText(QStringLiteral("Total Record(s): <b>%1</b>").arg(m_model->rowCount()));
    m_body->setCurrentIndex(m_model->rowCount() == 0 ? 1 : 0);
}

QString SymbolBrowsePanel::totalText() const {
    // Built from the row count and not from the label, whose text contains bold markup.
    return QStringLiteral("Total Record(s): ") + QString::number(m_model->rowCount());
}

bool SymbolBrowsePanel::showsNoSymbols() const {
    return m_body->currentIndex() == 1;
}

} // namespace app::watch
