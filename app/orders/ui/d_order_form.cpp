/*
 * Builds the order entry form in a wide or a vertical layout and keeps it in step with
 * DOrderController, which holds the order's texts. A keystroke is filtered in a textEdited handler
 * and sent to the controller, whose signals lead to the refresh methods that write its state back
 * into the widgets. Enter runs a submit method that validates its field and moves on, while Tab
 * goes through moveFocus and other special keys through eventFilter. The form also tells the
 * controller when it is shown or hidden and which field has the focus, and it answers focus
 * requests after the current event.
 */
#include "app/orders/ui/d_order_form.h"
#include "app/ui_kit/ui/common/window_scale.h"

#include "app/orders/balance_strip.h"
#include "app/orders/number_text.h"
#include "app/orders/order_form_rules.h"
#include "app/ui_kit/text_rules/field_text.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/grouped_number_field.h"
#include "app/ui_kit/ui/controls/pick_fields.h"
#include "app/ui_kit/ui/controls/whole_text_fit.h"
#include "app/ui_kit/ui/desktop/click_through_popup.h"
#include "app/ui_kit/ui/desktop/form_kit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::orders::ui {

namespace kit = app::ui_kit::ui;

// The volume box: the kit's grouped whole-number field ("1,234" while idle), which shows the
// controller's text while edited and stays empty when the volume is empty.
class VolumeField : public kit::GroupedNumberField {
public:
    // Both callbacks are called without a test, so neither may be empty. The first supplies the
    // controller's volume text, the second receives +1 or -1 for an arrow key.
    VolumeField(std::function<QString()> current, std::function<void(int)> step,
                QWidget* parent = nullptr)
        : GroupedNumberField(0, parent)
        , m_current(std::move(current))
        , m_step(std::move(step)) {
        // Between its − and + buttons the box needs its width for the digits.
        setTextMargins(4, 4, 4, 4);
    }

    // The number and the text are set separately: the base class gets 0 for a volume that is empty
    // or unreadable, but an empty volume must still look empty. A volume of "1500" shows as "1500"
    // with the focus and as "1,500" without it.
    void sync() {
        const QString v = m_current();
        setValue(readWholeNumber(v).value_or(0));
        const QString shown =
            hasFocus() ? v
                       : (v.isEmpty() ? QString()
                                      : formatQuantity(double(readWholeNumber(v).value_or(0))));
        // Skipping an equal text keeps the cursor and selection of a field in use.
        if (text() != shown)
            setText(shown);
    }

protected:
    void focusInEvent(QFocusEvent* e) override {
        GroupedNumberField::focusInEvent(e);
        // Runs after the base class so that the controller's ungrouped text is what gets edited.
        // The selection comes last because setText would drop it; the first digit typed then
        // replaces the old volume.
        if (text() != m_current())
            setText(m_current());
        selectAll();
    }
    void focusOutEvent(QFocusEvent* e) override {
        GroupedNumberField::focusOutEvent(e);
        // The field no longer has the focus at this point, so sync picks the grouped form.
        sync();
    }
    void keyPressEvent(QKeyEvent* e) override {
        // The arrows are handled before the base class sees them, and the new volume arrives
        // through the controller and sync rather than from the field itself.
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
            m_step(e->key() == Qt::Key_Up ? 1 : -1);
            e->accept();
            return;
        }
        GroupedNumberField::keyPressEvent(e);
        // Handling Enter may have changed the volume or moved the focus, so the text is matched to
        // the present state afterwards.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            sync();
    }

private:
    std::function<QString()> m_current;
    std::function<void(int)> m_step;
};

namespace {

// The smallest font a quantity or price field steps down to before it asks for more width.
constexpr int kMinFigurePixels = 9;
// The width of each of a stepper's − and + buttons.
constexpr int kStepButtonWidth = 16;

// The labels are also the keys under which refreshQuote finds the cells. A label changed here
// alone would leave its cell at "-", as setCell passes over labels it does not know.
const QStringList kHeaderLabels{"Buy Vol", "Buy",        "Sell",         "Sell Vol",
                                "Change",  "Last Trade", "Total Volume", "Low",
                                "High",    "Lower Lock", "Upper Cap"};

QString amountOrDash(const QString& text) {
    if (text.trimmed().isEmpty())
        return QStringLiteral("-");
    // Text that cannot be formatted is shown as it came rather than hidden behind a dash.
    return formatAmountText(text).value_or(text);
}

QString quantityOrDash(const QString& text) {
    if (text.trimmed().isEmpty())
        return QStringLiteral("-");
    return formatQuantityText(text).value_or(text);
}

// Writes only a different text and keeps the cursor as near as the new length allows: at position
// 5 in "12345", a change to "12" puts it at 2. setText does not emit textEdited, so the edit
// handlers can call this on their own field without running again.
void setTextKeepingCursor(QLineEdit* edit, const QString& text) {
    if (edit->text() == text)
        return;
    const int pos = edit->cursorPosition();
    edit->setText(text);
    edit->setCursorPosition(std::min(pos, int(text.size())));
}

QLineEdit* makeEdit(QWidget* parent, Qt::InputMethodHints hints = Qt::ImhNone) {
    auto* e = new QLineEdit(parent);
    e->setInputMethodHints(hints);
    e->setMinimumHeight(28);
    return e;
}

} // namespace

// symbols may be null: the quote then has no price band from a directory, and no symbol is treated
// as a future.
DOrderForm::DOrderForm(DOrderController& controller, const SymbolDirectory* symbols, Params params,
                       QWidget* parent)
    : QWidget(parent)
    , m_c(&controller)
    , m_symbols(symbols)
    , m_params(params) {
    setObjectName(QStringLiteral("DOrderForm"));
    setAccessibleName(QStringLiteral("Order form"));
    // A click on the bare form gives the form itself the focus, and mousePressEvent then passes it
    // on to a field.
    setFocusPolicy(Qt::ClickFocus);
    // Figures change width as they tick: the form paints its own ground so that nothing of an
    // earlier frame stays behind a moved cell.
    setAutoFillBackground(true);
    // The vertical form asks for the scrip before the volume.
    controller.setScripFirst(m_params.vertical);
    // The order is fixed: the slots connected next and the first refresh use the widgets that
    // build creates, without null tests.
    build();
    connectController();
    refreshAll();
}

