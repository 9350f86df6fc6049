/*
 * Shows the live movers table under a row of category chips and paints its cells. The model feeds
 * the table, while column moves, width changes and menu choices leave through the ports. When the
 * model reports reordered rows, the slide object runs frames, and each frame repaints just the
 * bands the moving rows cross; the delegate shifts those rows by the slide's current offset. A
 * model reset ends the slide and chooses between the table page and the busy page.
 */
#include "app/market/ui/top_movers_panel.h"

#include "app/market/top_movers_cells.h"
#include "app/ui_kit/display_rules/display_rules.h"
#include "app/ui_kit/ui/columns/header_drop_cell.h"
#include "app/ui_kit/ui/common/figure_glyphs.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/form_kit.h"
#include "app/ui_kit/ui/desktop/message_panels.h"

#include "engine/api/clock.h"
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QRegion>
#include <QStackedWidget>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace app::market {

namespace {

using ui_kit::ui::ThemeColors;
using ui_kit::ui::withAlpha;

QColor toneColour(watch::WatchTextTone tone, const ThemeColors& t) {
    switch (tone) {
    case watch::WatchTextTone::Positive:
        return t.rising();
    case watch::WatchTextTone::Negative:
        return t.falling();
    case watch::WatchTextTone::Bid:
        return t.light ? QColor(0xFF4338CA) : QColor(0xFFA5B4FC);
    case watch::WatchTextTone::Ask:
        return t.light ? QColor(0xFFA21CAF) : QColor(0xFFF5A3E0);
    case watch::WatchTextTone::Neutral:
        return t.neutral();
    case watch::WatchTextTone::Normal:
        break;
    }
    return t.text;
}

// The colours are translucent, with climb fainter (0.3) than rise and fall (0.5), so they have to
// be blended or drawn over something. A tone that matches no case gives an invalid QColor.
QColor flashColour(int tone, const ThemeColors& t) {
    switch (MoverCellTone(tone)) {
    case MoverCellTone::rise:
        return withAlpha(t.rising(), 0.5);
    case MoverCellTone::fall:
        return withAlpha(t.falling(), 0.5);
    case MoverCellTone::climb:
        return withAlpha(t.rising(), 0.3);
    }
    return {};
}

// One cell: its flash fill, its text in the column's colour (the theme's readable ink on a
// flash), the sign arrow of "Change %" and its pill while it is not flashed, and the accent border
// of the current cell. Live ticks repaint cells many times a second, so the cell reads the model's
// cache directly, and the theme, the two fonts and the laid-out texts are kept between paints.
class MoverCellDelegate : public QStyledItemDelegate {
public:
    // Keeps references, not copies: the model and the slide must live as long as the table can
    // still paint.
    MoverCellDelegate(const TopMoversModel& model, const TopMoversRowSlide& slide, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
        , m_slide(slide) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The cell is read straight from m_model by row and column, so an index of another model,
        // or a row that is already gone, must not get as far as cell().
        if (index.model() != &m_model || index.row() >= m_model.rowCount() ||
            index.column() >= m_model.columnCount())
            return;
        const TopMoversModel::Cell& cell = m_model.cell(index.row(), index.column());
        syncStyle(option);
        const ThemeColors& t = m_theme;
        const QRect r = option.rect;
        p->save();
        if (m_slide.isSliding()) {
            // A row that changed place is drawn on its way there.
            const double rows = m_slide.offsetRows(m_model.rowKey(index.row()));
            // The offset is counted in rows and may be a fraction: -1.5 with rows 60 high moves
            // the cell 90 up. Fills, text and border drawn after this move with it until
            // restore().
            if (rows != 0)
                p->translate(0, rows * r.height());
        }
        if (option.state & QStyle::State_Selected)
            p->fillRect(r, withAlpha(t.accent, t.light ? 0.2 : 0.3));
        // A negative flash means the cell is not flashing; 0 to 2 index the flash colours, and the
        // clamps keep larger values inside the arrays.
        const bool flashed = cell.flash >= 0;
        if (flashed) {
            // Over the plain background the flash is laid down already blended: a solid fill
            // is several times cheaper than a translucent one, and ticks repaint many cells.
            if (option.state & QStyle::State_Selected)
                p->fillRect(r, flashColour(cell.flash, t));
            else
                p->fillRect(r, m_solidFlash[qBound(0, cell.flash, 2)]);
        }
        const QString& field = m_model.column(index.column()).key;
        const bool bold = field == QLatin1String("volume") || field == QLatin1String("symbolCode");
        Face& face = bold ? m_bold : m_medium;
        p->setFont(face.font);
        QColor ink = flashed ? m_flashInk[qBound(0, cell.flash, 2)]
                             : toneColour(watch::WatchTextTone(cell.tone), t);
        const bool percent = field == QLatin1String("netChangePercentage");
        const QRect inner = r.adjusted(6, 2, -6, -2);
        QString shown = cell.text;
        // The sign arrow belongs to the figure: a flash replaces only the pill behind it.
        if (percent)
            shown = ui_kit::display_rules::changePillText(cell.text, cell.number);
        if (percent && !flashed) {
            const double v = cell.number;
            const QColor sign = v > 0 ? t.rising() : v < 0 ? t.falling() : t.neutral();
            // Leaves 6 on either side of the text: a text 40.2 wide gives 41 + 12 = 53. The pill
            // ends at the inner right edge, and a height of 22 with a radius of 11 rounds its ends
            // fully.
            const int w = int(std::ceil(face.text(shown).size().width())) + 12;
            QRect pill(inner.right() - w, r.center().y() - 11, w, 22);
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(Qt::NoPen);
            p->setBrush(withAlpha(sign, 0.14));
            p->drawRoundedRect(pill, 11, 11);
            ink = sign;
        }
        p->setPen(ink);
        // The 6 taken off the right puts the text inside the pill's padding. It stays off during a
        // flash too, when no pill is drawn, so the figure does not jump sideways as a flash begins
        // or ends.
        const QRect box = inner.adjusted(0, 0, percent ? -6 : 0, 0);
        const bool left = field == QLatin1String("symbolCode");
        const qreal top = box.top() + (box.height() - face.metrics.height()) / 2.0;
        // Three ways to draw, tried in this order: placed glyphs, a cached QStaticText, and elided
        // text when the cell is too narrow. Symbol codes skip the first, as does a text for which
        // the layout gives no width.
        const auto figure = left ? std::nullopt : face.glyphs.layout(shown);
        if (figure && *figure <= inner.width()) {
            // Figures change on every tick: their glyphs are placed, not shaped again.
            face.glyphs.draw(
                p, QPointF(box.left() + box.width() - *figure, top + face.metrics.ascent()));
        } else if (const QStaticText& laid = face.text(shown);
                   laid.size().width() <= inner.width()) {
            const qreal width = laid.size().width();
            const qreal x = left ? box.left() : box.left() + box.width() - width;
            p->drawStaticText(QPointF(x, top), laid);
        } else {
            const Qt::Alignment align = (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
            p->drawText(box, int(align),
                        face.metrics.elidedText(shown, Qt::ElideRight, inner.width()));
        }
        if (option.state & QStyle::State_HasFocus) {
            // Half the pen's width of 1.2 is 0.6, so a border inset by that much lies wholly
            // inside the cell and does not spill onto its neighbours.
            p->setPen(QPen(t.accent, 1.2));
            p->setBrush(Qt::NoBrush);
            p->drawRect(QRectF(r).adjusted(0.6, 0.6, -0.6, -0.6));
        }
        p->restore();
    }

private:
    // A weight of the table's font with the texts laid out in it.
    struct Face {
        QFont font;
        QFontMetricsF metrics{QFont()};
        QHash<QString, QStaticText> texts;
        ui_kit::ui::FigureGlyphs glyphs;

        void reset(const QFont& base, QFont::Weight weight) {
            font = base;
            font.setWeight(weight);
            metrics = QFontMetricsF(font);
            glyphs.setFont(font);
            texts.clear();
        }
        // Lays a text out on first use and keeps it. The reference points into the hash, and a
        // later call may clear or grow it, so use the result before asking for another text.
        const QStaticText& text(const QString& s) {
            auto it = texts.find(s);
            if (it != texts.end())
                return *it;
            // Prices move all day: the cache is dropped rather than left to grow.
            if (texts.size() > 4096)
                texts.clear();
            QStaticText laid(s);
            laid.setTextFormat(Qt::PlainText);
            // Laid out ahead for an unscaled painter; one that is merely translated, as for a
            // sliding row, can reuse the layout.
            laid.prepare(QTransform(), font);
            return *texts.insert(s, laid);
        }
    };

    // Has to run before paint() reads the cached members. A changed palette renews the theme and
    // both flash arrays together, because each ink is chosen for the blended colour the text will
    // stand on, not for the translucent one.
    void syncStyle(const QStyleOptionViewItem& option) const {
        if (option.palette.cacheKey() != m_paletteKey || !m_hasTheme) {
            m_theme = ThemeColors::fromPalette(option.palette);
            m_paletteKey = option.palette.cacheKey();
            const QColor base = option.palette.color(QPalette::Base);
            for (int tone = 0; tone < 3; ++tone) {
                m_solidFlash[tone] = over(flashColour(tone, m_theme), base);
                m_flashInk[tone] = m_theme.inkOn(m_solidFlash[tone]);
            }
            m_hasTheme = true;
        }
        if (!m_hasFont || !(option.font == m_baseFont)) {
            m_baseFont = option.font;
            m_bold.reset(option.font, QFont::Bold);
            m_medium.reset(option.font, QFont::Medium);
            m_hasFont = true;
        }
    }

    const TopMoversModel& m_model;
    const TopMoversRowSlide& m_slide;
    // `top` laid over the opaque `base`.
    static QColor over(const QColor& top, const QColor& base) {
        // Mixes channel by channel: a red of 0.2 with alpha 0.5 over a base red of 1.0 gives 0.1 +
        // 0.5 = 0.6. The result is opaque.
        const double a = top.alphaF();
        return QColor::fromRgbF(float(top.redF() * a + base.redF() * (1 - a)),
                                float(top.greenF() * a + base.greenF() * (1 - a)),
                                float(top.blueF() * a + base.blueF() * (1 - a)));
    }

    mutable ThemeColors m_theme;
    // Indexed by flash tone; a fourth tone needs larger arrays, a longer loop in syncStyle() and
    // wider clamps in paint().
    mutable QColor m_solidFlash[3];
    mutable QColor m_flashInk[3]; // the theme's readable ink on each flash
    mutable qint64 m_paletteKey = 0;
    // Without this flag, a first palette whose key equalled the initial 0 would leave the theme
    // and flash colours unset.
    mutable bool m_hasTheme = false;
    mutable QFont m_baseFont;
    mutable bool m_hasFont = false;
    mutable Face m_bold;
    mutable Face m_medium;
};

} // namespace

// m_ports takes over the ports before m_slide is built, because the slide's clock is read from
// m_ports; the order of the members in the class must keep that.
TopMoversPanel::TopMoversPanel(TopMoversLiveRows& rows, const TopMoversColumns& columns,
                               TopMoversPanelPorts ports, QWidget* parent)
    : QWidget(parent)
    , m_ports(std::move(ports))
    , m_model(new TopMoversModel(rows, columns, this))
    , m_slide(new TopMoversRowSlide(
          m_ports.clock ? *m_ports.clock : engine::SystemClock::instance(), this))
    , m_table(new QTableView)
    , m_body(new QStackedWidget)
    , m_frame(nullptr) {
    setAccessibleName(QStringLiteral("Top Thirty Movers"));
    m_table->setObjectName(QStringLiteral("topMoversTable"));
    m_table->setAccessibleName(QStringLiteral("Top movers"));
    m_table->setModel(m_model);
    m_table->setItemDelegate(new MoverCellDelegate(*m_model, *m_slide, m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_table->verticalHeader()->hide();
    // Rows share one fixed height, which slidingRowsBand() relies on when it uses the default
    // section size.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = m_table->horizontalHeader();
    // Design heights; the window brings them to its height factor.
    m_table->verticalHeader()->setMinimumSectionSize(1);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->horizontalHeader()->setFixedHeight(kHeaderHeight);
    header->setSectionsMovable(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(kMinColumnWidth);
    header->setMaximumSectionSize(kMaxColumnWidth);
    // A column without a saved width takes its default. This runs before sectionResized is
    // connected, so restoring the widths does not save them again.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const TopMoversColumn& col = m_model->column(c);
        header->resizeSection(c, columns.widths.value(col.key, col.defaultWidth));
    }
    m_dropCell = new ui_kit::ui::HeaderDropCell(*header);
    // Both places are visual ones, and Qt has already put the column at `to` when this runs. The
    // moveSection() below emits sectionMoved again; the flag makes that nested call return, so the
    // order is saved once, after the correction.
    connect(header, &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        if (m_movingColumn)
            return;
        QHeaderView* h = m_table->horizontalHeader();
        // The column lands just before the cell it was dropped on.
        const int place = ui_kit::ui::placeBeforeDropCell(from, m_dropCell->cellOr(to), h->count());
        if (place != to) {
            m_movingColumn = true;
            h->moveSection(to, place);
            m_movingColumn = false;
        }
        if (!m_ports.saveOrder)
            return;
        QStringList order;
        for (int v = 0; v < h->count(); ++v)
            order << m_model->column(h->logicalIndex(v)).key;
        m_ports.saveOrder(order);
    });
    connect(header, &QHeaderView::sectionResized, this, [this] {
        if (m_ports.saveWidths)
            m_ports.saveWidths(currentWidths());
    });
    connect(header, &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { autoFitColumn(section); });
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex i = m_table->indexAt(at);
        if (i.isValid())
            rowMenu(i.row(), m_table->viewport()->mapToGlobal(at));
    });

