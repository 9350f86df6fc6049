/*
 * Lays out the controls that load a symbol's positions, scale the volumes, tick clients and send
 * the orders, with the client grid and a summary line below. Typed text and taps go to the
 * controller, and its signals bring the refresh methods back to copy its state into the widgets:
 * refreshTop for the card, refreshState for the error, the pin and the busy look, refreshSummary
 * for the totals. While a load or a send runs, the content is disabled and dimmed under a busy
 * card. The controller is held by a QPointer and checked before use, since it may be destroyed
 * before the panel.
 */
#include "app/orders/ui/symbol_wise_position_panel.h"

#include "app/orders/symbol_wise_bulk_order_controller.h"
#include "app/orders/ui/symbol_wise_client_grid.h"
#include "app/portfolio/position_rows.h"
#include "app/ui_kit/paint_math/clock_tween.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/desktop/form_kit.h"
#include "app/ui_kit/ui/desktop/symbol_suggestion_field.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"
#include "engine/api/clock.h"

#include <QCheckBox>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

namespace app::orders::ui {

namespace kit = app::ui_kit::ui;
namespace kit_math = app::ui_kit::paint_math;

namespace {

QLabel* sectionTitle(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text.toUpper(), parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QFrame* verticalRule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

// Keeps only the leading part of what was typed that the pattern allows, before the field
// shows it or tells anyone.
class LeadingMatchValidator : public QValidator {
public:
    LeadingMatchValidator(const QString& pattern, QObject* parent)
        : QValidator(parent)
        , m_re(pattern) {}
    // The input is rewritten in place and then accepted, so a paste is shortened rather than
    // refused. With the price pattern, "12.345678" becomes "12.3456" and "12a5" becomes "12". The
    // patterns used here start with ^ and have only optional parts, so they match any text, if
    // need be with an empty result.
    State validate(QString& input, int& pos) const override {
        input = m_re.match(input).captured(0);
        // The cursor may have stood in the part that was cut off, so it is pulled back to the end
        // of what is left.
        pos = std::min<int>(pos, int(input.size()));
        return Acceptable;
    }

private:
    QRegularExpression m_re;
};

void keepLeadingMatch(QLineEdit* field, const QString& pattern) {
    field->setValidator(new LeadingMatchValidator(pattern, field));
}

// A dash stands for a missing limit, so an empty text does not reach the number formatting.
QString ending(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("\u2014")
                                    : portfolio::formatPositionAmount(text.trimmed());
}

} // namespace

// The plain form of the band. refreshTop builds the same words with colours for the label.
QString SymbolWisePositionPanel::bandText(const std::pair<QString, QString>& band) {
    return QStringLiteral("Lower ") + ending(band.first) + QStringLiteral(" \u00b7 Upper ") +
           ending(band.second);
}

SymbolWisePositionPanel::SymbolWisePositionPanel(SymbolWiseBulkOrderController& controller,
                                                 QWidget* parent)
    : QWidget(parent)
    , m_c(&controller) {
    setAccessibleName(tr("Symbol Wise Position"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Holds everything but the busy card, so that it can be disabled and dimmed as one while the
    // card above it stays clear.
    m_content = new QWidget(this);
    outer->addWidget(m_content);
    auto* col = new QVBoxLayout(m_content);
    col->setContentsMargins(8, 8, 8, 8);
    col->setSpacing(6);

    m_card = new QFrame(m_content);
    m_card->setObjectName(QStringLiteral("symbolWiseTopCard"));
    m_card->setAutoFillBackground(true);
    auto* card = new QVBoxLayout(m_card);
    auto* blocks = new QHBoxLayout;
    card->addLayout(blocks);

    // Symbol Filter.
    auto* filter = new QVBoxLayout;
    filter->addWidget(sectionTitle(QStringLiteral("Symbol Filter"), m_card));
    auto* filterRow = new QHBoxLayout;
    kit::SymbolSuggestionField::Params sp;
    sp.width = 200;
    sp.height = 32;
    sp.upperCase = true;
    sp.accessibleName = tr("Symbol");
    // The field keeps this callback, so it captures a guarded pointer and offers no suggestions
    // once the controller is gone.
    QPointer<SymbolWiseBulkOrderController> weak = m_c;
    sp.source = [weak](const QString& text) {
        QList<kit::FieldSuggestion> out;
        if (!weak)
            return out;
        for (const SymbolSuggestion& s : weak->symbolSuggestions(text))
            out.append({s.code, s.name, {}});
        return out;
    };
    sp.onSelected = [this](const kit::FieldSuggestion&) { loadThenRefocus(); };
    sp.onSubmit = [this] { loadThenRefocus(); };
    m_symbol = new kit::SymbolSuggestionField(std::move(sp), m_card);
    // Set before textChanged is connected below. The handler calls refreshTop, which uses widgets
    // that do not exist yet at this point.
    m_symbol->setText(controller.symbolText());
    m_symbol->lineEdit()->setPlaceholderText(tr("Search symbol"));
    filterRow->addWidget(m_symbol);
    auto* refresh = new kit::PillButton(kit::PillButton::Style::chip, tr("Refresh"), m_card);
    refresh->setAccessibleName(tr("Refresh"));
    refresh->setOnTap([this] { loadThenRefocus(); });
    filterRow->addWidget(refresh);
    filterRow->addStretch(1);
    filter->addLayout(filterRow);
    m_band = new QLabel(m_card);
    m_band->setObjectName(QStringLiteral("symbolWiseBand"));
    m_band->setAccessibleName(tr("Price band"));
    m_band->setTextFormat(Qt::RichText);
    filter->addWidget(m_band);
    blocks->addLayout(filter, 1);
    blocks->addWidget(verticalRule(m_card));
    // The band belongs to the typed symbol, not the loaded one, so the card is refreshed with each
    // change of the text.
    connect(m_symbol->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_c)
            m_c->setSymbolText(t);
        refreshTop();
    });

    // Operation Mode.
    auto* mode = new QVBoxLayout;
    mode->addWidget(sectionTitle(QStringLiteral("Operation Mode"), m_card));
    auto* modeRow = new QHBoxLayout;
    m_takeUp =
        new kit::PillButton(kit::PillButton::Style::segment, QStringLiteral("TakeUp"), m_card);
    m_takeUp->setAccessibleName(QStringLiteral("TakeUp"));
    // The handler only passes the mode on. Which of the two buttons looks selected is set by
    // refreshTop from the controller's answer.
    m_takeUp->setOnTap([this] {
        if (m_c)
            m_c->selectOperationMode(QStringLiteral("BUY"));
    });
    m_liquidation =
        new kit::PillButton(kit::PillButton::Style::segment, QStringLiteral("Liquidation"), m_card);
    m_liquidation->setAccessibleName(QStringLiteral("Liquidation"));
    m_liquidation->setOnTap([this] {
        if (m_c)
            m_c->selectOperationMode(QStringLiteral("SELL"));
    });
    modeRow->addWidget(m_takeUp);
    modeRow->addWidget(m_liquidation);
    modeRow->addStretch(1);
    mode->addLayout(modeRow);
    mode->addStretch(1);
    blocks->addLayout(mode);

    // Execution.
    m_execTitle = sectionTitle(QString(), m_card);
    card->addWidget(m_execTitle);
    auto* exec = new QHBoxLayout;
    card->addLayout(exec);
    exec->addWidget(new QLabel(QStringLiteral("Upto Price:"), m_card));
    m_upto = new QLineEdit(controller.uptoPriceText(), m_card);
    m_upto->setFixedWidth(90);
    m_upto->setPlaceholderText(QStringLiteral("0.00"));
    m_upto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_upto->setAccessibleName(tr("Upto Price"));
    m_upto->setObjectName(QStringLiteral("uptoPrice"));
    // Digits, an optional point and at most four decimals; an empty field, ".5" and "12." all
    // pass, so a price can be typed step by step.
    keepLeadingMatch(m_upto, QStringLiteral("^\\d*\\.?\\d{0,4}"));
    // returnPressed covers Enter only; the filter catches Tab, which applies the share as well.
    m_upto->installEventFilter(this);
    exec->addWidget(m_upto);
    connect(m_upto, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_c)
            m_c->setUptoPriceText(t);
    });
    connect(m_upto, &QLineEdit::returnPressed, this, [this] {
        if (m_c)
            m_c->applyVolumePercent();
        m_percent->setFocus(Qt::OtherFocusReason);
    });
    m_percentLabel = new QLabel(m_card);
    exec->addWidget(m_percentLabel);
    m_percent = new QLineEdit(controller.volPercentText(), m_card);
    m_percent->setFixedWidth(70);
    m_percent->setPlaceholderText(QStringLiteral("100"));
    m_percent->setAccessibleName(tr("Volume percentage"));
    m_percent->setObjectName(QStringLiteral("volPercent"));
    // The pattern limits the length, not the value: "1234" is cut to "123", and 999 reaches the
    // controller as typed.
    keepLeadingMatch(m_percent, QStringLiteral("^\\d{0,3}"));
    exec->addWidget(m_percent);
    exec->addWidget(new QLabel(QStringLiteral("%"), m_card));
    connect(m_percent, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_c)
            m_c->setVolPercentText(t);
    });
    connect(m_percent, &QLineEdit::returnPressed, this, [this] {
        if (m_c)
            m_c->applyVolumePercent();
    });
    auto* calculate = new kit::PillButton(kit::PillButton::Style::chip, tr("Calculate"), m_card);
    calculate->setAccessibleName(tr("Calculate"));
    calculate->setOnTap([this] {
        if (m_c)
            m_c->applyVolumePercent();
    });
    exec->addWidget(calculate);
    exec->addWidget(verticalRule(m_card));
    m_selectAll = new QCheckBox(QStringLiteral("Select All"), m_card);
    m_selectAll->setAccessibleName(QStringLiteral("Select All"));
    // clicked comes from the user only, not from setChecked, so the refresh methods can set the
    // box without toggling the clients again. Qt has already flipped the box by now, and
    // refreshTop sets it to what the controller holds, which may differ.
    connect(m_selectAll, &QCheckBox::clicked, this, [this] {
        if (m_c)
            m_c->toggleAllClientTicks();
        refreshTop();
    });
    exec->addWidget(m_selectAll);
    m_remember = new QCheckBox(QStringLiteral("Remember Pin"), m_card);
    m_remember->setAccessibleName(QStringLiteral("Remember Pin"));
    // As with Select All, clicked keeps a refresh from writing the setting back to the controller.
    connect(m_remember, &QCheckBox::clicked, this, [this](bool on) {
        if (m_c)
            m_c->setRememberPin(on);
    });
    exec->addWidget(m_remember);
    exec->addWidget(new QLabel(QStringLiteral("Pin Code:"), m_card));
    m_pin = new QLineEdit(m_card);
    m_pin->setFixedWidth(80);
    m_pin->setPlaceholderText(QStringLiteral("\u2022\u2022\u2022\u2022"));
    m_pin->setAlignment(Qt::AlignCenter);
    m_pin->setAccessibleName(tr("Pin Code"));
    QFont pf = m_pin->font();
    pf.setBold(true);
    m_pin->setFont(pf);
    m_pin->setEchoMode(QLineEdit::Password);
    kit::maskPinWithBullets(m_pin);
    keepLeadingMatch(m_pin, QStringLiteral("^\\d{0,4}"));
    connect(m_pin, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_c)
            m_c->setPinText(t);
    });
    // Enter in the pin field sends the orders at once, just as the action button does.
    connect(m_pin, &QLineEdit::returnPressed, this, &SymbolWisePositionPanel::send);
    exec->addWidget(m_pin);
    m_action = new kit::AppButton(QString(), m_card);
    m_action->setOnTap([this] { send(); });
    exec->addWidget(m_action);
    exec->addStretch(1);
    col->addWidget(m_card);

    m_error = new app::ui_kit::ui::ErrorLine(m_content);
    m_error->setObjectName(QStringLiteral("symbolWiseError"));
    m_error->setAccessibleName(tr("Error"));
    m_error->setWordWrap(true);
    col->addWidget(m_error);

    m_grid = new SymbolWiseClientGrid(controller, m_content);
    // The stretch gives the grid all the height that the card, the error and the summary leave
    // over.
    col->addWidget(m_grid, 1);

    m_summary = new QLabel(m_content);
    m_summary->setObjectName(QStringLiteral("symbolWiseSummary"));
    m_summary->setAccessibleName(tr("Summary"));
    m_summary->setTextFormat(Qt::RichText);
    col->addWidget(m_summary);

    // The content fades to dim while a load or a send runs; the effect stays off otherwise
    // (it renders the whole content off screen).
    m_dimEffect = new QGraphicsOpacityEffect(m_content);
    m_dimEffect->setEnabled(false);
    m_content->setGraphicsEffect(m_dimEffect);
    m_dim = new kit_math::ClockTween(engine::SystemClock::instance(), kDimMs, {}, 1.0, this);
    connect(m_dim, &kit_math::ClockTween::valueChanged, this, [this](double v) {
        m_dimEffect->setOpacity(v);
        m_dimEffect->setEnabled(v < 1);
    });

    // Over the middle of the dimmed content while a load or a send runs: a small spinner in
    // the operation's colour beside what runs.
    m_busyCard = new QFrame(this);
    m_busyCard->setObjectName(QStringLiteral("symbolWiseBusyCard"));
    m_busyCard->setAccessibleName(tr("Busy"));
    m_busyCard->setAutoFillBackground(true);
    static_cast<QFrame*>(m_busyCard)->setFrameShape(QFrame::StyledPanel);
    auto* busyRow = new QHBoxLayout(m_busyCard);
    busyRow->setContentsMargins(16, 12, 16, 12);
    busyRow->setSpacing(10);
    m_busySpinner = new kit::Spinner(18, 2, m_busyCard);
    busyRow->addWidget(m_busySpinner);
    m_busy = new QLabel(m_busyCard);
    m_busy->setObjectName(QStringLiteral("symbolWiseBusy"));
    m_busy->setAccessibleName(tr("Busy"));
    busyRow->addWidget(m_busy);
    m_busyCard->hide();

    connect(&controller, &SymbolWiseBulkOrderController::stateChanged, this,
            &SymbolWisePositionPanel::refreshState);
    // The field is written only when it differs. setText moves the cursor to the end and emits
    // textChanged, which would run setSymbolText and refreshTop again for nothing.
    connect(&controller, &SymbolWiseBulkOrderController::rowsChanged, this, [this] {
        if (m_c && m_symbol->text() != m_c->symbolText())
            m_symbol->setText(m_c->symbolText());
        refreshTop();
        refreshSummary();
    });
    connect(&controller, &SymbolWiseBulkOrderController::figuresChanged, this, [this] {
        refreshTop();
        refreshSummary();
    });
    connect(&controller, &SymbolWiseBulkOrderController::focusRequested, this,
            [this](SymbolWiseBulkOrderController::Focus f) { onFocusRequested(int(f)); });
    // The first fill comes last because these methods use nearly every widget made above.
    refreshTop();
    refreshState();
    refreshSummary();
}

