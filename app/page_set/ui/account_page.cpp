/*
 * Shows the account summary as cards below an account row and opens other pages when a card is
 * tapped. Text in the field is written straight to the controller's accountInput, and Get or a
 * pick asks the controller to refresh. When the controller reports a new summary, rebuildSummary()
 * builds the whole block again from m_c.summary(), so the cards hold no state worth keeping.
 * Labels carry object names, and shownText() finds them by these.
 */
#include "app/page_set/ui/account_page.h"

#include "app/core/format/number_format.h"
#include "app/page_set/account_page_controller.h"
#include "app/ui_kit/display_rules/display_rules.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/account_number_row.h"
#include "app/ui_kit/ui/paint/painters.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;

namespace {

constexpr int kBarHeight = 8;

// Takes the amount as it came, not the formatted text. The colour is settled when a card is built,
// so a theme change reaches it with the next rebuildSummary().
QColor signColour(const QString& text, const QWidget* w) {
    return QColor::fromRgba(
        ui_kit::display_rules::signColorForValue(text, kit::ThemeColors::of(w).light));
}

constexpr int kRingHeight = 140;

// A rounded bar filled to `fraction` (0..1) of its width in `colour` on the theme's divider
// colour; the "fill" property tells what it shows.
class ShareBar final : public QWidget {
public:
    // The share is limited to 0..1 first, so callers may pass any ratio: 1.4 gives a full bar and
    // -0.2 an empty one. The "fill" property holds the limited value.
    ShareBar(const QString& name, double fraction, QColor colour, QWidget* parent)
        : QWidget(parent)
        , m_fraction(std::clamp(fraction, 0.0, 1.0))
        , m_colour(colour) {
        setObjectName(name);
        setProperty("fill", m_fraction);
        setFixedHeight(kBarHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The divider colour is looked up at every paint and follows the theme; the fill colour is
        // the one given at construction.
        kit::paintFillBar(p, size(), m_fraction, m_colour, kit::ThemeColors::of(this).border);
    }

private:
    double m_fraction;
    QColor m_colour;
};

// The profit ring: filled as far as the ratio goes either way, the ratio in percent inside.
class ProfitRing final : public QWidget {
public:
    static constexpr double kRingStroke = 10;

