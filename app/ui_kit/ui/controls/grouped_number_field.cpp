/*
 * Swaps between grouped text for reading and plain digits for editing as focus comes and goes.
 * Gaining focus writes m_value as bare digits, edits are stripped to digits, and Return or losing
 * focus runs commit, which lets the parent's callback choose the number shown. Commit does not
 * store that number: m_value changes through setValue alone.
 */
#include "app/ui_kit/ui/controls/grouped_number_field.h"

#include "app/ui_kit/text_rules/field_text.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace app::ui_kit::ui {

namespace tr = app::ui_kit::text_rules;

GroupedNumberField::GroupedNumberField(qint64 value, QWidget* parent)
    : QLineEdit(parent)
    , m_value(value) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setInputMethodHints(Qt::ImhDigitsOnly);
    QFont f = font();
    f.setWeight(QFont::DemiBold);
    setFont(f);
    setFrame(false);
    makeEditTransparent(this);
    setTextMargins(8, 4, 8, 4);
    setText(tr::formatGroupedInteger(value));
    // Typed or pasted: only digits stay.
    connect(this, &QLineEdit::textEdited, this, &GroupedNumberField::sanitize);
}

void GroupedNumberField::sanitize(const QString& typed) {
    const QString clean = tr::digitsOnly(typed);
    if (clean == typed) {
        return;
    }
    // Counts the digits that stay in front of the cursor. With "12a3" and the cursor after the "a"
    // this is 2, so it lands between 2 and 3 of "123".
    const int removedBefore = int(tr::digitsOnly(typed.left(cursorPosition())).size());
    setText(clean);
    setCursorPosition(removedBefore);
}

void GroupedNumberField::setValue(qint64 value) {
    // Stored even during an edit, since commit falls back on it when the text does not parse.
    m_value = value;
    if (hasFocus()) {
        return; // the text being edited is never overwritten
    }
    const QString formatted = tr::formatGroupedInteger(value);
    if (text() != formatted) {
        setText(formatted);
    }
}

void GroupedNumberField::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // Called before the text is filled in, so a value that the callback passes to setValue is the
    // one offered for editing.
    if (m_onFocusGained) {
        m_onFocusGained();
    }
    setText(QString::number(m_value));
    // After QLineEdit's own focus handling, so that a click does not undo the selection.
    selectAll();
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) {
            selectAll();
        }
    });
}

void GroupedNumberField::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    commit();
}

void GroupedNumberField::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        commit();
        if (m_onSubmitted) {
            m_onSubmitted();
        }
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void GroupedNumberField::commit() {
    qint64 shown = m_value;
    if (const auto parsed = tr::parseGroupedInteger(text())) {
        shown = m_onCommit ? m_onCommit(*parsed) : *parsed;
    }
    setText(tr::formatGroupedInteger(shown));
}

void GroupedNumberField::paintEvent(QPaintEvent* e) {
    {
        // The inner block ends this painter before QLineEdit opens its own on the same widget; the
        // box also has to lie under the text.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const ThemeColors theme = themeAround(this);
        p.setBrush(theme.surface);
        const double w = hasFocus() ? 1.2 : 1.0;
        p.setPen(QPen(hasFocus() ? theme.accent : theme.border, w));
        p.drawRoundedRect(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2), 6, 6);
    }
    QLineEdit::paintEvent(e);
}

} // namespace app::ui_kit::ui
