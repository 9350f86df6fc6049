/*
 * Builds a column with two stacked pages, a prompt and a details box, and keeps it in step with
 * one order ticket. The constructor creates every label once, taking the captions from an empty
 * quote, and refresh() then only rewrites texts and colours. It runs once at construction and
 * again on each quoteChanged of the ticket, and the symbol code of the quote decides which page
 * shows. Values are matched to labels by position, so the lists filled at construction and the
 * figures computed later must keep the same order.
 */
#include "app/orders/ui/detailed_summary_column.h"

#include "app/orders/d_order_controller.h"
#include "app/orders/detailed_window_rules.h"
#include "app/orders/number_text.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace app::orders::ui {

namespace kit = app::ui_kit::ui;

namespace {

constexpr int kCellMinWidth = 118;
constexpr int kNameBoxWidth = 150;

// The size is relative to the font the label starts with: the symbol code passes 2, the last price
// 3, and plain figures 0, which changes only the weight.
QLabel* boldLabel(const QString& text, int pointDelta, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + pointDelta);
    l->setFont(f);
    return l;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

// Maps the sign of the tone to a theme colour: above zero rising, below zero falling, zero the
// ordinary text colour. The colour is read from the theme at the time of the call and stays in the
// label's palette until the next call.
void paintTone(QLabel* l, int tone) {
    const kit::ThemeColors t = kit::ThemeColors::of(l);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, tone > 0 ? t.rising() : (tone < 0 ? t.falling() : t.text));
    l->setPalette(p);
}

} // namespace