QLineEdit* DOrderForm::volumeEdit() const {
    return m_volume;
}

QWidget* DOrderForm::fieldWidget(OrderFormField field) const {
    switch (field) {
    case OrderFormField::Market:
        return m_market;
    case OrderFormField::OrderType:
        return m_type;
    case OrderFormField::Volume:
        return m_volume;
    case OrderFormField::Scrip:
        return m_scrip;
    case OrderFormField::Price:
        return m_price;
    case OrderFormField::Account:
        return m_account;
    case OrderFormField::Pin:
        return m_pin;
    case OrderFormField::LimitPrice:
        return m_limit;
    case OrderFormField::Remember:
        return m_remember;
    case OrderFormField::Send:
        return m_send;
    }
    return nullptr;
}

std::optional<OrderFormField> DOrderForm::fieldOf(const QObject* widget) const {
    // fieldOf finds a widget by asking fieldWidget about each entry, so a new field has to be
    // added both to this list and to that switch.
    static const QList<OrderFormField> all{OrderFormField::Market,   OrderFormField::OrderType,
                                           OrderFormField::Volume,   OrderFormField::Scrip,
                                           OrderFormField::Price,    OrderFormField::Account,
                                           OrderFormField::Pin,      OrderFormField::LimitPrice,
                                           OrderFormField::Remember, OrderFormField::Send};
    // Climbs from the widget towards the form, so focus inside a child of a field counts as that
    // field. A stepper's button is not inside its edit: the climb passes the box, reaches the form
    // and ends with nothing, as it does for a null widget.
    for (const QObject* w = widget; w && w != this; w = w->parent()) {
        for (OrderFormField f : all) {
            if (fieldWidget(f) == w)
                return f;
        }
    }
    return std::nullopt;
}

// Puts a caption above a field for the wide layout. labelOut is optional and receives the caption
// label when its text must change later.
QWidget* DOrderForm::labelled(const QString& label, QWidget* field, QLabel** labelOut) {
    auto* box = new QWidget(this);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(3);
    auto* l = new QLabel(label, box);
    l->setFont(kit::kitFont(11, 600));
    field->setMinimumWidth(30);
    // Ignoring the width hint lets the row decide the width, so a field's content does not push
    // its neighbours aside.
    field->setSizePolicy(QSizePolicy::Ignored, field->sizePolicy().verticalPolicy());
    col->addWidget(l);
    col->addWidget(field);
    if (labelOut)
        *labelOut = l;
    return box;
}

// Wraps an edit between its two buttons. Both button pointers are written without a test, so the
// caller must supply them, and the caller also connects the clicks.
QWidget* DOrderForm::stepper(QWidget* field, QToolButton** minus, QToolButton** plus) {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto* m = new QToolButton(box);
    m->setText(QStringLiteral("\u2212"));
    auto* p = new QToolButton(box);
    p->setText(QStringLiteral("+"));
    for (QToolButton* b : {m, p}) {
        // The buttons do not take the focus, so a click on them steps the value while the cursor
        // stays in the edit and no loss of focus is reported.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(kStepButtonWidth, 28);
        b->setAutoRaise(true);
    }
    // The box's width is the layout's; the edit takes what the two buttons leave.
    field->setMinimumWidth(30);
    field->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    row->addWidget(m);
    row->addWidget(field, 1);
    row->addWidget(p);
    *minus = m;
    *plus = p;
    return box;
}