// Brings the card in line with the controller: the mode's colour and wording, the ticks and the
// price band. It changes no controller state itself, so it may be called from any signal handler.
void SymbolWisePositionPanel::refreshTop() {
    if (!m_c)
        return;
    const bool takeUp = m_c->isTakeUpSelected();
    const kit::ThemeColors t = kit::ThemeColors::of(this);
    const QColor side = takeUp ? t.rising() : t.falling();
    QPalette pal = m_card->palette();
    // The tint replaces the Window colour instead of being mixed into the old one, so repeated
    // refreshes do not make the card darker. It shows because the card fills its own background.
    QColor tint = side;
    tint.setAlphaF(0.10f);
    pal.setColor(QPalette::Window, tint);
    m_card->setPalette(pal);
    m_takeUp->setSelected(takeUp);
    m_liquidation->setSelected(!takeUp);
    m_execTitle->setText(executionTitle().toUpper());
    m_percentLabel->setText((takeUp ? QStringLiteral("TakeUp") : QStringLiteral("Liq.")) +
                            QStringLiteral(" Vol.%:"));
    m_selectAll->setChecked(m_c->areAllClientsTicked());
    m_remember->setChecked(m_c->rememberPin());
    m_action->setText(takeUp ? QStringLiteral("Take Up") : QStringLiteral("Liquidate"));
    m_action->setAccessibleName(m_action->text());
    m_action->setBackgroundColour(side);
    // Looked up by the text in the field, so the band can change while the user types, before
    // anything is loaded.
    const auto band = m_c->priceBandOfSymbol(m_symbol->text());
    // One end of the band as rich text: a muted dash when there is no limit, else the amount in
    // bold. The two-argument arg() fills both places in one pass, so a percent sign in the amount
    // is not taken for a placeholder.
    const auto end = [&t](const QString& v, const QColor& c) {
        if (v.trimmed().isEmpty())
            return QStringLiteral("<span style=\"color:%1\">\u2014</span>").arg(t.muted.name());
        return QStringLiteral("<b style=\"color:%1\">%2</b>")
            .arg(c.name(), portfolio::formatPositionAmount(v.trimmed()));
    };
    m_band->setText(QStringLiteral("Lower ") + end(band.first, t.falling()) +
                    QStringLiteral(" \u00b7 Upper ") + end(band.second, t.rising()));
}

