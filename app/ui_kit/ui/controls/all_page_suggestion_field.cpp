#include "app/ui_kit/ui/controls/all_page_suggestion_field.h"

#include "app/ui_kit/text_rules/suggestion_text.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStringListModel>

namespace app::ui_kit::ui {

namespace rules = app::ui_kit::text_rules;

AllPageSuggestionField::AllPageSuggestionField(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
    , m_edit(new QLineEdit(this))
    , m_completer(new QCompleter(this))
    , m_model(new QStringListModel(this)) {
    setAccessibleName(m_o.caption);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_edit->setPlaceholderText(m_o.caption);
    m_edit->setAccessibleName(m_o.caption);
    m_edit->setAlignment(m_o.alignment | Qt::AlignVCenter);
    m_edit->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
    row->addWidget(m_edit);
    // The list is ours, computed per edit; the completer only shows it.
    m_completer->setModel(m_model);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setWidget(m_edit);
    m_completer->popup()->setAccessibleName(m_o.caption + QStringLiteral(" suggestions"));
    connect(m_edit, &QLineEdit::textEdited, this, &AllPageSuggestionField::onEdited);
    // A text set from outside (the screen, clear()) is what the next edit starts from; a
    // user's edit is not, until onEdited has kept what it may.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_edit->isModified())
            m_shown = text;
    });
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) { pick(index.row()); });
}

QString AllPageSuggestionField::text() const {
    return m_edit->text();
}

void AllPageSuggestionField::setText(const QString& text) {
    if (m_edit->text() != text)
        m_edit->setText(text);
    m_shown = text;
}

QStringList AllPageSuggestionField::suggestions() const {
    return rules::suggestionsFor(m_o.source ? m_o.source() : QStringList(), m_edit->text());
}

bool AllPageSuggestionField::isListShown() const {
    return m_completer->popup()->isVisible();
}

void AllPageSuggestionField::onEdited(const QString& typed) {
    const rules::SuggestionEdit kept = rules::acceptedSuggestionEdit(m_shown, typed);
    const bool changed = kept.text != m_shown;
    m_shown = kept.text;
    if (kept.text != typed) {
        m_edit->setText(kept.text);
        m_edit->setCursorPosition(kept.cursor);
    }
    m_model->setStringList(suggestions());
    if (m_model->rowCount() > 0)
        m_completer->complete();
    else
        m_completer->popup()->hide();
    if (changed && m_o.edited)
        m_o.edited(m_shown);
}

void AllPageSuggestionField::pick(int row) {
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QString entry = m_model->stringList().at(row).trimmed();
    m_completer->popup()->hide();
    setText(entry);
    if (m_o.edited)
        m_o.edited(entry);
    if (m_o.afterPick)
        m_o.afterPick();
}

} // namespace app::ui_kit::ui
