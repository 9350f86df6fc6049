/*
 * Builds the dialog's fixed parts once in the constructor, then keeps them current through sync(),
 * which runs at the end of construction, on each change signal of the details object and after a
 * chip click. sync() updates the chips and the error line in place, and calls rebuildBody() only
 * when the result version, the busy flag or the tab differs from what was last shown.
 * rebuildBody() replaces the whole content of the scroll area, while the column widths live in the
 * dialog and so outlast each body. The query methods search the current body by widget type or
 * object name.
 */
#include "app/portfolio/ui/symbol_position_dialog.h"
#include "app/ui_kit/ui/common/accessible_alert.h"

#include "app/portfolio/portfolio_item_details.h"
#include "app/portfolio/symbol_position_tables.h"
#include "app/portfolio/ui/resizable_text_table.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::portfolio::ui {

namespace {

// Lightness runs from 0 to 255, so a Window colour of 127 counts as dark and one of 128 as light.
bool isDark(const QWidget* w) {
    return w->palette().color(QPalette::Window).lightness() < 128;
}

QColor sideColour(const QWidget* w, bool buy) {
    if (buy)
        return isDark(w) ? QColor(0x26, 0xA4, 0x74) : QColor(0x06, 0x7A, 0x52);
    return isDark(w) ? QColor(0xDD, 0x5F, 0x60) : QColor(0xBE, 0x22, 0x33);
}

// Writes a colour as style sheet text, with alpha as a fraction: (38, 164, 116) at 0.14 gives
// "rgba(38,164,116,0.14)".
QString rgba(QColor c, double alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

// Plain text format shows a string such as "<b>" literally; a label left to detect the format
// itself could render it as markup.
QLabel* plain(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

// With null details the symbol and account stay blank, the pill reads "REG" and sync() returns
// before building a body. Symbol, pill and account are read here only; sync() does not refresh
// them.
SymbolPositionDialog::SymbolPositionDialog(DPortfolioDetails* details, QWidget* parent)
    : QDialog(parent)
    , m_details(details) {
    setObjectName(QStringLiteral("symbolPositionDialog"));
    setModal(true);
    // A window of its own: it takes the theme of the panel it stands over.
    setAttribute(Qt::WA_WindowPropagation);
    // Has to come before the accent is read below, because the pill and chip style sheets store
    // the palette's colours as text.
    if (parent)
        setPalette(parent->palette());
    // Its own rounded card (painted below) instead of the platform's frame.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Leaves the corners outside the rounded card see-through; paintEvent() fills the rest.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(details ? details->symbol() : QString());
    // The available area leaves out space reserved by the system, such as a task bar. An area of
    // 1920 x 1000 gives a dialog of 1804 x 800, as the fraction is cut. With no screen the size is
    // left to Qt.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(int(area.width() * 0.94), int(area.height() * 0.80));
    }
    const QColor accent = palette().color(QPalette::Highlight);
    auto* box = new QVBoxLayout(this);
    // Wider than the card's corner radius of 28, which keeps the children off the rounded corners.
    box->setContentsMargins(36, 36, 36, 36);
    box->setSpacing(0);

    auto* header = new QHBoxLayout;
    m_symbol = plain(details ? details->symbol() : QString(), this);
    QFont bold = m_symbol->font();
    bold.setWeight(QFont::Bold);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    m_symbol->setFont(bold);
    const bool future = details && details->isSymbolPositionFuture();
    m_pill = plain(future ? QStringLiteral("FUT") : QStringLiteral("REG"), this);
    m_pill->setObjectName(QStringLiteral("symbolPositionPill"));
    m_pill->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 12px;"
                                         " padding: 3px 10px; font-weight: 600; }")
                              .arg(accent.name(), rgba(accent, 0.14)));
    m_account = plain(details ? details->account() : QString(), this);
    m_account->setForegroundRole(QPalette::PlaceholderText);
    m_close = new app::ui_kit::ui::KitIconButton(app::ui_kit::ui::KitIcon::close, QPalette::Text,
                                                 22, this);
    m_close->setObjectName(QStringLiteral("symbolPositionClose"));
    m_close->setToolTip(tr("Close"));
    header->addWidget(m_symbol);
    header->addSpacing(12);
    header->addWidget(m_pill);
    header->addSpacing(12);
    header->addWidget(m_account);
    header->addStretch(1);
    header->addWidget(m_close);
    box->addLayout(header);
    box->addSpacing(24);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(16);
    for (int i = 0; i < DPortfolioDetails::kTabLabels.size(); ++i) {
        auto* chip = new QPushButton(DPortfolioDetails::kTabLabels[i], this);
        chip->setObjectName(QStringLiteral("symbolPositionTab%1").arg(i));
        chip->setCheckable(true);
        // Push buttons in a dialog are auto-default unless told otherwise, so Enter could press a
        // chip and switch the tab.
        chip->setAutoDefault(false);
        chip->setCursor(Qt::PointingHandCursor);
        // Wide enough for the selected (heavier) label.
        QFont heavy = chip->font();
        heavy.setWeight(QFont::DemiBold);
        // Padding (2 x 16) and border (2 x 1) take 34 of the 40, leaving 6 spare. Without this
        // minimum the neighbouring chips would shift whenever the weight changes.
        chip->setMinimumWidth(QFontMetrics(heavy).horizontalAdvance(chip->text()) + 40);
        chip->setStyleSheet(
            QStringLiteral("QPushButton { border: 1px solid %3; border-radius: 16px;"
                           " padding: 7px 16px; background: transparent; color: %4;"
                           " font-weight: 400; }"
                           "QPushButton:checked { border-color: %1; color: %1;"
                           " background: %2; font-weight: 600; }")
                .arg(accent.name(), rgba(accent, 0.16), palette().color(QPalette::Mid).name(),
                     palette().color(QPalette::WindowText).name()));
        // Uses clicked, which setChecked() does not emit, so the chip updates in sync() cannot
        // select a tab again.
        connect(chip, &QPushButton::clicked, this, [this, i] {
            if (m_details)
                m_details->selectSymbolPositionTab(i);
            sync(); // a tap on the shown chip leaves it checked
        });
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    chips->addStretch(1);
    box->addLayout(chips);
    box->addSpacing(20);

    m_error = new app::ui_kit::ui::ErrorLine(this);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setObjectName(QStringLiteral("symbolPositionError"));
    m_error->setWordWrap(true);
    {
        QPalette p = m_error->palette();
        p.setColor(QPalette::WindowText, QColor(0xF4, 0x43, 0x36));
        m_error->setPalette(p);
    }
    box->addWidget(m_error);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The body takes the viewport's width and only its height can outgrow it, which suits the
    // horizontal bar being switched off.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The body sits on the card's own surface.
    m_scroll->setBackgroundRole(QPalette::Base);
    box->addWidget(m_scroll, 1);

    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
    if (details)
        connect(details, &DPortfolioDetails::changed, this, &SymbolPositionDialog::sync);
    // The shown version and tab start at -1, so this first call builds a body for any tab index
    // from 0 up.
    sync();
}

void SymbolPositionDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.setBrush(palette().color(QPalette::Base));
    // A 1 wide pen is centred on its path, so the half pixel inset keeps the whole line inside the
    // widget: 800 x 600 is outlined from 0.5 to 799.5 and 599.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 28, 28);
}