QString SymbolWisePositionPanel::executionTitle() const {
    if (!m_c)
        return {};
    return (m_c->isTakeUpSelected() ? QStringLiteral("TakeUp") : QStringLiteral("Liquidation")) +
           QStringLiteral(" Execution");
}

// Shows the controller's error, pin and busy state. The busy card, the dimming and the disabled
// content all follow from one flag, so they come and go together.
void SymbolWisePositionPanel::refreshState() {
    if (!m_c)
        return;
    const kit::ThemeColors t = kit::ThemeColors::of(this);
    m_error->setText(m_c->errorText());
    QPalette ep = m_error->palette();
    ep.setColor(QPalette::WindowText, t.falling());
    m_error->setPalette(ep);
    m_error->setVisible(!m_c->errorText().isEmpty());
    // Typing already brought the two texts into line, so the field is normally left alone and
    // keeps its cursor. It is written when the controller changed the pin itself, for example by
    // emptying it.
    if (m_pin->text() != m_c->pinText())
        m_pin->setText(m_c->pinText());
    m_remember->setChecked(m_c->rememberPin());
    const bool busy = m_c->isLoading() || m_c->isSending();
    // A disabled widget cannot hold the keyboard focus, so the user's field loses it here;
    // loadThenRefocus gives it back to the symbol field after a load.
    m_content->setEnabled(!busy);
    const double opacity = busy ? kDimmedOpacity : 1.0;
    // A hidden panel takes the final opacity at once, so it does not appear halfway through a fade
    // when it is next shown.
    if (isVisible())
        m_dim->animateTo(opacity);
    else
        m_dim->jumpTo(opacity);
    if (busy) {
        QPalette sp = m_busySpinner->palette();
        sp.setColor(QPalette::Highlight, m_c->isTakeUpSelected() ? t.rising() : t.falling());
        m_busySpinner->setPalette(sp);
        m_busy->setText(busyText());
        // The size must follow the new text before the card is centred: a card of 200 pixels in a
        // panel of 800 then stands at x = 300.
        m_busyCard->adjustSize();
        m_busyCard->move((width() - m_busyCard->width()) / 2,
                         (height() - m_busyCard->height()) / 2);
        m_busyCard->raise();
        m_busyCard->show();
    } else {
        m_busyCard->hide();
    }
}

