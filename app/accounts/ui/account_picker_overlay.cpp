/*
 * Shows the matching accounts as a modal list and reports the one the user picks. The constructor
 * builds one list item per entry in the same order, so a row number is also an index into the
 * stored entries. Key presses on the list pass through an event filter to the move, choose and
 * close steps, while clicks and the list's own row changes arrive by signal. Both routes meet in
 * one highlighted index, which Enter uses. Closing without a pick emits no choice.
 */
#include "app/accounts/ui/account_picker_overlay.h"

#include <QEasingCurve>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace app::accounts::ui {

namespace {
constexpr int kWidth = 560;
// A share of the screen's available height: with 1000 available, the picker grows to at most 700.
constexpr double kMaxScreenShare = 0.7;
constexpr int kScrollMs = 120;
} // namespace

QString AccountPickerOverlay::titleFor(int count) {
    return QString::number(count) + QStringLiteral(" accounts match — select one");
}

// An entry with only a CNIC and an e-mail gives the two with one separator between them. With all
// three empty the result is an empty string, and the row keeps its fixed height.
QString AccountPickerOverlay::detailLine(const ClientDirectoryEntry& e) {
    QStringList parts;
    for (const QString& t : {e.mobileNo, e.cnicNo, e.email})
        if (!t.isEmpty())
            parts.append(t);
    return parts.join(QStringLiteral("  ·  "));
}

AccountPickerOverlay::AccountPickerOverlay(QList<ClientDirectoryEntry> entries, QWidget* parent)
    : QDialog(parent)
    , m_entries(std::move(entries))
    , m_list(new QListWidget(this))
    , m_scroll(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("accountPicker"));
    // Counts m_entries, not the parameter, which has already been moved from.
    setAccessibleName(titleFor(int(m_entries.size())));
    setModal(true);
    setFixedWidth(kWidth);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setMaximumHeight(int(screen->availableGeometry().height() * kMaxScreenShare));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(20, 20, 20, 20);
    auto* head = new QHBoxLayout;
    auto* title = new QLabel(titleFor(int(m_entries.size())), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    head->addWidget(title, 1);
    auto* close = new QToolButton(this);
    close->setText(QStringLiteral("✕"));
    close->setAccessibleName(tr("Close"));
    close->setAutoRaise(true);
    head->addWidget(close);
    box->addLayout(head);
    auto* hint = new QLabel(QStringLiteral("↑ ↓ to move · Enter to select · Esc to close"), this);
    hint->setEnabled(false);
    box->addWidget(hint);

    m_list->setAccessibleName(tr("Matching accounts"));
    // The view may measure one item and use that size for the rest, so the rows must keep the same
    // size hint.
    m_list->setUniformItemSizes(true);
    for (int i = 0; i < m_entries.size(); ++i) {
        const ClientDirectoryEntry& e = m_entries.at(i);
        auto* item = new QListWidgetItem(e.clientCode + QStringLiteral("  —  ") + e.clientName +
                                             QLatin1Char('\n') + detailLine(e),
                                         m_list);
        // A screen reader gets the code and name only, without the dash, the line break and the
        // contact details.
        item->setData(Qt::AccessibleTextRole,
                      QString(e.clientCode + QStringLiteral(" ") + e.clientName));
        item->setSizeHint(QSize(kWidth - 60, kRowStep));
    }
    box->addWidget(m_list, 1);
    // The list holds the focus, so its key presses reach this filter before the list handles them
    // itself.
    m_list->installEventFilter(this);
    m_scroll->setDuration(kScrollMs);
    m_scroll->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_scroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { m_list->verticalScrollBar()->setValue(v.toInt()); });
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    // A row chosen by the pointer or focused by other means becomes the highlighted one.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means the list has no current row; the last highlighted index is kept then.
        if (row >= 0)
            m_index = row;
    });
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(m_list->row(item)); });
    // Runs after the connections above, so the first row goes through the same handler as later
    // changes.
    if (!m_entries.isEmpty())
        m_list->setCurrentRow(0);
}

void AccountPickerOverlay::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_focusedFirst)
        return;
    // Set before the timer runs, so a second show in between queues nothing more, and showing the
    // picker again later leaves the highlight where it was.
    m_focusedFirst = true;
    // After the first frame; a picker closed by then asks for nothing.
    QTimer::singleShot(0, this, [self = QPointer<AccountPickerOverlay>(this)] {
        if (!self || !self->isVisible() || self->m_entries.isEmpty())
            return;
        self->m_list->setFocus();
        self->highlight(0);
    });
}

// Returning true keeps the list from also acting on the key, which would move the row twice. Other
// keys go on to the list, and if they change its current row, currentRowChanged brings m_index
// along.
bool AccountPickerOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Down:
            move(+1);
            return true;
        case Qt::Key_Up:
            move(-1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose(m_index);
            return true;
        case Qt::Key_Escape:
            reject();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// This overload hides QWidget::move inside the class, so positioning the dialog from here needs
// the qualified name.
void AccountPickerOverlay::move(int delta) {
    // The highlight stops at the ends and does not wrap: with three entries, Down on index 2 gives
    // 3, clamped back to 2, and the method returns.
    const int next = std::clamp(m_index + delta, 0, int(m_entries.size()) - 1);
    if (next == m_index || m_entries.isEmpty())
        return;
    highlight(next);
    if (!m_list->isVisible())
        return;
    // Keep the row before the highlighted one in sight.
    QScrollBar* bar = m_list->verticalScrollBar();
    const int target = std::clamp((next - 1) * kRowStep, 0, bar->maximum());
    // Stopped before new end points are set, so a quick second press starts again from where the
    // bar is now.
    m_scroll->stop();
    m_scroll->setStartValue(bar->value());
    m_scroll->setEndValue(target);
    m_scroll->start();
}

void AccountPickerOverlay::highlight(int index) {
    m_index = index;
    m_list->setCurrentRow(index);
}

void AccountPickerOverlay::choose(int index) {
    // Covers Enter on an empty picker: the index is 0 and the size is 0, so nothing is chosen and
    // the dialog stays open.
    if (index < 0 || index >= m_entries.size())
        return;
    // A copy, so the entry handed to the slots does not depend on the dialog's list once it has
    // been accepted.
    const ClientDirectoryEntry entry = m_entries.at(index);
    accept();
    Q_EMIT chosen(entry);
}

} // namespace app::accounts::ui
