#include "app/ui_kit/ui/desktop/symbol_suggestion_field.h"

#include "app/ui_kit/ui/controls/option_field.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>
#include <QVariantAnimation>
#include <algorithm>

namespace app::ui_kit::ui {

namespace {

// The keyboard focus is in a text input: the focused widget is one, or sits inside one.
bool textInputHoldsFocus() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
            qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            return true;
    return false;
}

constexpr int kTrailingRole = Qt::UserRole + 1;
constexpr int kSubtitleRole = Qt::UserRole + 2;

// A tile: the title on one line cut with an ellipsis, the trailing text right-aligned on the
// same line, the subtitle under the title.
class SuggestionTileDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int line = option.fontMetrics.height();
        const bool sub = !index.data(kSubtitleRole).toString().isEmpty();
        return {160, line * (sub ? 2 : 1) + 10};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QPalette& pal = option.palette;
        const bool hi = option.state & QStyle::State_Selected;
        p->save();
        p->fillRect(option.rect,
                    hi ? pal.color(QPalette::Highlight).lighter(170) : pal.color(QPalette::Base));
        const QRect r = option.rect.adjusted(8, 5, -8, -5);
        const QFontMetrics fm = option.fontMetrics;
        const QString trailing = index.data(kTrailingRole).toString();
        const QString subtitle = index.data(kSubtitleRole).toString();
        int trailingWidth = 0;
        p->setPen(pal.color(QPalette::PlaceholderText));
        if (!trailing.isEmpty()) {
            const QString t = fm.elidedText(trailing, Qt::ElideRight, r.width() / 2);
            trailingWidth = fm.horizontalAdvance(t) + 8;
            p->drawText(QRect(r.left(), r.top(), r.width(), fm.height()),
                        Qt::AlignRight | Qt::AlignVCenter, t);
        }
        if (!subtitle.isEmpty())
            p->drawText(QRect(r.left(), r.top() + fm.height(), r.width(), fm.height()),
                        Qt::AlignLeft | Qt::AlignVCenter,
                        fm.elidedText(subtitle, Qt::ElideRight, r.width()));
        p->setPen(pal.color(QPalette::Text));
        p->drawText(QRect(r.left(), r.top(), r.width() - trailingWidth, fm.height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    fm.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                  r.width() - trailingWidth));
        p->restore();
    }
};

class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

QList<FieldSuggestion> codeSuggestions(const QStringList& codes) {
    QList<FieldSuggestion> out;
    out.reserve(codes.size());
    for (const QString& code : codes)
        out.append({code, {}, {}});
    return out;
}

SymbolSuggestionField::SymbolSuggestionField(Params params, QWidget* parent)
    : QWidget(parent)
    , m_p(std::move(params)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    if (!m_p.caption.isEmpty()) {
        m_caption = new QLabel(m_p.caption + u':', this);
        row->addWidget(m_caption);
    }
    m_edit = new QLineEdit(this);
    if (m_p.width > 0)
        m_edit->setFixedWidth(m_p.width);
    if (m_p.height)
        m_edit->setFixedHeight(*m_p.height);
    m_edit->setAccessibleName(m_p.accessibleName.isEmpty() ? m_p.caption : m_p.accessibleName);
    m_edit->installEventFilter(this);
    // The kit's option field keeps the whole-text fact; the list here is the field's own.
    m_option = new OptionField(m_edit, {}, this);
    row->addWidget(m_option);
    if (m_caption)
        m_caption->setBuddy(m_edit);
    setFocusProxy(m_edit);

    // A tool window that never takes the focus: typing goes on in the field while it is open.
    m_list = new QListWidget(this);
    m_list->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    m_list->setAttribute(Qt::WA_ShowWithoutActivating);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setItemDelegate(new SuggestionTileDelegate(m_list));
    // Tiles cut their texts with an ellipsis to the list's width: never a sideways bar, which
    // would take the room of the last tile under a narrow field.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setAccessibleName(tr("Suggestions"));
    m_list->setMouseTracking(true);
    m_list->viewport()->setCursor(Qt::PointingHandCursor);
    m_list->hide();
    // The highlighted option is brought to the middle of the list by centreOption, not pushed
    // to its nearest edge by the view.
    m_list->setAutoScroll(false);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { pick(m_list->row(item)); });

    // Upper case as the text is typed, before anyone hears of the lower-case one; the cursor
    // and the selection stay where they were.
    if (m_p.upperCase)
        m_edit->setValidator(new UpperCaseValidator(m_edit));
    connect(m_edit, &QLineEdit::textEdited, this, [this] { requestSuggestions(); });
    connect(m_option, &OptionField::wholeTextSelectedChanged, this, [this] { updateList(); });
    connect(m_edit, &QLineEdit::returnPressed, this, &SymbolSuggestionField::onReturn);
    refreshAccounts();
}