double SymbolWisePositionPanel::contentOpacity() const {
    return m_dim->value();
}

// Only the fade runs on this clock; the zero timers used for the focus stay with Qt's event loop.
void SymbolWisePositionPanel::setClock(engine::Clock& clock) {
    m_dim->setClock(clock);
}

// Sending is tested first and so wins if both flags are set. With 3 of 12 orders sent in take-up
// mode the text is "Sending Take Up orders 3 / 12…", and a load of " abc " reads "Loading ABC…".
QString SymbolWisePositionPanel::busyText() const {
    if (!m_c)
        return {};
    if (m_c->isSending())
        return QStringLiteral("Sending ") +
               (m_c->isTakeUpSelected() ? QStringLiteral("Take Up") : QStringLiteral("Liquidate")) +
               QStringLiteral(" orders ") + QString::number(m_c->sentCount()) +
               QStringLiteral(" / ") + QString::number(m_c->sendTotal()) + QStringLiteral("\u2026");
    if (m_c->isLoading()) {
        const QString s = m_c->symbolText().trimmed().toUpper();
        return s.isEmpty() ? QStringLiteral("Loading\u2026")
                           : QStringLiteral("Loading ") + s + QStringLiteral("\u2026");
    }
    return {};
}

// Writes the four figures as one line of rich text. The last label starts with "Total" while no
// client is ticked and with "Selected" from the first tick on; the number beside it comes from the
// controller as it is.
void SymbolWisePositionPanel::refreshSummary() {
    if (!m_c)
        return;
    const QString value =
        (m_c->tickedClients().isEmpty() ? QStringLiteral("Total ") : QStringLiteral("Selected ")) +
        m_c->bulkValueLabel();
    const auto pair = [](const QString& label, const QString& v) -> QString {
        return label + QStringLiteral(": <b>") + v + QStringLiteral("</b>");
    };
    m_summary->setText(QStringList{
        pair(QStringLiteral("Clients"), QString::number(m_c->positionReply().rows.size())),
        pair(QStringLiteral("Selected"), QString::number(m_c->tickedClients().size())),
        pair(QStringLiteral("Total Net Qty"), formatWholeNumber(m_c->totalNetQty())),
        pair(value, formatWholeNumber(m_c->summaryValue()))}
                           .join(QStringLiteral(" &nbsp;|&nbsp; ")));
}