void DOrderForm::build() {
    // --- controls
    m_market = new QComboBox(this);
    // refreshSideAndType selects by position in kOrderMarkets, so the box has to hold the same
    // entries in the same order.
    m_market->addItems(kOrderMarkets);
    m_type = new QComboBox(this);
    m_volume = new VolumeField([this] { return m_c ? m_c->volumeText() : QString(); },
                               [this](int d) { stepField(OrderFormField::Volume, d); }, this);
    m_volume->setMinimumHeight(28);
    m_scrip = makeEdit(this, Qt::ImhUppercaseOnly);
    m_price = makeEdit(this, Qt::ImhFormattedNumbersOnly);
    m_mktBox = makeEdit(this);
    m_mktBox->setText(QStringLiteral("MKT"));
    m_mktBox->setReadOnly(true);
    m_mktBox->setFocusPolicy(Qt::NoFocus);
    m_priceStack = new QStackedWidget(this);
    m_limit = makeEdit(this, Qt::ImhFormattedNumbersOnly);
    m_account = makeEdit(this, Qt::ImhUppercaseOnly);
    m_suggestions = new QStringListModel(this);
    auto* completer = new QCompleter(m_suggestions, m_account);
    // The completer shows its list as it is. accountSuggestions has already filtered it, and it
    // matches inside a code, which the completer's default prefix match would throw away.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_account->setCompleter(completer);
    kit::letClicksPassSuggestionPopup(completer);
    m_pin = makeEdit(this, Qt::ImhDigitsOnly);
    m_pin->setEchoMode(QLineEdit::Password);
    m_pin->setMaxLength(4);
    kit::maskPinWithBullets(m_pin);
    // The tap flips the controller's value and leaves the tick alone; the tick follows through
    // rememberPinChanged and refreshFields.
    m_remember = kit::makeRememberCheck(false, [this] {
        if (m_c)
            m_c->setRememberPin(!m_c->rememberPin());
    });
    m_remember->setParent(this);
    m_remember->setFocusPolicy(Qt::StrongFocus);
    m_send = new kit::AppButton(QString(), this);
    m_send->setFocusPolicy(Qt::StrongFocus);
    m_send->setOnTap([this] {
        if (m_c)
            m_c->sendDOrder();
    });
    m_error = new app::ui_kit::ui::ErrorLine(this);
    m_error->setWordWrap(true);
    m_error->setObjectName(QStringLiteral("DOrderErrorLine"));

    // Screen readers name each control by the label the layouts put beside it.
    const std::pair<QWidget*, const char*> names[] = {
        {m_market, "Market"},     {m_type, "Order Type"}, {m_volume, "Volume"},
        {m_scrip, "Scrip"},       {m_price, "Price"},     {m_mktBox, "Market price"},
        {m_limit, "Limit Price"}, {m_account, "Account"}, {m_pin, "Pin"},
        {m_remember, "Remember"}, {m_send, "Send order"}, {m_error, "Order error"}};
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(QString::fromLatin1(name));

    QToolButton *volMinus, *volPlus, *priceMinus, *pricePlus, *limMinus, *limPlus;
    QWidget* volumeBox = stepper(m_volume, &volMinus, &volPlus);
    QWidget* priceStepper = stepper(m_price, &priceMinus, &pricePlus);
    // The page order matters: refreshSideAndType picks page 0 for the price stepper and page 1 for
    // the fixed "MKT" box.
    m_priceStack->addWidget(priceStepper);
    m_priceStack->addWidget(m_mktBox);
    QWidget* limitStepper = stepper(m_limit, &limMinus, &limPlus);
    // Quantities and prices are read at a glance: each shows its whole value at the width its
    // row gives it.
    for (QLineEdit* e : {static_cast<QLineEdit*>(m_volume), m_price, m_limit})
        kit::keepWholeTextInView(e, kMinFigurePixels);
    for (auto [button, name] :
         {std::pair{volMinus, "Decrease volume"}, std::pair{volPlus, "Increase volume"},
          std::pair{priceMinus, "Decrease price"}, std::pair{pricePlus, "Increase price"},
          std::pair{limMinus, "Decrease limit price"}, std::pair{limPlus, "Increase limit price"}})
        button->setAccessibleName(QString::fromLatin1(name));
    connect(volMinus, &QToolButton::clicked, this,
            [this] { stepField(OrderFormField::Volume, -1); });
    connect(volPlus, &QToolButton::clicked, this, [this] { stepField(OrderFormField::Volume, 1); });
    connect(priceMinus, &QToolButton::clicked, this,
            [this] { stepField(OrderFormField::Price, -1); });
    connect(pricePlus, &QToolButton::clicked, this,
            [this] { stepField(OrderFormField::Price, 1); });
    connect(limMinus, &QToolButton::clicked, this,
            [this] { stepField(OrderFormField::LimitPrice, -1); });
    connect(limPlus, &QToolButton::clicked, this,
            [this] { stepField(OrderFormField::LimitPrice, 1); });

    // --- edits
    connect(m_market, &QComboBox::activated, this, [this](int i) {
        if (m_c && !m_refreshing)
            m_c->setMarket(m_market->itemText(i));
    });
    connect(m_type, &QComboBox::activated, this, [this](int i) {
        if (m_c && !m_refreshing)
            m_c->setOrderType(m_type->itemText(i));
    });
    // Unlike the other edits, this handler does not rewrite its own field: the filtered text goes
    // to the controller, and VolumeField::sync shows it when the fields are refreshed.
    connect(m_volume, &QLineEdit::textEdited, this, [this] {
        if (m_c)
            m_c->setVolumeText(volumeInputFilter(m_volume->text()));
    });
    connect(m_scrip, &QLineEdit::textEdited, this, [this](const QString& t) {
        // The field is put in capitals first and then read back, so the controller and the field
        // hold the same text.
        setTextKeepingCursor(m_scrip, t.toUpper());
        if (m_c)
            m_c->setScripText(m_scrip->text());
    });
    for (auto [edit, limit] : {std::pair{m_price, false}, std::pair{m_limit, true}}) {
        // Copied into plain variables because, before C++20, a lambda may not capture a structured
        // binding.
        QLineEdit* e = edit;
        const bool isLimit = limit;
        connect(e, &QLineEdit::textEdited, this, [this, e, isLimit](const QString& t) {
            // Nothing has been sent for this keystroke yet, so the controller still holds the text
            // from before it, and priceFieldEdit gets both the old and the new one.
            const QString before =
                !m_c ? QString() : (isLimit ? m_c->limitPriceText() : m_c->priceText());
            setTextKeepingCursor(e, priceFieldEdit(before, t));
            if (!m_c)
                return;
            if (isLimit)
                m_c->setLimitPriceText(e->text());
            else
                m_c->setPriceText(e->text());
        });
        // editingFinished comes on Enter and when the field loses the focus, so a price left by
        // mouse or Tab is finished too.
        connect(e, &QLineEdit::editingFinished, this,
                [this, e, isLimit] { finishPriceField(e, isLimit); });
    }
    connect(m_account, &QLineEdit::textEdited, this, [this](const QString& t) {
        setTextKeepingCursor(m_account, t.toUpper());
        if (m_c)
            m_c->setAccountText(m_account->text());
        // The suggestions are refreshed only from typing; a code set by the controller or picked
        // from the popup does not open the list again.
        updateSuggestions(m_account->text());
    });
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& code) {
                // setText does not emit textEdited, so the picked code has to be sent to the
                // controller explicitly.
                m_account->setText(code);
                if (m_c)
                    m_c->setAccountText(code);
            });
    connect(m_pin, &QLineEdit::textEdited, this, [this](const QString& t) {
        setTextKeepingCursor(m_pin, pinInputFilter(t));
        if (m_c)
            m_c->setPinText(m_pin->text());
    });

    // --- submit keys
    m_volume->setOnSubmitted([this] { submitVolume(); });
    connect(m_scrip, &QLineEdit::returnPressed, this, &DOrderForm::submitScrip);
    connect(m_price, &QLineEdit::returnPressed, this, &DOrderForm::submitPrice);
    // The limit price is the last stop of an SLO order: submitPin leads here, and Enter here
    // sends.
    connect(m_limit, &QLineEdit::returnPressed, this, [this] {
        if (m_c)
            m_c->sendDOrder();
    });
    connect(m_account, &QLineEdit::returnPressed, this, &DOrderForm::submitAccount);
    connect(m_pin, &QLineEdit::returnPressed, this, &DOrderForm::submitPin);

    // These are the widgets fieldWidget can return. A field left out would neither report its
    // focus to the controller nor get the key handling in eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(m_market), static_cast<QWidget*>(m_type),
                       static_cast<QWidget*>(m_volume), static_cast<QWidget*>(m_scrip),
                       static_cast<QWidget*>(m_price), static_cast<QWidget*>(m_limit),
                       static_cast<QWidget*>(m_account), static_cast<QWidget*>(m_pin),
                       static_cast<QWidget*>(m_remember), static_cast<QWidget*>(m_send)})
        w->installEventFilter(this);

    // --- layout
    QLabel* limitLabel = nullptr;
    // Both branches must set m_priceLabel and m_limitBox, which refreshSideAndType uses without a
    // test. m_fieldBoxes is filled only in the wide layout, and the quote header exists only
    // there.
    if (!m_params.vertical) {
        auto* top = new QVBoxLayout(this);
        top->setContentsMargins(10, 6, 10, 4);
        top->setSpacing(6);
        auto* fields = new QHBoxLayout;
        fields->setSpacing(8);
        QWidget* marketBox = labelled(QStringLiteral("Market"), m_market);
        QWidget* typeBox = labelled(QStringLiteral("Order Type"), m_type);
        QWidget* volBox = labelled(QStringLiteral("Volume"), volumeBox);
        QWidget* scripBox = labelled(QStringLiteral("Scrip"), m_scrip);
        QWidget* priceBox = labelled(QStringLiteral("Price"), m_priceStack, &m_priceLabel);
        m_limitBox = labelled(QStringLiteral("Limit Price"), limitStepper, &limitLabel);
        QWidget* accountBox = labelled(QStringLiteral("Account"), m_account);
        QWidget* pinBox = labelled(QStringLiteral("Pin"), m_pin);
        // applyWidths pairs these boxes by position with its table of widths, so the order here
        // and there must match and the count must stay at eight.
        m_fieldBoxes = {marketBox, typeBox,    volBox,     scripBox,
                        priceBox,  m_limitBox, accountBox, pinBox};
        for (QWidget* b : m_fieldBoxes)
            fields->addWidget(b, 1);
        fields->addWidget(m_remember, 0, Qt::AlignBottom);
        fields->addStretch(1);
        top->addLayout(fields);
        auto* balance = new QHBoxLayout;
        balance->setSpacing(12);
        balance->addWidget(buildBalanceRow());
        balance->addStretch(1);
        m_error->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        balance->addWidget(m_error, 2);
        m_send->setMinimumWidth(180);
        balance->addWidget(m_send);
        top->addLayout(balance);
        if (m_params.showHeader) {
            auto* line = new QFrame(this);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Plain);
            top->addWidget(line);
            top->addWidget(buildHeader());
        }
        top->addStretch(1);
    } else {
        auto* top = new QVBoxLayout(this);
        top->setContentsMargins(10, 8, 10, 8);
        top->setSpacing(6);
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(6);
        grid->setColumnStretch(1, 1);
        auto addRow = [this, grid](const QString& label, QWidget* field, QLabel** out = nullptr) {
            // A new QGridLayout already counts one row, so the first field lands in row 1 and each
            // later one below it; row 0 stays empty.
            const int r = grid->rowCount();
            auto* l = new QLabel(label, this);
            l->setFont(kit::kitFont(12, 600));
            grid->addWidget(l, r, 0);
            grid->addWidget(field, r, 1);
            if (out)
                *out = l;
            return l;
        };
        addRow(QStringLiteral("Market"), m_market);
        addRow(QStringLiteral("Order Type"), m_type);
        addRow(QStringLiteral("Scrip"), m_scrip);
        addRow(QStringLiteral("Volume"), volumeBox);
        top->addLayout(grid);
        // The extra widgets are optional. Adding one to this layout makes it a child of the form,
        // which then owns it.
        if (m_params.afterVolume)
            top->addWidget(m_params.afterVolume);
        auto* grid2 = new QGridLayout;
        grid2->setHorizontalSpacing(8);
        grid2->setVerticalSpacing(6);
        grid2->setColumnStretch(1, 1);
        grid2->setColumnStretch(3, 1);
        m_priceLabel = new QLabel(QStringLiteral("Price"), this);
        m_priceLabel->setFont(kit::kitFont(12, 600));
        grid2->addWidget(m_priceLabel, 0, 0);
        grid2->addWidget(m_priceStack, 0, 1, 1, 3);
        // The label and its stepper share one widget, so a single setVisible hides the whole row
        // when the order has no limit price.
        m_limitBox = new QWidget(this);
        auto* limRow = new QHBoxLayout(m_limitBox);
        limRow->setContentsMargins(0, 0, 0, 0);
        limitLabel = new QLabel(QStringLiteral("Limit Price"), m_limitBox);
        limitLabel->setFont(kit::kitFont(12, 600));
        limRow->addWidget(limitLabel);
        limRow->addWidget(limitStepper, 1);
        grid2->addWidget(m_limitBox, 1, 0, 1, 4);
        auto* accLabel = new QLabel(QStringLiteral("Account"), this);
        auto* pinLabel = new QLabel(QStringLiteral("Pin"), this);
        for (QLabel* l : {accLabel, pinLabel})
            l->setFont(kit::kitFont(12, 600));
        grid2->addWidget(accLabel, 2, 0);
        grid2->addWidget(m_account, 2, 1);
        grid2->addWidget(pinLabel, 2, 2);
        grid2->addWidget(m_pin, 2, 3);
        top->addLayout(grid2);
        m_remember->setFont(kit::kitFont(11, 500));
        top->addWidget(m_remember, 0, Qt::AlignRight);
        if (m_params.afterRemember)
            top->addWidget(m_params.afterRemember);
        top->addWidget(buildBalanceRow());
        top->addWidget(m_send);
        top->addWidget(m_error);
        top->addStretch(1);
    }
    Q_UNUSED(limitLabel);
}