    auto* busy = new QProgressBar;
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setMaximumWidth(160);
    busy->setAccessibleName(QStringLiteral("Loading top movers"));
    auto* busyPage = new QWidget;
    auto* busyLayout = new QVBoxLayout(busyPage);
    busyLayout->addWidget(busy, 0, Qt::AlignCenter);
    // The order of these two calls sets the page numbers, 0 for the table and 1 for the busy page,
    // which syncBody() and showsBusy() rely on.
    m_body->addWidget(m_table);
    m_body->addWidget(busyPage);

    auto* frame = new ui_kit::ui::TopMoversPanelFrame(
        QStringLiteral("Leaders"),
        [this](const QString& c) {
            if (m_ports.selectCategory)
                m_ports.selectCategory(c);
            setCategory(c);
        },
        m_body, this);
    for (ui_kit::ui::PillButton* chip : frame->chips()->chips())
        chip->setAccessibleName(chip->property("option").toString());
    m_frame = frame;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    // The offsets belong to the ranking before the reset, so the slide is ended rather than played
    // over new rows. The page is chosen here and once at construction, so a list that turns empty
    // or gets its first rows has to arrive as a reset.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_slide->settle();
        syncBody();
    });
    connect(m_model, &TopMoversModel::rowsReordered, m_slide, &TopMoversRowSlide::reorder);
    connect(m_slide, &TopMoversRowSlide::frame, this, &TopMoversPanel::repaintSlidingRows);
    syncBody();
}

