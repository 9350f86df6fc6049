/*
 * Paints and lays out the sort button, the entries of the "Sort by" sheet and the sheet itself.
 * The order is a plain int position, an index into lists::sortTypeLabels(), and the button, the
 * entries and the controller share that numbering. A clicked entry makes the body emit chosen with
 * its index, showSortTypeSheet hands it to the controller, and the controller's updated signal
 * brings the new position back to the check mark. The button has no link to the controller here,
 * so its owner must call setPosition.
 */
#include "app/page_set/ui/watch_sort_controls.h"

#include "app/page_set/page_set_watch_controller.h"
#include "app/page_set/page_set_watch_lists.h"
#include "app/ui_kit/display_rules/asset_locator.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/feedback/bottom_sheet.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace kit = ui_kit::ui;
namespace lists = watch_lists;

namespace {
// Shared by sizeHint and paintEvent of the button; both must keep using them, or the hinted width
// no longer fits what is painted.
constexpr int kPad = 10;
constexpr int kIcon = 18;
constexpr int kArrow = 10;

// A small filled arrow, pointing up or down, centred in `box`.
void paintSortArrow(QPainter& p, const QRectF& box, bool down, const QColor& colour) {
    // In a 10 by 10 box centred at (5, 5), h and w are 5: the down arrow has its flat edge at y
    // 2.5 and its tip at y 10, the up arrow its edge at y 7.5 and its tip at y 0.
    const QPointF c = box.center();
    const double h = box.height() / 2, w = box.width() / 2;
    QPainterPath path;
    if (down) {
        path.moveTo(c.x() - w, c.y() - h / 2);
        path.lineTo(c.x() + w, c.y() - h / 2);
        path.lineTo(c.x(), c.y() + h);
    } else {
        path.moveTo(c.x() - w, c.y() + h / 2);
        path.lineTo(c.x() + w, c.y() + h / 2);
        path.lineTo(c.x(), c.y() - h);
    }
    path.closeSubpath();
    p.fillPath(path, colour);
}
} // namespace

SortHeaderButton::SortHeaderButton(QWidget* parent)
    : QAbstractButton(parent)
    , m_iconFile(ui_kit::AssetLocator::forInstalledProgram().resolve(
          QStringLiteral("assets/vectors/filter_icon.svg"))) {
    setAccessibleName(QStringLiteral("Sort"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Run through the setter, so that the tooltip and the accessible description are filled before
    // the first change of order.
    setPosition(0);
}

void SortHeaderButton::setPosition(int position) {
    m_position = position;
    const QStringList labels = lists::sortTypeLabels();
    // QStringList::value gives an empty string for a position outside the list, where at() would
    // assert.
    setAccessibleDescription(labels.value(position));
    setToolTip(labels.value(position));
    update();
}

QString SortHeaderButton::shortLabel() const {
    return lists::sortShortLabel(m_position);
}

bool SortHeaderButton::pointsDown() const {
    return lists::sortDescending(m_position);
}

// The width is measured with the fixed text "Chg%", so the hint does not change with the order; a
// label that needs more room is elided in paintEvent. The last 12 pixels cover the gaps of 6 and 4
// around the arrow, with 2 to spare.
QSize SortHeaderButton::sizeHint() const {
    QFont bold = font();
    bold.setBold(true);
    const int text = fontMetrics().horizontalAdvance(QStringLiteral("Sort ")) +
                     QFontMetrics(bold).horizontalAdvance(QStringLiteral("Chg%"));
    return {kPad * 2 + text + kArrow + kIcon + 12, qMax(fontMetrics().height() + 14, 34)};
}

void SortHeaderButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const kit::ThemeColors colours = kit::ThemeColors::of(this);
    // Half a pixel inwards puts the centre of the 1 pixel pen on pixel centres, which keeps the
    // border sharp and inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(hasFocus() ? colours.accent : colours.border, 1));
    p.setBrush(isDown() ? colours.surface.darker(105) : colours.surface);
    p.drawRoundedRect(frame, 6, 6);

    // From the end: the picture, the arrow, then the two texts in what is left.
    QRectF icon(width() - kPad - kIcon, (height() - kIcon) / 2.0, kIcon, kIcon);
    QSvgRenderer svg(m_iconFile);
    if (svg.isValid())
        svg.render(&p, icon);
    // At a width of 200 the picture starts at 172 (200 - 10 - 18), the arrow at 156 (172 - 6 -
    // 10), and the text box gets 142 pixels (156 - 4 - 10).
    const QRectF arrow(icon.left() - 6 - kArrow, (height() - kArrow) / 2.0, kArrow, kArrow);
    paintSortArrow(p, arrow, pointsDown(), colours.text);

    p.setPen(colours.text);
    const QString lead = QStringLiteral("Sort ");
    const int leadWidth = fontMetrics().horizontalAdvance(lead);
    // In a very narrow button the difference turns negative; qMax makes it an empty box instead.
    const QRect textBox(kPad, 0, qMax(0, int(arrow.left()) - 4 - kPad), height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, lead);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    const QRect labelBox = textBox.adjusted(leadWidth, 0, 0, 0);
    const QString shown =
        QFontMetrics(bold).elidedText(shortLabel(), Qt::ElideRight, qMax(0, labelBox.width()));
    p.drawText(labelBox, Qt::AlignVCenter | Qt::AlignLeft, shown);
}

SortTypeEntry::SortTypeEntry(const QString& label, QWidget* parent)
    : QAbstractButton(parent) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void SortTypeEntry::setCurrent(bool current) {
    m_current = current;
    setAccessibleDescription(current ? QStringLiteral("Selected") : QString());
    update();
}

// paintEvent keeps 20 pixels free before the label and 48 after it, 68 in all; the hint adds 80.
QSize SortTypeEntry::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text()) + 80, fontMetrics().height() + 20};
}