QWidget* DOrderForm::addFigureCell(QWidget* box, const QString& label) {
    // A small label over its value ("-" until known); the value is found again by its label.
    auto* cell = new QWidget(box);
    auto* col = new QVBoxLayout(cell);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(1);
    auto* l = new QLabel(label, cell);
    l->setFont(kit::kitFont(10, 500));
    auto* v = new QLabel(QStringLiteral("-"), cell);
    v->setFont(kit::kitFont(12, 700));
    col->addWidget(l);
    col->addWidget(v);
    // The header and the balance row share these two maps, so a label may occur only once across
    // both. The first map reaches the value to rewrite, the second the whole cell to hide.
    m_cells.insert(label, v);
    m_cellBoxes.insert(label, cell);
    return cell;
}

QWidget* DOrderForm::buildHeader() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    for (const QString& label : kHeaderLabels)
        row->addWidget(addFigureCell(box, label));
    row->addStretch(1);
    return box;
}

QWidget* DOrderForm::buildBalanceRow() {
    auto* box = new QWidget(this);
    if (m_params.vertical) {
        // A ticket column is too narrow for six figures in a row: two a line, read across.
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(4);
        int at = 0;
        for (const QString& label :
             {QStringLiteral("Balance"), QStringLiteral("Max Qty~"),
              QStringLiteral("Available Qty"), QStringLiteral("Order Amount~"),
              QStringLiteral("Agg Buy"), QStringLiteral("Agg Sell")}) {
            // Two cells a line: the third label has at = 2 and goes to row 1, column 0, and the
            // fourth to row 1, column 1.
            grid->addWidget(addFigureCell(box, label), at / 2, at % 2);
            ++at;
        }
        return box;
    }
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto addCell = [&](const QString& label) { row->addWidget(addFigureCell(box, label)); };
    addCell(QStringLiteral("Balance"));
    addCell(QStringLiteral("Max Qty~"));
    addCell(QStringLiteral("Available Qty"));
    addCell(QStringLiteral("Order Amount~"));
    auto* divider = new QFrame(box);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    row->addWidget(divider);
    addCell(QStringLiteral("Agg Buy"));
    addCell(QStringLiteral("Agg Sell"));
    return box;
}