void TopMoversPanel::setCategory(const QString& category) {
    static_cast<ui_kit::ui::TopMoversPanelFrame*>(m_frame)->chips()->setSelected(category);
}

bool TopMoversPanel::showsBusy() const {
    return m_body->currentIndex() == 1;
}

void TopMoversPanel::repaintSlidingRows() {
    // Only the band each moving row sweeps is drawn again: ticks already repaint cells many times
    // a second, and a slide follows every new ranking.
    m_table->viewport()->update(slidingRowsBand());
}

// Uses the start offsets, not the current ones, so one band covers a row's whole way. With rows 60
// high, a row now at 120 that starts two rows higher has `from` = -120: its band begins at 0 and
// is 180 high. Starting one row lower, it begins at 120 and is 120 high.
QRegion TopMoversPanel::slidingRowsBand() const {
    const int rowHeight = m_table->verticalHeader()->defaultSectionSize();
    QRegion band;
    for (auto it = m_slide->startOffsets().cbegin(); it != m_slide->startOffsets().cend(); ++it) {
        const int row = m_model->rowOfKey(it.key());
        if (row < 0)
            continue;
        const int top = m_table->rowViewportPosition(row);
        const int from = int(std::lround(it.value() * rowHeight));
        band += QRect(0, top + std::min(0, from), m_table->viewport()->width(),
                      rowHeight + std::abs(from));
    }
    return band;
}