    // The ring shows only the size of the ratio, and the label keeps the sign: -0.25 fills a
    // quarter and reads "-25.00%".
    ProfitRing(const QString& title, double ratio, QColor colour, QWidget* parent)
        : QWidget(parent)
        , m_fill(std::abs(ratio))
        , m_colour(colour) {
        setObjectName(title + QStringLiteral(" ring"));
        setProperty("fill", m_fill);
        setFixedHeight(kRingHeight);
        // The layout sits on the ring itself, so the label is a child widget and appears above
        // what paintEvent() draws.
        auto* centre = new QVBoxLayout(this);
        auto* text = new QLabel(QString::number(ratio * 100.0, 'f', 2) + QLatin1Char('%'), this);
        text->setObjectName(title + QStringLiteral(" ratio"));
        text->setAlignment(Qt::AlignCenter);
        centre->addWidget(text, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        kit::paintProgressRing(p, size(), m_fill, m_colour, kit::ThemeColors::of(this).border,
                               kRingStroke);
    }

private:
    double m_fill;
    QColor m_colour;
};

// A card that runs `onTap` when clicked or activated with the keyboard.
class TapCard final : public QFrame {
public:
    // An empty onTap makes a plain card: no hand cursor, no keyboard focus, and the handlers below
    // do nothing. The profit cards use it that way. Plain labels and bars inside a card let mouse
    // events pass to their parent, so a click on them counts as a click on the card.
    TapCard(const QString& name, std::function<void()> onTap, QWidget* parent)
        : QFrame(parent)
        , m_onTap(std::move(onTap)) {
        setFrameShape(QFrame::StyledPanel);
        setAccessibleName(name);
        if (m_onTap) {
            setCursor(Qt::PointingHandCursor);
            setFocusPolicy(Qt::StrongFocus);
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override {
        if (m_onTap)
            m_onTap();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (m_onTap && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Space)) {
            m_onTap();
            return;
        }
        // Other keys go on to the base class, which leaves them to the parent widgets, so Page
        // Down can still scroll the page while a card has the focus.
        QFrame::keyPressEvent(e);
    }

private:
    std::function<void()> m_onTap;
};

// The object name is the key for shownText(), so renaming a label here means changing every lookup
// of it.
QLabel* named(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// The value label must already have its parent, because the caption is made under the same one.
// Equal stretches give the two halves of the row the same width.
QHBoxLayout* valueRow(const QString& label, QLabel* value) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, value->parentWidget()), 1);
    value->setAlignment(Qt::AlignCenter);
    row->addWidget(value, 1);
    return row;
}

} // namespace

// The controller is held by reference and must outlive the page. The summary is built once at the
// end from whatever the controller already holds, before any refresh.
AccountPage::AccountPage(AccountPageController& controller,
                         std::function<void(const QString&, const QVariant&)> open, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , m_open(std::move(open)) {
    setAccessibleName(QStringLiteral("Account"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAccessibleName(QStringLiteral("Account summary"));
    outer->addWidget(scroll);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(25, 10, 25, 20);
    kit::AccountNumberRow::Options options;
    options.onGet = [this] { m_c.refreshAccountPage(); };
    options.onPick = [this] { m_c.refreshAccountPage(); };
    // The column has side margins of 25 already, so the row adds none of its own.
    options.sideMargin = 0;
    m_row = new kit::AccountNumberRow(options, body);
    // textChanged also fires for setText(), unlike textEdited, so accountInput follows text set by
    // code as well as typing.
    connect(m_row->accountField(), &QLineEdit::textChanged, this,
            [this](const QString& text) { m_c.accountInput = text; });
    m_column->addWidget(m_row);
    m_column->addSpacing(10);
    // The order of these three calls fixes the column: row at 0, spacing at 1, stretch at 2.
    // rebuildSummary() inserts at 2, between the spacing and the stretch.
    m_column->addStretch(1);
    connect(&m_c, &AccountPageController::updateRequested, this, [this](const QString& id) {
        if (id == u"AccountPageAccountSummary")
            rebuildSummary();
    });
    rebuildSummary();
}

// Brings the field in line after accountInput was changed elsewhere. Equal text is left alone,
// since setText() would move the cursor to the end and drop the selection.
void AccountPage::syncAccount() {
    if (m_row->accountField()->text() != m_c.accountInput)
        m_row->accountField()->setText(m_c.accountInput);
}

// Searches only the newest summary, not an older one still waiting to be deleted. An unknown name
// gives a null string, and the QLabel type keeps bars and rings out of the search.
QString AccountPage::shownText(const QString& name) const {
    auto* label = m_summary ? m_summary->findChild<QLabel*>(name) : nullptr;
    return label ? label->text() : QString();
}

// Replaces the summary as a whole. The old one is deleted later, from the event loop, so a call
// that comes from within one of its own cards does not destroy that card while it is still
// running.
void AccountPage::rebuildSummary() {
    if (m_summary)
        m_summary->deleteLater();
    // Refers to the controller's own data and is meant for this call only; the tap handlers below
    // capture none of it.
    const portfolio::AccountSummary& s = m_c.summary().data;
    m_summary = new QWidget(m_row->parentWidget());
    auto* column = new QVBoxLayout(m_summary);
    column->setContentsMargins(0, 0, 0, 0);
    auto* client = named(QStringLiteral("clientName"), s.clientName, m_summary);
    QFont bold = client->font();
    bold.setBold(true);
    client->setFont(bold);
    column->addWidget(client);
    column->addSpacing(30);
    column->addWidget(new QLabel(QStringLiteral("Net Worth"), m_summary));
    // Each amount is used twice: formatted for the label, and in its raw form for the sign colour.
    auto* netWorth = named(QStringLiteral("netWorth"), core::formatQuantity(s.netWorth), m_summary);
    QFont big = netWorth->font();
    big.setPixelSize(24);
    big.setBold(true);
    netWorth->setFont(big);
    // Starts from the label's own palette and changes just the text role, so its other colours
    // stay as they were.
    QPalette pal = netWorth->palette();
    pal.setColor(QPalette::WindowText, signColour(s.netWorth, this));
    netWorth->setPalette(pal);
    column->addWidget(netWorth);

    auto* cash = new TapCard(
        QStringLiteral("Cash Details"), [this] { m_open(QStringLiteral("/CashDetails"), {}); },
        m_summary);
    auto* cashColumn = new QVBoxLayout(cash);
    cashColumn->addWidget(new QLabel(QStringLiteral("Ledger Balance"), cash));
    auto* ledger =
        named(QStringLiteral("ledgerBalance"), core::formatQuantity(s.ledgerBalance), cash);
    QPalette lp = ledger->palette();
    lp.setColor(QPalette::WindowText, signColour(s.ledgerBalance, this));
    ledger->setPalette(lp);
    cashColumn->addWidget(ledger);
    auto* bar = new ShareBar(QStringLiteral("Ledger Balance bar"), 0.7,
                             signColour(s.ledgerBalance, this), cash);
    bar->setFixedWidth(180);
    cashColumn->addWidget(bar);
    cashColumn->addWidget(new QLabel(QStringLiteral("Cash Details"), cash));
    cashColumn->addLayout(
        valueRow(QStringLiteral("Tradable"),
                 named(QStringLiteral("tradable"), core::formatQuantity(s.tradableAmount), cash)));
    cashColumn->addLayout(
        valueRow(QStringLiteral("Drawable"),
                 named(QStringLiteral("drawable"), core::formatQuantity(s.drawableAmount), cash)));
    column->addSpacing(10);
    column->addWidget(cash);

    const kit::ThemeColors colours = kit::ThemeColors::of(this);
    // Builds one card of the holdings row. The colour given is for the bar alone, while the P/L
    // text gets its own from the sign of the profit. The title also forms the object names:
    // "Holdings" is the amount, "Holdings bar", "Holdings Invest." and "Holdings P/L" the parts.
    auto holdingsCard = [&](const QString& title, const QString& amount, double fill,
                            const QString& invested, const QString& profit, QColor colour,
                            int portfolioView) {
        // portfolioView is captured by value because the tap comes long after this lambda has
        // returned; it is handed to "/Portfolio" as the argument.
        auto* card = new TapCard(
            title, [this, portfolioView] { m_open(QStringLiteral("/Portfolio"), portfolioView); },
            m_summary);
        auto* c = new QVBoxLayout(card);
        auto* heading = new QLabel(title, card);
        heading->setAlignment(Qt::AlignCenter);
        c->addWidget(heading);
        c->addWidget(new ShareBar(title + QStringLiteral(" bar"), fill, colour, card));
        auto* value = named(title, core::formatQuantity(amount), card);
        value->setAlignment(Qt::AlignCenter);
        c->addWidget(value);
        c->addLayout(
            valueRow(QStringLiteral("Invest."), named(title + QStringLiteral(" Invest."),
                                                      core::formatQuantity(invested), card)));
        // The colour test below reads the raw profit: "-120.5" is shown as falling, while "0" and
        // an empty text are shown as rising.
        auto* pl = named(title + QStringLiteral(" P/L"), core::formatQuantity(profit), card);
        QPalette pp = pl->palette();
        // This card has no neutral colour: a "-" is a loss, everything else a gain.
        pp.setColor(QPalette::WindowText,
                    profit.contains(u'-') ? colours.falling() : colours.rising());
        pl->setPalette(pp);
        c->addLayout(valueRow(QStringLiteral("P/L"), pl));
        return card;
    };
    auto* holdings = new QHBoxLayout;
    holdings->setSpacing(10);
    // Only the bar uses the copy without the minus, so a negative amount still fills it by its
    // size; the card's text keeps the sign.
    QString cdcUnsigned = s.cdcAmt;
    cdcUnsigned.remove(u'-');
    holdings->addWidget(
        holdingsCard(QStringLiteral("Holdings"), s.cdcAmt, holdingsBarFill(cdcUnsigned, s.netWorth),
                     s.collateralInvestment, s.collateralProfit, colours.neutral(), 1),
        1);
    holdings->addWidget(holdingsCard(QStringLiteral("Leverage M2M"), s.realizedPlAmt,
                                     holdingsBarFill(s.realizedPlAmt, s.netWorth),
                                     s.leverageInvestment, s.leverageProfit, colours.falling(), 0),
                        1);
    column->addSpacing(10);
    column->addLayout(holdings);

    // The callback is empty, so these cards show figures and cannot be tapped. The amount and the
    // ring come from separate fields of the summary; neither is worked out from the other here.
    auto profitCard = [&](const QString& title, const QString& amount, double ratio,
                          QColor colour) {
        auto* card = new TapCard(title, {}, m_summary);
        auto* c = new QVBoxLayout(card);
        c->addWidget(new QLabel(title, card));
        c->addWidget(named(title, core::formatQuantity(amount), card));
        c->addSpacing(10);
        c->addWidget(new ProfitRing(title, ratio, colour, card));
        return card;
    };
    auto* profits = new QHBoxLayout;
    profits->setSpacing(20);
    profits->addWidget(profitCard(QStringLiteral("Todays P/L"), s.todayProfit, s.todayProfitRatio,
                                  colours.rising()),
                       1);
    profits->addWidget(profitCard(QStringLiteral("Total P/L"), s.totalProfit, s.totalProfitRatio,
                                  colours.falling()),
                       1);
    column->addSpacing(60);
    column->addLayout(profits);
    // The old summary is still in the column at this moment and moves behind the new one; it
    // leaves the layout when it is deleted. Index 2 is therefore right for every rebuild, even for
    // several before the event loop runs.
    m_column->insertWidget(2, m_summary);
}

} // namespace app::page_set::ui
