/*
 * Asks for a last yes before a liquidation order is sent. The dialog keeps no state of its own:
 * typed text and ticks go to the `PortfolioLiquidation` object, and `sync` copies that object's
 * PIN, error and tick back whenever it signals a change. "Yes" closes the dialog only if the
 * object accepts the order; otherwise it stays open for another try. The order rows are read once,
 * at construction.
 */
#include "app/page_set/ui/liquidate_order_dialog.h"

#include "app/page_set/portfolio_liquidation.h"
#include "app/page_set/ui/order_pin_field.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/text_form_field.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;

namespace {

QLabel* boldLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAccessibleName(text);
    return l;
}

// Changes the text colour through the palette, so the label's font and the rest of its look stay
// as they are.
void setInk(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace

LiquidateOrderDialog::LiquidateOrderDialog(PortfolioLiquidation& liquidation, QWidget* parent)
    : QDialog(parent)
    , m_l(liquidation) {
    setObjectName(QStringLiteral("liquidateOrderDialog"));
    setWindowTitle(QStringLiteral("Liquidate"));
    setAccessibleName(QStringLiteral("Liquidate"));
    setModal(true);
    // Taken from the parent if there is one, so the dialog matches the page it opens over.
    const kit::ThemeColors colours = kit::ThemeColors::of(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(boldLabel(QStringLiteral("Liquidate"), this));
    auto* question = new QLabel(QStringLiteral("Are you sure you want to send this order?"), this);
    question->setAccessibleName(question->text());
    column->addWidget(question);
    column->addSpacing(10);

    auto* grid = new QGridLayout;
    const auto rows = m_l.contentRows();
    for (int i = 0; i < rows.size(); ++i) {
        QLabel* name = boldLabel(rows.at(i).first, this);
        QLabel* value = boldLabel(rows.at(i).second, this);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The account reads as body text; the order's own values in the sell colour.
        if (i > 0)
            setInk(value, colours.falling());
        grid->addWidget(name, i, 0);
        grid->addWidget(value, i, 1);
        m_rowLabels << name << value;
    }
    column->addLayout(grid);
    column->addSpacing(10);

    m_pinField = makeOrderPinField(this);
    m_pin = m_pinField->edit();
    // `textEdited` comes from the user's typing and not from `setText`, so the `setText` in `sync`
    // does not come back here.
    connect(m_pin, &QLineEdit::textEdited, this, [this](const QString& t) { m_l.pinInput = t; });
    column->addWidget(m_pinField);
    m_error = new app::ui_kit::ui::ErrorLine(this);
    m_error->setAccessibleName(QStringLiteral("Pin error"));
    setInk(m_error, colours.falling());
    column->addWidget(m_error);

    column->addSpacing(5);
    auto* rememberRow = new QHBoxLayout;
    rememberRow->addStretch(1);
    m_remember = new QCheckBox(QStringLiteral("Remember Pin"), this);
    m_remember->setAccessibleName(QStringLiteral("Remember Pin"));
    // `clicked` and not `toggled`: the `setChecked` in `sync` emits `toggled`, which would flip
    // the stored choice again.
    connect(m_remember, &QCheckBox::clicked, this, [this] { m_l.toggleRememberPin(); });
    rememberRow->addWidget(m_remember);
    column->addLayout(rememberRow);

    auto* buttons = new QHBoxLayout;
    m_no = new QPushButton(QStringLiteral("No"), this);
    m_no->setAccessibleName(QStringLiteral("No"));
    m_yes = new QPushButton(QStringLiteral("Yes"), this);
    m_yes->setAccessibleName(QStringLiteral("Yes"));
    m_yes->setDefault(true);
    buttons->addWidget(m_no);
    buttons->addWidget(m_yes);
    column->addLayout(buttons);
    connect(m_yes, &QPushButton::clicked, this, [this] {
        // Copies what the field shows just before the check, so the order is judged by that text
        // even if it did not arrive through typing.
        m_l.pinInput = m_pin->text();
        if (m_l.confirmLiquidateOrder())
            accept();
    });
    // The dialog closes first, and the stored state is cancelled after that.
    connect(m_no, &QPushButton::clicked, this, [this] {
        reject();
        m_l.cancelLiquidateOrder();
    });
    connect(&m_l, &PortfolioLiquidation::updated, this, &LiquidateOrderDialog::sync);
    // Shows a PIN, error or tick that the object already holds before it has signalled anything.
    sync();
}

QStringList LiquidateOrderDialog::rowTexts() const {
    QStringList out;
    for (const QLabel* l : m_rowLabels)
        out << l->text();
    return out;
}

void LiquidateOrderDialog::sync() {
    // Writes only a differing text. `setText` moves the cursor to the end, which would disturb
    // someone typing in the middle of the PIN.
    if (m_pin->text() != m_l.pinInput)
        m_pin->setText(m_l.pinInput);
    m_error->setText(m_l.pinError);
    // An empty error hides the line, so it takes no room in the layout.
    m_error->setVisible(!m_l.pinError.isEmpty());
    m_remember->setChecked(m_l.rememberPin);
}

} // namespace app::page_set::ui