void TopMoversPanel::syncBody() {
    // An empty list, or a filter that matches nothing, waits for rows.
    m_body->setCurrentIndex(m_model->rowCount() == 0 ? 1 : 0);
}

// Keyed by column key, not by visual place, so that moving columns does not mix up the saved
// widths.
QHash<QString, int> TopMoversPanel::currentWidths() const {
    QHash<QString, int> widths;
    for (int c = 0; c < m_model->columnCount(); ++c)
        widths.insert(m_model->column(c).key, m_table->horizontalHeader()->sectionSize(c));
    return widths;
}

// Picks the text with the most characters and measures it in bold, so the bold columns fit too. A
// text 80 wide needs 80 + 12 = 92, or 104 in the percent column with its pill; a title 60 wide
// needs 76. The larger one plus 4 is then held within the column limits.
void TopMoversPanel::autoFitColumn(int section) {
    if (section < 0 || section >= m_model->columnCount())
        return;
    const TopMoversColumn& c = m_model->column(section);
    const bool percent = c.key == QLatin1String("netChangePercentage");
    QString longest;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        QString t = m_model->index(r, section).data().toString();
        const double v = m_model->index(r, section).data(TopMoversModel::ChangeRole).toDouble();
        if (percent && v != 0)
            t = (v > 0 ? QStringLiteral("▲ ") : QStringLiteral("▼ ")) + t;
        if (t.size() > longest.size())
            longest = t;
    }
    QFont bold = m_table->font();
    bold.setBold(true);
    int width = longest.isEmpty() ? 0 : QFontMetrics(bold).horizontalAdvance(longest) + 12;
    if (percent && !longest.isEmpty())
        width += 12;
    const int titleWidth =
        m_table->horizontalHeader()->fontMetrics().horizontalAdvance(c.title) + 16;
    width = std::max(width, titleWidth) + 4;
    m_table->horizontalHeader()->resizeSection(section,
                                               std::clamp(width, kMinColumnWidth, kMaxColumnWidth));
}