// The slots take no state from the signals and read the controller afresh, so a repeated signal
// does no harm. Changes of side or order type refresh the whole form, because they reach labels,
// colours, visible fields and the balance strip alike.
void DOrderForm::connectController() {
    DOrderController* c = m_c;
    connect(c, &DOrderController::sideChanged, this, &DOrderForm::refreshAll);
    connect(c, &DOrderController::marketChanged, this, &DOrderForm::refreshSideAndType);
    connect(c, &DOrderController::orderTypeChanged, this, &DOrderForm::refreshAll);
    connect(c, &DOrderController::fieldsChanged, this, &DOrderForm::refreshFields);
    connect(c, &DOrderController::rememberPinChanged, this, &DOrderForm::refreshFields);
    connect(c, &DOrderController::sendingChanged, this, &DOrderForm::refreshSending);
    connect(c, &DOrderController::errorTextChanged, this, &DOrderForm::refreshError);
    connect(c, &DOrderController::noticeTextChanged, this, &DOrderForm::refreshError);
    connect(c, &DOrderController::quoteChanged, this, &DOrderForm::refreshQuote);
    connect(c, &DOrderController::accountCodesChanged, this, &DOrderForm::refreshAll);
    connect(c, &DOrderController::buyingPowerChanged, this, &DOrderForm::refreshBalance);
    connect(c, &DOrderController::revisionChanged, this, &DOrderForm::refreshBalance);
    // Goes through the deferred variant, as the request may arrive while the controller is still
    // changing the fields.
    connect(c, &DOrderController::focusRequested, this, &DOrderForm::focusFieldAfterFrame);
    // A price filled in while the user is in the field has not been typed over yet: it stays
    // selected, so that the keys typed next replace it rather than run on after it.
    connect(c, &DOrderController::priceFilled, this, [this] {
        if (m_price->hasFocus())
            m_price->selectAll();
    });
}

void DOrderForm::refreshAll() {
    refreshSideAndType();
    refreshFields();
    refreshQuote();
    refreshBalance();
    refreshError();
    refreshSending();
}

void DOrderForm::refreshSideAndType() {
    if (!m_c)
        return;
    // Stays set until the end of the method, so that the handlers of the two combo boxes ignore
    // whatever the refilling sets off. A return added in between would leave them deaf.
    m_refreshing = true;
    const QString side = m_c->side();
    // indexOf gives -1 for a market not in the list, which would blank the box; the floor of 0
    // shows the first entry instead. The controller's own value is not touched.
    m_market->setCurrentIndex(std::max<qsizetype>(0, kOrderMarkets.indexOf(m_c->market())));
    m_market->setEnabled(!isLeverageOrShortSide(side));
    const QStringList types = allowedOrderTypesForSide(side);
    // The allowed types depend on the side, so the list is replaced before the index is looked up
    // in it. With a single type there is nothing to choose and the box is disabled.
    kit::setComboItems(m_type, types);
    m_type->setCurrentIndex(std::max<qsizetype>(0, types.indexOf(m_c->orderType())));
    m_type->setEnabled(types.size() > 1);
    const bool market = m_c->orderType() == u"MKT";
    const bool stopLimit = m_c->orderType() == u"SLO";
    // The order type decides which price fields exist. "MKT" shows the fixed box and disables the
    // price, so focusField passes it by; "SLO" shows the price under the name "Trigger Price" and
    // adds the limit box; other types show the price alone.
    m_priceStack->setCurrentIndex(market ? 1 : 0);
    m_price->setEnabled(!market);
    m_priceLabel->setText(stopLimit ? QStringLiteral("Trigger Price") : QStringLiteral("Price"));
    // Replaces the name given in build, so a screen reader says "Trigger Price" when the label
    // does.
    m_price->setAccessibleName(m_priceLabel->text());
    m_limitBox->setVisible(stopLimit);
    // With exactly one account there is nothing to type, and submitScrip and submitPrice then skip
    // this field on the way to the PIN.
    m_account->setReadOnly(m_c->accountCodes().size() == 1);
    m_send->setText(QStringLiteral("Send ") + sideLabel(side) + QStringLiteral(" Order"));
    const kit::ThemeColors theme = kit::ThemeColors::of(this);
    m_send->setBackgroundColour(isBuySide(side) ? theme.rising() : theme.falling());
    m_send->setTextColour(QColor(Qt::white));
    applyWidths();
    m_refreshing = false;
}