// A label inside a hidden panel counts as not visible, so the text is tested too and the error is
// returned in that case as well.
QString SymbolWisePositionPanel::errorLine() const {
    return m_error->isVisible() || !m_error->text().isEmpty() ? m_error->text() : QString();
}

// Returns the label's rich text with its tags and colours, unlike bandText.
QString SymbolWisePositionPanel::bandLine() const {
    return m_band->text();
}

QString SymbolWisePositionPanel::summaryLine() const {
    return m_summary->text();
}

// Starts the load and returns at once. The text is handed over first, so that the load works on
// what the field shows.
void SymbolWisePositionPanel::loadThenRefocus() {
    if (!m_c)
        return;
    m_c->setSymbolText(m_symbol->text());
    QPointer<SymbolWisePositionPanel> self(this);
    // The pointers are parameters and not captures on purpose: a coroutine copies its parameters
    // into its own frame, while the captures would die with this temporary lambda at the first
    // suspension.
    [](QPointer<SymbolWisePositionPanel> panel,
       QPointer<SymbolWiseBulkOrderController> c) -> QCoro::Task<> {
        if (!c)
            co_return;
        co_await c->loadSymbolWisePosition();
        // The panel may have been closed while the load ran, so nothing of it is touched before
        // this check.
        if (!panel)
            co_return;
        // The zero timer lets the handlers for the end of the load run first; the field cannot
        // take the focus until refreshState has enabled the content again. A panel hidden
        // meanwhile does not pull the focus to itself.
        QTimer::singleShot(0, panel, [panel] {
            if (panel && panel->isVisible())
                panel->m_symbol->lineEdit()->setFocus(Qt::OtherFocusReason);
        });
    }(self, m_c);
}