void SymbolPositionDialog::sync() {
    if (!m_details)
        return;
    // The chips are in no exclusive group, so each one is set here to leave only the current tab's
    // chip checked.
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setChecked(i == m_details->tabIndex());
    const QString error = m_details->errorText();
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    m_error->setContentsMargins(0, 0, 0, error.isEmpty() ? 0 : 8);
    // A change that touches only the error text stops here, since a rebuild would discard the
    // tables and scroll back to the top.
    if (m_details->resultVersion() != m_shownVersion || m_details->isBusy() != m_shownBusy ||
        m_details->tabIndex() != m_shownTab)
        rebuildBody();
}

// Needs live details; sync(), its caller, has checked them. The shown state is recorded first so
// that the next sync() compares against what this body was built from.
void SymbolPositionDialog::rebuildBody() {
    m_shownVersion = m_details->resultVersion();
    m_shownBusy = m_details->isBusy();
    m_shownTab = m_details->tabIndex();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // While busy the spinner stands alone, and no table of an earlier result stays visible.
    if (m_shownBusy) {
        column->addSpacing(40);
        auto* spinner = new app::ui_kit::ui::Spinner(26, 2.5, body);
        spinner->setObjectName(QStringLiteral("symbolPositionSpinner"));
        column->addWidget(spinner, 0, Qt::AlignHCenter);
        column->addSpacing(40);
    } else {
        const SymbolPositionTab tab =
            symbolPositionTab(m_shownTab, m_details->isSymbolPositionFuture(),
                              m_details->tradeItemReport(), m_details->exposureDetail());
        if (tab.showsNotice()) {
            column->addSpacing(64);
            QLabel* notice = plain(kNothingToShow, body);
            notice->setObjectName(QStringLiteral("symbolPositionNotice"));
            notice->setForegroundRole(QPalette::PlaceholderText);
            notice->setAlignment(Qt::AlignCenter);
            column->addWidget(notice);
            column->addSpacing(64);
        }
        for (int i = 0; i < tab.sections.size(); ++i) {
            const PositionTableSection& s = tab.sections[i];
            if (i > 0)
                column->addSpacing(36);
            // An untitled section gets no label, so sectionTitles() can return fewer entries than
            // tables().
            if (!s.title.isEmpty()) {
                QLabel* title = plain(s.title, body);
                title->setObjectName(QStringLiteral("symbolPositionSection"));
                QFont f = title->font();
                f.setWeight(QFont::Bold);
                title->setFont(f);
                QPalette p = title->palette();
                p.setColor(QPalette::WindowText, sideColour(this, s.buySide));
                title->setPalette(p);
                column->addWidget(title);
                column->addSpacing(12);
            }
            // Made against the viewport for its starting widths; the layout takes it over.
            column->addWidget(new ResizableTextTable(s.table, &m_widths, m_scroll->viewport()));
        }
    }
    // Takes up the spare height, so short content stays at the top.
    column->addStretch(1);
    // Taking the old body out first stops setWidget() from deleting it while m_body still points
    // to it. On the first build there is none, and deleting null does nothing.
    QWidget* old = m_scroll->takeWidget();
    m_scroll->setWidget(body);
    m_body = body;
    delete old;
}

// The tables are found under the body because adding them to its layout moved them there from the
// viewport. Empty before the first build and while the spinner shows.
QList<ResizableTextTable*> SymbolPositionDialog::tables() const {
    return m_body ? m_body->findChildren<ResizableTextTable*>() : QList<ResizableTextTable*>();
}

QStringList SymbolPositionDialog::sectionTitles() const {
    QStringList out;
    if (m_body)
        for (QLabel* l : m_body->findChildren<QLabel*>(QStringLiteral("symbolPositionSection")))
            out.append(l->text());
    return out;
}

QString SymbolPositionDialog::noticeText() const {
    if (!m_body)
        return {};
    QLabel* l = m_body->findChild<QLabel*>(QStringLiteral("symbolPositionNotice"));
    return l ? l->text() : QString();
}

bool SymbolPositionDialog::showsSpinner() const {
    return m_body && m_body->findChild<QWidget*>(QStringLiteral("symbolPositionSpinner"));
}

} // namespace app::portfolio::ui
