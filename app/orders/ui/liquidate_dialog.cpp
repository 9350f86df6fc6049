/*
 * Shows an order for confirmation and passes the user's PIN and choices to a
 * LiquidationConfirmation, which does the sending. The constructor copies the order's texts out of
 * that state once, fills the inputs from it and only then connects the signals. From there edits
 * flow from the widgets to the state, and its changed signal flows back through sync() to the
 * error line and the side button. The dialog accepts when the state reports the order as sent, and
 * rejects on Cancel.
 */
#include "app/orders/ui/liquidate_dialog.h"

#include "app/ui_kit/ui/desktop/form_kit.h"

#include "app/core/format/number_format.h"
#include "app/orders/liquidation.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace app::orders::ui {

namespace {

// Judges by the window background rather than a theme setting: lightness 127 counts as dark, 128
// as light.
bool isDark(const QWidget* w) {
    return w->palette().color(QPalette::Window).lightness() < 128;
}

// Each side has a lighter shade for dark backgrounds and a darker one for light backgrounds, so
// the text stays readable on both.
QColor sideColour(const QWidget* w, bool buy) {
    const bool dark = isDark(w);
    if (buy)
        return dark ? QColor(0x26, 0xA4, 0x74) : QColor(0x06, 0x7A, 0x52);
    return dark ? QColor(0xDD, 0x5F, 0x60) : QColor(0xBE, 0x22, 0x33);
}

// The position's quantity as the position grid shows it: floored and grouped; any other text
// unchanged.
QString quantityText(const QString& text) {
    // Blank text is returned as it is, whatever the parser makes of it. A value of 1234.7 becomes
    // "1,234"; floor goes downwards for negatives too, so -2.5 becomes "-3". The English locale
    // fixes the comma as the group separator whatever the system locale is.
    const std::optional<double> v = core::parseDecimalLenient(text);
    if (text.trimmed().isEmpty() || !v)
        return text;
    return QLocale(QLocale::English).toString(qint64(std::floor(*v)));
}

QLabel* boldLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    // Plain text keeps Qt from reading an account, symbol or other order text as rich text when it
    // happens to contain markup.
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

LiquidateDialog::LiquidateDialog(LiquidationConfirmation* state, QWidget* parent)
    : QDialog(parent)
    , m_state(state) {
    // The dialog now owns the state and deletes it with its other children, so callers must not
    // keep using it after the dialog is gone. It must not be null, as it is used from here on
    // without a check.
    m_state->setParent(this);
    setObjectName(QStringLiteral("liquidateDialog"));
    // A window of its own: it takes the theme of the panel it stands over.
    setAttribute(Qt::WA_WindowPropagation);
    // Has to come before sideColour() below, which reads this dialog's background to choose the
    // shade.
    if (parent)
        setPalette(parent->palette());
    setWindowTitle(tr("Liquidate"));
    setModal(true);
    setFixedWidth(420);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(24, 20, 24, 20);
    QLabel* title = boldLabel(tr("Liquidate"), this);
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.3);
    title->setFont(tf);
    box->addWidget(title);
    box->addWidget(new QLabel(tr("Are you sure you want to send this order?"), this));
    box->addSpacing(10);

    // The match is exact: any side text other than "BUY" gets the sell colour.
    const bool buy = m_state->side() == QLatin1String("BUY");
    const QColor colour = sideColour(this, buy);
    const QString rows[][2] = {{tr("Client Id"), m_state->account()},
                               {tr("Order Type"), m_state->side()},
                               {tr("Market"), m_state->market()},
                               {tr("Symbol"), m_state->symbol()},
                               {tr("Order Qty"), quantityText(m_state->quantity())},
                               {tr("Price"), QStringLiteral("MKT")}};
    auto* grid = new QGridLayout;
    int r = 0;
    for (const auto& row : rows) {
        QLabel* label = boldLabel(row[0], this);
        QLabel* value = boldLabel(row[1], this);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The client code in the ordinary text colour, the order itself in the side's.
        if (r > 0) {
            QPalette p = value->palette();
            p.setColor(QPalette::WindowText, colour);
            value->setPalette(p);
        }
        grid->addWidget(label, r, 0);
        grid->addWidget(value, r, 1);
        // Kept so that orderRows() can read back what the labels really show instead of asking the
        // state again.
        m_rows.append(std::make_pair(label, value));
        ++r;
    }
    box->addLayout(grid);
    box->addSpacing(10);

