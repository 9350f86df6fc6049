/*
 * Wraps a caller's line edit, offers options through a completer and reports when the whole text
 * becomes selected or stops being so. setOptions() fills the completer's list. Three signals of
 * the input lead to trackWholeTextSelection(), which compares the present state with the stored
 * one and acts only on a difference.
 */
#include "app/ui_kit/ui/controls/option_field.h"

#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>
#include <QVBoxLayout>

namespace app::ui_kit::ui {

bool isWholeTextSelected(const QLineEdit& input) {
    const int length = int(input.text().size());
    return length > 0 && input.selectionStart() == 0 && input.selectionLength() == length &&
           input.cursorPosition() == length;
}

OptionField::OptionField(QLineEdit* input, const QStringList& options, QWidget* parent)
    : QWidget(parent)
    , m_input(input) {
    Q_ASSERT(input);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_input);
    setFocusProxy(m_input);
    if (accessibleName().isEmpty())
        setAccessibleName(m_input->accessibleName());
    setOptions(options);
    startOptionField();
}

void OptionField::setOptions(const QStringList& options) {
    m_options = options;
    // The completer is made with the first list that isn't empty. Once there is one, an empty list
    // clears its entries and leaves it in place.
    if (!m_input->completer()) {
        if (options.isEmpty())
            return;
        auto* completer = new QCompleter(new QStringListModel(this), this);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setFilterMode(Qt::MatchContains);
        m_input->setCompleter(completer);
    }
    static_cast<QStringListModel*>(m_input->completer()->model())->setStringList(options);
}

void OptionField::startOptionField() {
    // Read before connecting, so an input that arrives fully selected counts as the starting state
    // and not as a change.
    m_wholeTextSelected = isWholeTextSelected(*m_input);
    // A selection change, a cursor move and an edit are each a change of the input's value.
    connect(m_input, &QLineEdit::selectionChanged, this, &OptionField::trackWholeTextSelection);
    connect(m_input, &QLineEdit::cursorPositionChanged, this,
            &OptionField::trackWholeTextSelection);
    connect(m_input, &QLineEdit::textChanged, this, &OptionField::trackWholeTextSelection);
}

void OptionField::trackWholeTextSelection() {
    const bool whole = isWholeTextSelected(*m_input);
    if (whole == m_wholeTextSelected)
        return;
    // Stored before the signal, so slots read the new value and a repeated call stops at the
    // comparison above.
    m_wholeTextSelected = whole;
    ++m_redraws;
    update();
    Q_EMIT wholeTextSelectedChanged(whole);
}

} // namespace app::ui_kit::ui