SymbolSuggestionField::~SymbolSuggestionField() = default;

QString SymbolSuggestionField::text() const {
    return m_edit->text();
}

void SymbolSuggestionField::setText(const QString& text) {
    if (m_edit->text() != text)
        m_edit->setText(text);
    updateList();
}

std::optional<QString> SymbolSuggestionField::singleAccount() const {
    if (!m_p.accountField || !m_p.accounts)
        return std::nullopt;
    const QStringList codes = m_p.accounts();
    if (codes.size() != 1)
        return std::nullopt;
    return codes.first();
}

bool SymbolSuggestionField::inSuggestionMode() const {
    return m_p.suggestionsOn && !singleAccount();
}

void SymbolSuggestionField::refreshAccounts() {
    if (const auto only = singleAccount()) {
        hideList();
        // After the current frame, as the screen may still be filling its own fields.
        QTimer::singleShot(0, this, [this, code = *only] {
            if (m_edit->text() != code)
                m_edit->setText(code);
        });
    }
    update();
}

bool SymbolSuggestionField::isListShown() const {
    return m_list->isVisible();
}

QStringList SymbolSuggestionField::shownTitles() const {
    QStringList out;
    if (!m_list->isVisible())
        return out;
    for (const FieldSuggestion& s : m_items)
        out << s.title;
    return out;
}

int SymbolSuggestionField::highlighted() const {
    return m_list->isVisible() ? m_list->currentRow() : -1;
}

void SymbolSuggestionField::requestSuggestions() {
    if (!inSuggestionMode())
        return;
    // The text the field held when first asked is the screen's, not the user's: nothing is
    // offered for it until the user changes it.
    if (!m_requested) {
        m_requested = true;
        m_reference = m_edit->text();
    }
    if (m_reference && *m_reference != m_edit->text())
        m_reference.reset();
    m_items = (m_reference || !m_p.source) ? QList<FieldSuggestion>() : m_p.source(m_edit->text());
    updateList();
}