void DOrderForm::applyWidths() {
    // The vertical layout leaves m_fieldBoxes empty and lets its grid set the widths.
    if (m_params.vertical || m_fieldBoxes.size() != 8)
        return;
    const bool slo = m_c && m_c->orderType() == u"SLO";
    // Remembered so that resizeEvent can tell a changed window factor from an ordinary resize.
    m_widthScale = kit::windowScale(this).width;
    // Each pair is the width without and with the limit box, in the order of m_fieldBoxes. Without
    // it the seven visible boxes add up to 910; for "SLO" all eight add up to 856, so the extra
    // field fits in the room the others give up.
    const int widths[8][2] = {{105, 85},  {115, 95},  {155, 120}, {140, 112},
                              {155, 122}, {122, 122}, {145, 115}, {95, 85}};
    // The widths are what each box takes when the panel has room; a narrower panel shrinks
    // them together instead of letting them overlap. They change with the order type, after the
    // window has brought its sizes to its factors, so they are brought to the window here.
    for (int i = 0; i < 8; ++i) {
        const int w = kit::scaledWidth(this, widths[i][slo ? 1 : 0]);
        kit::keepWindowPixels(m_fieldBoxes[i]);
        m_fieldBoxes[i]->setMaximumWidth(w);
        // Multiplied before dividing, as 3 / 5 alone is 0 in whole numbers. A box of 155 may
        // shrink to 93.
        m_fieldBoxes[i]->setMinimumWidth(w * 3 / 5);
        m_fieldBoxes[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
}

void DOrderForm::refreshFields() {
    if (!m_c)
        return;
    // The volume has its own sync because its text depends on the focus; the edits below show the
    // controller's text as it is. Equal texts are skipped, so an echo of the user's own typing
    // leaves the cursor in place.
    m_volume->sync();
    setTextKeepingCursor(m_scrip, m_c->scripText());
    setTextKeepingCursor(m_price, m_c->priceText());
    setTextKeepingCursor(m_limit, m_c->limitPriceText());
    setTextKeepingCursor(m_account, m_c->accountText());
    setTextKeepingCursor(m_pin, m_c->pinText());
    m_remember->setSelected(m_c->rememberPin());
}

// An empty text shows as "-", and an invalid colour stands for the form's normal text colour. A
// label without a cell is passed over, which lets callers write cells that a layout may lack.
void DOrderForm::setCell(const QString& label, const QString& text, const QColor& colour) {
    QLabel* v = m_cells.value(label);
    if (!v)
        return;
    v->setText(text.isEmpty() ? QStringLiteral("-") : text);
    // The cell is kept at least as wide as its present figure, so the row's layout cannot cut
    // digits off.
    v->setMinimumWidth(v->fontMetrics().horizontalAdvance(v->text()) + 2);
    QPalette p = v->palette();
    // The normal colour is read from the form and not from the label, whose palette still holds
    // the colour of the previous call.
    p.setColor(QPalette::WindowText,
               colour.isValid() ? colour : palette().color(QPalette::WindowText));
    v->setPalette(p);
}

void DOrderForm::refreshQuote() {
    if (!m_c)
        return;
    // The balance strip is computed from the quote too, and it exists in both layouts, so it is
    // refreshed before the test for the header. "Buy Vol" serves as the sign that buildHeader ran.
    refreshBalance();
    if (!m_cells.contains(QStringLiteral("Buy Vol")))
        return;
    const OrderFormQuote q = m_c->quote();
    const kit::ThemeColors t = kit::ThemeColors::of(this);
    const QColor none;
    SymbolDirectory::PriceBand band;
    if (m_symbols)
        band = m_symbols->priceBand(m_c->market(), m_c->orderFormSymbolText());
    const double change = numberOr0(q.netChange);
    // A change of zero gets the invalid colour, which setCell turns into the normal text colour.
    const QColor changeColour = change > 0 ? t.rising() : change < 0 ? t.falling() : none;
    setCell(QStringLiteral("Buy Vol"), quantityOrDash(q.bidVolume), none);
    setCell(QStringLiteral("Buy"), amountOrDash(q.bidPrice), t.rising());
    setCell(QStringLiteral("Sell"), amountOrDash(q.askPrice), t.falling());
    setCell(QStringLiteral("Sell Vol"), quantityOrDash(q.askVolume), none);
    setCell(QStringLiteral("Change"), amountOrDash(q.netChange), changeColour);
    setCell(QStringLiteral("Last Trade"), amountOrDash(q.lastTradePrice), none);
    setCell(QStringLiteral("Total Volume"), quantityOrDash(q.volume), none);
    setCell(QStringLiteral("Low"), amountOrDash(q.lowPrice), t.falling());
    setCell(QStringLiteral("High"), amountOrDash(q.highPrice), t.rising());
    setCell(QStringLiteral("Lower Lock"), amountOrDash(band.lower), t.falling());
    setCell(QStringLiteral("Upper Cap"), amountOrDash(band.upper), t.rising());
}

void DOrderForm::refreshBalance() {
    if (!m_c)
        return;
    const QString symbol = m_c->orderFormSymbolText();
    // Tests for an empty symbol and a missing directory come first, so isFutureSymbol is called
    // only with something to look up.
    const bool future = !symbol.isEmpty() && m_symbols && m_symbols->isFutureSymbol(symbol);
    const BalanceStrip s = computeBalanceStrip(m_c->side(), m_c->buyingPower(), m_c->priceText(),
                                               m_c->volumeText(), m_c->quote(), future);
    const kit::ThemeColors t = kit::ThemeColors::of(this);
    const QColor none;
    // No value and an empty value differ: a missing one hides the whole cell with its label, while
    // an empty string keeps the cell and shows "-".
    auto show = [this, &none](const QString& label, const std::optional<QString>& v) {
        if (QWidget* box = m_cellBoxes.value(label))
            box->setVisible(v.has_value());
        if (v)
            setCell(label, *v, none);
    };
    show(QStringLiteral("Balance"), s.balance);
    show(QStringLiteral("Max Qty~"), s.maxQty);
    show(QStringLiteral("Available Qty"), s.availableQty);
    // These three figures are set directly, so their cells stay visible whatever the side.
    setCell(QStringLiteral("Order Amount~"), s.orderAmount, none);
    setCell(QStringLiteral("Agg Buy"), s.aggBuy, t.rising());
    setCell(QStringLiteral("Agg Sell"), s.aggSell, t.falling());
    // Cells change width with their figures; the panel is not repainted under moved children.
    update();
}

void DOrderForm::refreshError() {
    if (!m_c)
        return;
    const kit::ThemeColors t = kit::ThemeColors::of(this);
    QString text = m_c->errorText();
    QColor colour = t.falling();
    // An error takes precedence: the notice appears only while the error text is empty.
    if (text.isEmpty() && !m_c->noticeText().isEmpty()) {
        // A notice is not an error: the order went out.
        text = m_c->noticeText();
        colour = t.transitional();
    }
    m_error->setText(text.isEmpty() ? QString() : QStringLiteral("\u26a0 ") + text);
    QPalette p = m_error->palette();
    p.setColor(QPalette::WindowText, colour);
    m_error->setPalette(p);
}

void DOrderForm::refreshSending() {
    // While an order is being sent the button is disabled, and focusField therefore does not move
    // to it either.
    if (m_c)
        m_send->setDisabled(m_c->sending());
}

QString DOrderForm::errorLineText() const {
    QString t = m_error->text();
    // The prefix is two characters long, the sign and a space, so mid(2) gives back the bare
    // message that refreshError was handed.
    if (t.startsWith(QStringLiteral("\u26a0 ")))
        t = t.mid(2);
    return t;
}

QString DOrderForm::sendButtonText() const {
    return m_send->text();
}

QString DOrderForm::cellText(const QString& label) const {
    const QLabel* v = m_cells.value(label);
    return v ? v->text() : QString();
}

bool DOrderForm::isMarketBoxShown() const {
    return m_priceStack->currentWidget() == m_mktBox;
}

// Finds the key anywhere in a code and ignores case: "12" matches both "A120" and "b512". Blank
// input gives no suggestions rather than every account.
QStringList DOrderForm::accountSuggestions(const QString& input) const {
    const QString key = input.trimmed().toUpper();
    if (key.isEmpty() || !m_c)
        return {};
    QStringList out;
    for (const QString& code : m_c->accountCodes()) {
        if (code.toUpper().contains(key))
            out << code;
    }
    // Sorted before the cut, so a long result keeps its first 40 codes in sort order, whatever
    // order the controller lists them in.
    out.sort();
    if (out.size() > 40)
        out = out.mid(0, 40);
    return out;
}

void DOrderForm::updateSuggestions(const QString& input) {
    const QStringList list = accountSuggestions(input);
    // The model is filled before complete() opens the popup, which shows the model's rows. The
    // popup opens only when there is a match and the account field has the focus.
    m_suggestions->setStringList(list);
    if (!list.isEmpty() && m_account->hasFocus())
        m_account->completer()->complete();
}

// Steps from the controller's text, not the widget's, and leaves the display to the refresh that
// follows. direction is +1 or -1. A price step is ignored for "MKT", where there is no price to
// change.
void DOrderForm::stepField(OrderFormField field, int direction) {
    if (!m_c)
        return;
    if (field == OrderFormField::Volume)
        m_c->setVolumeText(stepVolumeText(m_c->volumeText(), direction));
    else if (field == OrderFormField::Price && m_c->orderType() != u"MKT")
        m_c->setPriceText(stepPriceText(m_c->priceText(), direction));
    else if (field == OrderFormField::LimitPrice)
        m_c->setLimitPriceText(stepPriceText(m_c->limitPriceText(), direction));
}

void DOrderForm::focusField(OrderFormField field) {
    QWidget* w = fieldWidget(field);
    // A field that is hidden or disabled is refused before the pending request is taken, so that
    // request remains for a later show.
    if (!w || !w->isVisible() || !w->isEnabled())
        return;
    if (m_c)
        m_c->takePendingFocus(); // done: a later show must not move it again
    w->setFocus(Qt::OtherFocusReason);
    // The whole text is selected, as Tab would, so the next keystroke replaces it: a price moved
    // to after the scrip still holds the last symbol's price (or the new one, filled in just
    // now), the scrip moved to after the volume the last symbol.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->selectAll();
}

void DOrderForm::focusFieldAfterFrame(OrderFormField field) {
    QPointer<DOrderForm> self(this);
    // By the next turn of the event loop, changes made in the same event have taken effect, such
    // as the limit box being shown, and focusField judges the field as the user will see it.
    QTimer::singleShot(0, this, [self, field] {
        if (self)
            self->focusField(field);
    });
}

void DOrderForm::moveFocus(bool next) {
    if (!m_c)
        return;
    const QList<OrderFormField> order = m_c->dOrderFocusOrder();
    if (order.isEmpty())
        return;
    // The order comes from the controller, so it can differ from the widgets' own tab chain. Focus
    // outside it gives -1, and the move then starts at the first field going forward or at the
    // last going back.
    const std::optional<OrderFormField> current = fieldOf(focusWidget());
    const int at = current ? int(order.indexOf(*current)) : -1;
    // The order is a ring. With five fields, forward from the last gives (4 + 1 + 5) % 5 = 0 and
    // back from the first gives (0 - 1 + 5) % 5 = 4; adding the size keeps the left side of % from
    // being negative.
    int to = 0;
    if (at < 0)
        to = next ? 0 : int(order.size()) - 1;
    else
        to = (at + (next ? 1 : -1) + int(order.size())) % int(order.size());
    // Leaving a valid scrip forwards with Tab announces the symbol and asks for its price, just as
    // Enter does in submitScrip. An invalid one does neither, but Tab still moves on.
    if (next && current == OrderFormField::Scrip && !m_c->validateDOrderScrip()) {
        m_c->onOrderTicketSymbolChanged();
        m_c->requestOrderPriceFill();
    }
    focusField(order[to]);
}

// Replaces Qt's handling of Tab and Shift+Tab. The answer is true in every case, so the focus
// circles inside the form and is not handed to the widgets around it.
bool DOrderForm::focusNextPrevChild(bool next) {
    moveFocus(next);
    return true;
}

// Returns true when the key is used up and must not reach the combo box. Other keys, such as
// letters, return false and keep the box's own behaviour.
bool DOrderForm::selectorKey(QComboBox* box, QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveFocus(true);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        // A locked box still uses up the arrow key.
        if (!box->isEnabled())
            return true;
        const int to = box->currentIndex() + (key->key() == Qt::Key_Down ? 1 : -1);
        // The selection stops at both ends instead of wrapping round.
        if (to >= 0 && to < box->count()) {
            box->setCurrentIndex(to);
            // setCurrentIndex does not emit activated, so it is emitted here to run the same
            // handler as a choice made with the mouse.
            Q_EMIT box->activated(to);
        }
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

bool DOrderForm::eventFilter(QObject* watched, QEvent* event) {
    const std::optional<OrderFormField> field = fieldOf(watched);
    // Focus changes are only reported, not used up; the event goes on to the widget through the
    // base call at the end.
    if (field && m_c) {
        if (event->type() == QEvent::FocusIn)
            m_c->setFieldFocus(*field, true);
        else if (event->type() == QEvent::FocusOut)
            m_c->setFieldFocus(*field, false);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_market || watched == m_type)
            return selectorKey(static_cast<QComboBox*>(watched), key);
        // The volume field is absent here because VolumeField handles its arrow keys itself.
        if ((watched == m_price || watched == m_limit) &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            stepField(watched == m_price ? OrderFormField::Price : OrderFormField::LimitPrice,
                      key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
        // Makes Enter work like Space on the two buttons. click() does nothing on a disabled
        // button, so a send already under way is not repeated from the keyboard.
        if ((watched == m_send || watched == m_remember) &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
             key->key() == Qt::Key_Space)) {
            static_cast<QAbstractButton*>(watched)->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

DOrderForm::~DOrderForm() {
    // A form destroyed while shown gets no hide event of its own.
    if (m_c && m_toldShown)
        m_c->setFormShown(false);
}

void DOrderForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // m_toldShown pairs the calls: the controller hears of a hide only after it was told of a
    // show, and only once for each.
    if (m_c && m_toldShown) {
        m_toldShown = false;
        m_c->setFormShown(false);
    }
}

void DOrderForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The flag is raised before the call, so a second show event without a hide in between does
    // not report the form again.
    if (m_c && !m_toldShown) {
        m_toldShown = true;
        m_c->setFormShown(true);
    }
    // A request made before this form was built or while its panel was hidden.
    if (m_c)
        if (const auto pending = m_c->takePendingFocus())
            focusFieldAfterFrame(*pending);
}

void DOrderForm::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    QPointer<DOrderForm> self(this);
    // Waits until the click has settled the focus. If a field got it, nothing more happens; if the
    // form itself holds it, fieldOf finds no field and the focus is sent on.
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->m_c || self->fieldOf(self->focusWidget()))
            return;
        const auto last = self->m_c->lastFocused();
        // The last field is used again only while the present focus order still contains it;
        // otherwise the volume takes the focus.
        if (last && self->m_c->dOrderFocusOrder().contains(*last))
            self->focusField(*last);
        else
            self->focusField(OrderFormField::Volume);
    });
}

void DOrderForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A window that changes its factors resizes its panels with them.
    if (kit::windowScale(this).width != m_widthScale)
        applyWidths();
}

void DOrderForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The refresh methods copy theme colours into the labels and the send button, so a new palette
    // needs them all run again. They set colours on child widgets only, which does not raise this
    // event on the form a second time.
    if (event->type() == QEvent::PaletteChange && m_c)
        refreshAll();
}

void DOrderForm::submitVolume() {
    // The submit methods share this pattern: the validation result goes to clearDOrderError with
    // the field it belongs to, and a false answer ends the step before the focus moves on.
    if (!m_c || !m_c->clearDOrderError(m_c->validateDOrderVolume(), OrderFormField::Volume))
        return;
    // The vertical form has asked for the scrip already, so its next field is the price; the wide
    // form asks for the scrip now.
    focusField(m_params.vertical ? OrderFormField::Price : OrderFormField::Scrip);
}

void DOrderForm::submitScrip() {
    if (!m_c || !m_c->clearDOrderError(m_c->validateDOrderScrip(), OrderFormField::Scrip))
        return;
    // The symbol change is announced before the price is requested. If the price arrives after the
    // focus has moved to its field, the priceFilled handler selects it, so that typing replaces
    // it.
    m_c->onOrderTicketSymbolChanged();
    m_c->requestOrderPriceFill();
    // Fields with nothing to enter are skipped. In the wide form a "MKT" order with one account
    // goes straight to the PIN, with several accounts to the account, and other types go to the
    // price first.
    if (m_params.vertical)
        focusField(OrderFormField::Volume);
    else if (m_c->orderType() == u"MKT")
        focusField(m_c->accountCodes().size() == 1 ? OrderFormField::Pin : OrderFormField::Account);
    else
        focusField(OrderFormField::Price);
}