// Builds the menu for the target rows and shows it without waiting for a choice. The menu deletes
// itself on closing, so the returned pointer must not be used after that.
QMenu* TopMoversPanel::rowMenu(int row, const QPoint& globalPos) {
    if (row < 0 || row >= m_model->rowCount())
        return nullptr;
    QList<int> rows;
    const QModelIndexList selected = m_table->selectionModel()->selectedRows();
    bool clickedIsSelected = false;
    for (const QModelIndex& i : selected)
        clickedIsSelected |= i.row() == row;
    // With rows 2, 5 and 7 selected, a click on 5 acts on the three of them, while a click on 3
    // acts on row 3 alone.
    if (clickedIsSelected)
        for (const QModelIndex& i : selected)
            rows << i.row();
    else
        rows << row;
    std::sort(rows.begin(), rows.end()); // in the order of the shown rows
    const auto isFuture = [this](const QString& s) {
        return m_ports.isFuture && m_ports.isFuture(s);
    };
    QList<watch::WatchPair> pairs;
    // Rows that yield no pair drop out, so `pairs` can be shorter than `rows`; "Order" is offered
    // by the number of pairs, not of rows.
    for (int r : std::as_const(rows)) {
        const connections::SymbolQuote& q = m_model->row(r);
        if (const auto pair = watch::marketSymbolPair(q.marketCode, q.symbolCode, isFuture))
            pairs << *pair;
    }
    if (pairs.isEmpty())
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setAccessibleName(QStringLiteral("Top movers row menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TopMoversPanel> self(this);
    if (pairs.size() == 1) {
        QAction* order = menu->addAction(QStringLiteral("Order"));
        const watch::WatchPair first = pairs.first();
        // The choice comes after this function has returned, so the pair is captured by value. A
        // hidden panel ignores the choice.
        connect(order, &QAction::triggered, this, [self, first] {
            if (self && self->isVisible() && self->m_ports.openBuy)
                self->m_ports.openBuy(first.first, first.second);
        });
    }
    const QStringList names = m_ports.watchListNames ? m_ports.watchListNames() : QStringList();
    for (const watch::WatchMenuItem& item : watch::addToWatchListMenuItems(pairs, names)) {
        if (item.separator) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(item.label);
        a->setEnabled(item.enabled);
        const QString value = item.value;
        connect(a, &QAction::triggered, this, [self, value, pairs] {
            if (self && self->isVisible() && self->m_ports.addToWatchList)
                self->m_ports.addToWatchList(value, pairs);
        });
    }
    menu->popup(globalPos);
    return menu;
}

} // namespace app::market
