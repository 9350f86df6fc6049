/*
 * A button that paints its label and current value itself and opens a popup list of options on a
 * click. A pick only emits optionChosen; the shown value changes when the owner calls
 * setCurrent(). The list is created at the first opening, then kept and refilled at each later one
 * from m_options and m_current. The setters therefore only store values and refresh the button.
 */
#include "app/watch/ui/labelled_option_dropdown.h"

#include "app/watch/ui/watch_list_dialogs.h"

#include <QListWidget>
#include <QPainter>
#include <QPainterPath>

namespace app::watch {

namespace {
constexpr int kPadding = 8;
constexpr int kArrow = 10;
constexpr int kListRowHeight = 28;
} // namespace

LabelledOptionDropdown::LabelledOptionDropdown(QWidget* parent)
    : QToolButton(parent) {
    setObjectName(QStringLiteral("watchChoice"));
    setCursor(Qt::PointingHandCursor);
    setMinimumWidth(140);
    setMaximumWidth(280);
    refreshAccessibleName();
    connect(this, &QToolButton::clicked, this, [this]() { openList(); });
}

void LabelledOptionDropdown::refreshAccessibleName() {
    // Painted, not a caption: a screen reader needs it by name, its label or else its choice.
    setAccessibleName(m_label.isEmpty() ? valueText() : m_label);
}

void LabelledOptionDropdown::setLabel(const QString& label) {
    // The label is part of the size hint as well as of the painting, so both the layout and the
    // picture are renewed.
    m_label = label;
    setToolTip(label);
    refreshAccessibleName();
    updateGeometry();
    update();
}

void LabelledOptionDropdown::setOptions(const QStringList& options) {
    // An equal list returns early, so setting the same options again does not close a list the
    // user has open.
    if (options == m_options)
        return;
    m_options = options;
    // An open list still shows the old rows; it is closed here and refilled by the next
    // openList().
    if (m_list)
        m_list->hide();
    updateGeometry();
    update();
}

void LabelledOptionDropdown::setCurrent(const QString& value) {
    m_current = value;
    refreshAccessibleName();
    update();
}

QSize LabelledOptionDropdown::sizeHint() const {
    const QFontMetrics fm(font());
    const int text = fm.horizontalAdvance(m_label + QStringLiteral(":  ") + valueText());
    // Three paddings stand left of the text, between text and arrow, and at the right edge. A text
    // 120 wide gives 120 + 24 + 10 = 154; one of 60 gives 94 and is raised to the minimum of 140.
    return QSize(qBound(minimumWidth(), text + 3 * kPadding + kArrow, maximumWidth()),
                 qMax(28, fm.height() + 10));
}

QListWidget* LabelledOptionDropdown::openList() {
    if (!m_list) {
        m_list = new QListWidget(this);
        m_list->setWindowFlags(Qt::Popup);
        m_list->setObjectName(QStringLiteral("watchChoiceList"));
        // The list is hidden before the choice is announced, so receivers run with the popup
        // already closed. The keyboard's choice comes through itemActivated below.
        connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            m_list->hide();
            choose(item->text());
        });
        connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
            m_list->hide();
            choose(item->text());
        });
    }
    // The popup is a window of its own, so it is given the button's theme at each opening.
    const QPalette theme = themeOf(*this);
    m_list->setPalette(theme);
    m_list->clear();
    const QColor accent = theme.color(QPalette::Highlight);
    for (const QString& option : std::as_const(m_options)) {
        auto* item = new QListWidgetItem(option, m_list);
        item->setSizeHint(QSize(0, kListRowHeight));
        // A current value that is not among the options leaves every row unmarked.
        if (option == m_current) {
            item->setForeground(accent);
            m_list->setCurrentItem(item);
        }
    }
    const int rows = int(m_options.size());
    const int rowHeight = rows > 0 ? m_list->sizeHintForRow(0) : 24;
    const int height = qMin(kListMaxHeight, rows * rowHeight + 2 * m_list->frameWidth() + 4);
    m_list->resize(qMax(kListMinWidth, width()), qMax(height, rowHeight));
    // The popup is placed in screen coordinates, 2 pixels under the button; this-> is needed
    // because the local height hides the method.
    m_list->move(mapToGlobal(QPoint(0, this->height() + 2)));
    if (QListWidgetItem* current = m_list->currentItem())
        m_list->scrollToItem(current);
    m_list->show();
    return m_list;
}

void LabelledOptionDropdown::choose(const QString& option) {
    Q_EMIT optionChosen(option);
}

void LabelledOptionDropdown::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QColor border = underMouse() ? pal.color(QPalette::Highlight) : pal.color(QPalette::Mid);
    p.setPen(QPen(border, 1));
    p.setBrush(Qt::NoBrush);
    // Half a pixel inward, the 1-pixel line falls on whole pixels and stays inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

    const QFontMetrics fm(font());
    const QString head = m_label + QStringLiteral(":  ");
    // Keeps the same paddings and arrow width free as sizeHint() counts.
    const QRect area = rect().adjusted(kPadding, 0, -(2 * kPadding + kArrow), 0);
    p.setPen(pal.color(QPalette::PlaceholderText));
    p.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, head);
    const int valueLeft = area.left() + fm.horizontalAdvance(head);
    // The label is drawn first and the value gets the rest, cut with an ellipsis; a label that
    // fills the area leaves a width of 0, not a negative one.
    const QRect valueRect(valueLeft, area.top(), qMax(0, area.right() - valueLeft), area.height());
    p.setPen(pal.color(QPalette::Text));
    p.drawText(valueRect, Qt::AlignVCenter | Qt::AlignLeft,
               fm.elidedText(valueText(), Qt::ElideRight, valueRect.width()));

    // The down arrow.
    const QPointF c(width() - kPadding - kArrow / 2.0, height() / 2.0 + 1);
    QPainterPath arrow;
    // The arrow is 8 wide and 4 high around c: in a button 140 wide c lies at 127, so it runs from
    // 123 to 131.
    arrow.moveTo(c + QPointF(-4, -2));
    arrow.lineTo(c + QPointF(0, 2));
    arrow.lineTo(c + QPointF(4, -2));
    p.setPen(QPen(pal.color(QPalette::PlaceholderText), 1.4, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPath(arrow);
}

} // namespace app::watch