    box->addWidget(new QLabel(tr("PIN"), this));
    m_pin = new QLineEdit(this);
    m_pin->setObjectName(QStringLiteral("liquidatePin"));
    m_pin->setEchoMode(QLineEdit::Password);
    m_pin->setMaxLength(4);
    m_pin->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhHiddenText | Qt::ImhNoPredictiveText |
                               Qt::ImhSensitiveData);
    // The pattern also accepts an empty or short entry, and QLineEdit emits returnPressed only for
    // acceptable input. Return therefore reaches confirm() with fewer than four digits too, and
    // the dialog itself does not check the length.
    m_pin->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_pin));
    // The PIN is masked with "•" whatever the style's own mask character is.
    ui_kit::ui::maskPinWithBullets(m_pin);
    // Filled in before the signals are connected, so showing the stored PIN does not call setPin()
    // on the state. The checkbox below follows the same order.
    m_pin->setText(m_state->pin());
    box->addWidget(m_pin);

    m_error = new app::ui_kit::ui::ErrorLine(this);
    m_error->setObjectName(QStringLiteral("liquidateError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    {
        QPalette p = m_error->palette();
        p.setColor(QPalette::WindowText, QColor(0xF4, 0x43, 0x36));
        m_error->setPalette(p);
    }
    box->addWidget(m_error);

    m_remember = new QCheckBox(tr("Remember Pin"), this);
    m_remember->setChecked(m_state->rememberPin());
    box->addWidget(m_remember, 0, Qt::AlignRight);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_send = new QPushButton(m_state->side(), this);
    m_send->setObjectName(QStringLiteral("liquidateSend"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Return in the PIN field
    // would then click one of them as well. With both turned off, Return acts only through the
    // returnPressed connection.
    m_send->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    {
        QPalette p = m_send->palette();
        p.setColor(QPalette::Button, colour);
        p.setColor(QPalette::ButtonText, Qt::white);
        m_send->setPalette(p);
        m_send->setAutoFillBackground(true);
    }
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_send);
    box->addLayout(buttons);

    connect(m_pin, &QLineEdit::textChanged, m_state, &LiquidationConfirmation::setPin);
    connect(m_remember, &QCheckBox::toggled, m_state, &LiquidationConfirmation::setRememberPin);
    connect(m_pin, &QLineEdit::returnPressed, m_state, &LiquidationConfirmation::confirm);
    connect(m_send, &QPushButton::clicked, m_state, &LiquidationConfirmation::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_state, &LiquidationConfirmation::changed, this, &LiquidateDialog::sync);
    connect(m_state, &LiquidationConfirmation::sent, this, &QDialog::accept);
    // Brings the error line and the side button in line with the state before its first changed
    // signal.
    sync();
    // Delayed until the event loop runs, after the constructor has returned. With the field as
    // context object, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, m_pin, [p = m_pin] { p->setFocus(); });
}

QList<std::pair<QString, QString>> LiquidateDialog::orderRows() const {
    QList<std::pair<QString, QString>> out;
    for (const auto& [label, value] : m_rows)
        out.append(std::make_pair(label->text(), value->text()));
    return out;
}

// An empty error text hides the line, so it takes no space in the layout. The side button is
// disabled while the state is busy and enabled again on the first change after that.
void LiquidateDialog::sync() {
    m_error->setText(m_state->errorText());
    m_error->setVisible(!m_state->errorText().isEmpty());
    m_send->setEnabled(!m_state->busy());
}

} // namespace app::orders::ui