void DOrderForm::finishPriceField(QLineEdit* edit, bool isLimit) {
    const QString finished = finishedPriceText(edit->text());
    // An already finished text ends here, so the second call that Enter causes, through
    // editingFinished after submitPrice, does not write to the controller again.
    if (finished == edit->text())
        return;
    setTextKeepingCursor(edit, finished);
    if (!m_c)
        return;
    if (isLimit)
        m_c->setLimitPriceText(finished);
    else
        m_c->setPriceText(finished);
}

void DOrderForm::submitPrice() {
    // QLineEdit emits returnPressed before editingFinished, so the price has to be finished here
    // for the validation below to see the final text.
    finishPriceField(m_price, false);
    if (!m_c || !m_c->clearDOrderError(m_c->validateDOrderPrice(), OrderFormField::Price))
        return;
    focusField(m_c->accountCodes().size() == 1 ? OrderFormField::Pin : OrderFormField::Account);
}

void DOrderForm::submitAccount() {
    if (!m_c || !m_c->clearDOrderError(m_c->validateDOrderAccount(), OrderFormField::Account))
        return;
    focusField(OrderFormField::Pin);
}

void DOrderForm::submitPin() {
    if (!m_c)
        return;
    // The PIN is not checked at this point. An SLO order still needs its limit price, whose Enter
    // sends it; the other types are sent from here.
    if (m_c->orderType() == u"SLO")
        focusField(OrderFormField::LimitPrice);
    else
        m_c->sendDOrder();
}

} // namespace app::orders::ui