void SortTypeEntry::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const kit::ThemeColors colours = kit::ThemeColors::of(this);
    if (hasFocus() || underMouse())
        p.fillRect(rect(), colours.surface.darker(106));
    const QColor ink = m_current ? palette().color(QPalette::Highlight) : colours.text;
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(ink);
    // The 48 pixels at the end hold the check mark, which starts 40 from the edge, so the label
    // stops 8 pixels before it. The space is kept for entries without a mark too, so labels do not
    // shift when the choice moves.
    p.drawText(rect().adjusted(20, 0, -48, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (m_current)
        kit::paintKitIcon(p, kit::KitIcon::check,
                          QRectF(width() - 40, (height() - 22) / 2.0, 22, 22), ink);
    p.setPen(colours.border);
    p.drawLine(QPointF(12, height() - 0.5), QPointF(width() - 12, height() - 0.5));
}

SortTypeSheetBody::SortTypeSheetBody(int current, QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(QStringLiteral("Sort by"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Sort by"), this);
    title->setAccessibleName(QStringLiteral("Sort by"));
    title->setAlignment(Qt::AlignCenter);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    title->setFont(big);
    column->addWidget(title);
    column->addSpacing(8);
    const QStringList labels = lists::sortTypeLabels();
    for (int i = 0; i < labels.size(); ++i) {
        auto* entry = new SortTypeEntry(labels.at(i), this);
        // The index is captured by value, as each entry must report its own position after the
        // loop has ended.
        connect(entry, &QAbstractButton::clicked, this, [this, i] { Q_EMIT chosen(i); });
        // The list only points to the entries; as child widgets they are owned and deleted by this
        // body. The place in the list equals the position, which setCurrent relies on.
        m_entries.append(entry);
        column->addWidget(entry);
    }
    setCurrent(current);
}

void SortTypeSheetBody::setCurrent(int position) {
    for (int i = 0; i < m_entries.size(); ++i)
        m_entries.at(i)->setCurrent(i == position);
}

// `watch` is captured by reference in both connections, so it must live as long as the sheet.
kit::BottomSheet* showSortTypeSheet(QWidget* window, PageSetWatchController& watch) {
    auto* body = new SortTypeSheetBody(watch.sortIndex());
    auto* sheet = kit::showAppBottomSheet(window, body, {QColor(), 30}, watch.clock());
    QPointer<kit::BottomSheet> held(sheet);
    // With the body as context the connection ends when the body is destroyed, so the captured
    // pointer is not used after that. Updates with other ids are ignored.
    QObject::connect(&watch, &PageSetWatchController::updated, body,
                     [body, &watch](const QStringList& ids) {
                         if (ids.contains(QStringLiteral("SortTypeBottomSheet")))
                             body->setCurrent(watch.sortIndex());
                     });
    // The QPointer turns null if the sheet is destroyed while selectSortType runs, for instance by
    // a slot that reacts to the change; dismiss is then skipped.
    QObject::connect(body, &SortTypeSheetBody::chosen, sheet, [held, &watch](int position) {
        // The order already chosen changes nothing and leaves the sheet open.
        if (watch.selectSortType(position) && held)
            held->dismiss();
    });
    return sheet;
}

} // namespace app::page_set::ui