void SymbolSuggestionField::updateList() {
    if (!inSuggestionMode() || m_items.isEmpty() || m_edit->text().isEmpty() ||
        m_option->wholeTextSelected() || m_reference || !m_edit->hasFocus()) {
        hideList();
        return;
    }
    const bool wasShown = m_list->isVisible();
    m_list->clear();
    for (const FieldSuggestion& s : m_items) {
        auto* item = new QListWidgetItem(s.title, m_list);
        item->setData(kTrailingRole, s.trailing);
        item->setData(kSubtitleRole, s.subtitle);
        item->setToolTip(s.title);
    }
    m_list->setCurrentRow(-1);
    placeList();
    if (!wasShown) {
        m_list->setWindowOpacity(0.0);
        m_list->show();
        auto* fade = new QPropertyAnimation(m_list, "windowOpacity", m_list);
        fade->setDuration(kPopupFadeMs);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void SymbolSuggestionField::placeList() {
    int height = 2;
    int width = m_edit->width();
    for (int i = 0; i < m_list->count(); ++i) {
        height += m_list->sizeHintForRow(i);
        width =
            std::max(width, m_list->fontMetrics().horizontalAdvance(m_items[i].title) +
                                m_list->fontMetrics().horizontalAdvance(m_items[i].trailing) + 40);
    }
    width = std::min(width, m_edit->width() + kPopupExtraWidth);
    m_list->resize(width, std::min(height, kPopupMaxHeight));
    m_list->move(m_edit->mapToGlobal(QPoint(0, m_edit->height())));
}

void SymbolSuggestionField::hideList() {
    if (m_list->isVisible())
        m_list->hide();
}

void SymbolSuggestionField::pick(int row) {
    if (row < 0 || row >= m_items.size())
        return;
    const FieldSuggestion chosen = m_items.at(row);
    m_edit->setText(chosen.title);
    m_items.clear();
    hideList();
    // What was picked is not offered again when the field gets the focus back; the next edit is.
    m_reference = chosen.title;
    m_picked = true;
    if (m_p.onSelected)
        m_p.onSelected(chosen);
    else if (m_p.onSubmit)
        m_p.onSubmit();
}

void SymbolSuggestionField::centreOption(int row) {
    // After the frame, when the row has its place; a list closed meanwhile is left alone.
    QTimer::singleShot(0, m_list, [this, row] {
        if (!m_list->isVisible() || row < 0 || row >= m_list->count())
            return;
        QScrollBar* bar = m_list->verticalScrollBar();
        const QRect box = m_list->visualItemRect(m_list->item(row));
        const int target =
            std::clamp(bar->value() + box.center().y() - m_list->viewport()->height() / 2,
                       bar->minimum(), bar->maximum());
        if (m_optionScroll)
            m_optionScroll->stop();
        auto* scroll = new QVariantAnimation(m_list);
        m_optionScroll = scroll;
        scroll->setDuration(kOptionScrollMs);
        scroll->setStartValue(bar->value());
        scroll->setEndValue(target);
        connect(scroll, &QVariantAnimation::valueChanged, bar,
                [bar](const QVariant& v) { bar->setValue(v.toInt()); });
        scroll->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

void SymbolSuggestionField::onReturn() {
    if (!inSuggestionMode())
        return;
    m_picked = false;
    if (m_list->isVisible() && m_list->currentRow() >= 0)
        pick(m_list->currentRow());
    if (!m_picked && m_p.onSubmit)
        m_p.onSubmit();
}

bool SymbolSuggestionField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit) {
        if (event->type() == QEvent::FocusIn) {
            requestSuggestions();
        } else if (event->type() == QEvent::FocusOut) {
            hideList();
        } else if (event->type() == QEvent::ShortcutOverride && m_list->isVisible() &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Escape is the list's while it shows: not the panel's, nor the window's.
            event->accept();
            return true;
        } else if (event->type() == QEvent::KeyPress && m_list->isVisible()) {
            auto* key = static_cast<QKeyEvent*>(event);
            const int n = m_list->count();
            if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
                int row = m_list->currentRow();
                row = key->key() == Qt::Key_Down ? std::min(row + 1, n - 1) : std::max(row - 1, 0);
                m_list->setCurrentRow(row);
                centreOption(row);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                hideList();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SymbolSuggestionField::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_p.autofocus && inSuggestionMode() && !m_autofocused) {
        m_autofocused = true;
        // After the frame, and only while the user is not typing elsewhere: a field opened
        // beside another one's text must not take the keys from it.
        QTimer::singleShot(0, m_edit, [edit = m_edit] {
            if (!edit->hasFocus() && !textInputHoldsFocus())
                edit->setFocus(Qt::OtherFocusReason);
        });
    }
}

SymbolSuggestionField* makeCodeSuggestionField(const QString& caption,
                                               const QString& accessibleName, int width,
                                               std::function<QStringList(const QString&)> codes,
                                               std::function<void()> submit, QWidget* parent) {
    SymbolSuggestionField::Params p;
    p.caption = caption;
    p.width = width;
    p.accessibleName = accessibleName;
    p.source = [codes = std::move(codes)](const QString& typed) {
        return codeSuggestions(codes ? codes(typed) : QStringList());
    };
    p.onSubmit = std::move(submit);
    auto* field = new SymbolSuggestionField(std::move(p), parent);
    field->setAccessibleName(accessibleName);
    return field;
}

} // namespace app::ui_kit::ui