bool SymbolWisePositionPanel::eventFilter(QObject* watched, QEvent* event) {
    // Tab out of the Upto Price applies the share too, and the focus moves on as usual.
    if (watched == m_upto && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab && m_c)
        m_c->applyVolumePercent();
    return QWidget::eventFilter(watched, event);
}

// Shared by the action button and Enter in the pin field. Nothing is returned or awaited here;
// progress and errors are read back in refreshState.
void SymbolWisePositionPanel::send() {
    if (m_c)
        m_c->sendSymbolWiseBulkOrders();
}

// Moves the focus to the field the controller names. For the symbol, the field's text is first set
// to the controller's, so the user goes on from the value it holds; the other two fields keep
// their text.
void SymbolWisePositionPanel::onFocusRequested(int which) {
    using F = SymbolWiseBulkOrderController::Focus;
    switch (F(which)) {
    case F::Symbol:
        m_symbol->setText(m_c ? m_c->symbolText() : QString());
        m_symbol->lineEdit()->setFocus(Qt::OtherFocusReason);
        break;
    case F::UptoPrice:
        m_upto->setFocus(Qt::OtherFocusReason);
        break;
    case F::VolPercent:
        m_percent->setFocus(Qt::OtherFocusReason);
        break;
    }
}

} // namespace app::orders::ui