DetailedSummaryColumn::DetailedSummaryColumn(DOrderController& ticket, DepthPanelFeed* depth,
                                             DepthBookView::Sources sources, QWidget* parent)
    : QWidget(parent)
    , m_c(&ticket) {
    setObjectName(QStringLiteral("detailedSummaryColumn"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);
    m_prompt = new QLabel(kPrompt, m_stack);
    m_prompt->setAlignment(Qt::AlignCenter);
    m_prompt->setWordWrap(true);
    m_prompt->setAccessibleName(QStringLiteral("Symbol details"));
    // Added first, so the prompt is page 0 and the box added at the end is page 1. refresh()
    // selects the box by that index, so a page inserted between them would be shown in its place.
    m_stack->addWidget(m_prompt);

    auto* box = new QWidget(m_stack);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto* head = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    m_code = boldLabel(QString(), 2, box);
    m_code->setAccessibleName(QStringLiteral("Symbol"));
    m_name = new QLabel(box);
    m_name->setWordWrap(true);
    m_name->setFixedWidth(kNameBoxWidth);
    // Room for two lines of the wrapped name plus 2 pixels, so a long name cannot push the figures
    // down.
    m_name->setMaximumHeight(m_name->fontMetrics().lineSpacing() * 2 + 2);
    m_name->setAccessibleName(QStringLiteral("Symbol name"));
    names->addWidget(m_code);
    names->addWidget(m_name);
    head->addLayout(names);
    head->addStretch(1);
    auto* prices = new QVBoxLayout;
    m_last = boldLabel(QString(), 3, box);
    m_last->setAlignment(Qt::AlignRight);
    m_last->setAccessibleName(QStringLiteral("Last price"));
    m_change = new QLabel(box);
    m_change->setAlignment(Qt::AlignRight);
    m_change->setAccessibleName(QStringLiteral("Change"));
    prices->addWidget(m_last);
    prices->addWidget(m_change);
    head->addLayout(prices);
    col->addLayout(head);

    auto* figures = new QHBoxLayout;
    // An empty quote is enough here because only the captions are used. The values stay blank
    // until refresh() fills them.
    for (const SummaryFigure& f : detailedHeaderFigures({})) {
        auto* v = new QVBoxLayout;
        auto* label = new QLabel(f.label, box);
        auto* value = boldLabel(QString(), 0, box);
        value->setAccessibleName(f.label);
        m_labels << label;
        m_headerValues << value;
        v->addWidget(label);
        v->addWidget(value);
        figures->addLayout(v);
    }
    col->addLayout(figures);

    // The eleven cells wrap in rows of as many as the column's width holds.
    auto* cells = new QGridLayout;
    cells->setSpacing(4);
    // Two cells to a row: cell 5 lands in row 2, column 1, and cell 6 starts row 3.
    const int perRow = 2;
    int i = 0;
    for (const SummaryFigure& f : detailedSummaryCells({})) {
        auto* cell = new QFrame(box);
        cell->setFrameShape(QFrame::StyledPanel);
        cell->setMinimumWidth(kCellMinWidth);
        auto* v = new QVBoxLayout(cell);
        v->setContentsMargins(6, 3, 6, 3);
        v->setSpacing(0);
        auto* label = new QLabel(f.label, cell);
        auto* value = boldLabel(QString(), 0, cell);
        value->setAccessibleName(f.label);
        m_labels << label;
        m_cellValues << value;
        v->addWidget(label);
        v->addWidget(value);
        cells->addWidget(cell, i / perRow, i % perRow);
        ++i;
    }
    col->addLayout(cells);

    if (depth) {
        // The copy must be taken before sources is moved into the by-order view below. The
        // by-price view gets the same sources except ownIds, which is cleared for it.
        DepthBookView::Sources priceSources = sources;
        priceSources.ownIds = {};
        col->addWidget(divider(box));
        col->addWidget(boldLabel(QStringLiteral("MARKET DEPTH BY ORDER"), 0, box));
        m_byOrder = new DepthBookView(*depth, DepthPanelFeed::Detailed, std::move(sources), box);
        col->addWidget(m_byOrder, 1);
        col->addWidget(divider(box));
        col->addWidget(boldLabel(QStringLiteral("MARKET DEPTH BY PRICE"), 0, box));
        m_byPrice = new DepthBookView(*depth, DepthPanelFeed::DetailedByPrice,
                                      std::move(priceSources), box);
        col->addWidget(m_byPrice, 1);
    } else {
        // Without depth views nothing else takes the spare height, so the stretch keeps the
        // figures at the top. Both view pointers then stay null, and so do their accessors.
        col->addStretch(1);
    }
    m_stack->addWidget(box);

    connect(&ticket, &DOrderController::quoteChanged, this, &DetailedSummaryColumn::refresh);
    refresh();
}

bool DetailedSummaryColumn::showsPrompt() const {
    return m_stack->currentWidget() == m_prompt;
}

void DetailedSummaryColumn::refresh() {
    // The pointer clears itself when the ticket is destroyed. The column then leaves its last
    // contents on screen.
    if (!m_c)
        return;
    const OrderFormQuote q = m_c->quote();
    // The labels keep the figures of the previous symbol while the prompt covers them. They are
    // rewritten before they can be seen again, as each pass with a symbol sets them all.
    if (q.symbolCode.isEmpty()) {
        m_stack->setCurrentWidget(m_prompt);
        return;
    }
    m_stack->setCurrentIndex(1);
    m_code->setText(q.symbolCode);
    // The elision width stands for two lines of the name box less a small allowance: 150 * 2 - 8 =
    // 292 pixels. A longer name ends in an ellipsis.
    m_name->setText(
        m_name->fontMetrics().elidedText(q.symbolName, Qt::ElideRight, kNameBoxWidth * 2 - 8));
    m_last->setText(formatAmount(numberOr0(q.lastTradePrice)));
    m_change->setText(detailedChangeText(q));
    // The last price takes its colour from the net change, not from its own value, so both labels
    // always agree.
    const int tone = figureTone(q.netChange);
    paintTone(m_last, tone);
    paintTone(m_change, tone);
    const QList<SummaryFigure> head = detailedHeaderFigures(q);
    // Relies on detailedHeaderFigures() returning as many figures, in the same order, as it did
    // for the empty quote in the constructor. The cells below rely on the same rule.
    for (int i = 0; i < head.size(); ++i) {
        m_headerValues[i]->setText(head[i].value);
        paintTone(m_headerValues[i], head[i].tone);
    }
    const QList<SummaryFigure> cells = detailedSummaryCells(q);
    for (int i = 0; i < cells.size(); ++i) {
        m_cellValues[i]->setText(cells[i].value);
        paintTone(m_cellValues[i], cells[i].tone);
    }
}

QStringList DetailedSummaryColumn::figureTexts() const {
    QStringList out;
    const int headCount = int(m_headerValues.size());
    for (int i = 0; i < m_labels.size(); ++i) {
        // m_labels holds the header captions first and the cell captions after them, while the
        // values sit in two lists. With 4 header figures, label 3 pairs with header value 3 and
        // label 4 with cell value 0.
        const QLabel* value = i < headCount ? m_headerValues[i] : m_cellValues[i - headCount];
        out << m_labels[i]->text() + u' ' + value->text();
    }
    return out;
}

} // namespace app::orders::ui
