#include "app/ui_kit/ui/controls/all_page_suggestion_field.h"

#include "app/ui_kit/text_rules/suggestion_text.h"
#include "app/ui_kit/ui/controls/text_form_field.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringListModel>
#include <QValidator>

namespace app::ui_kit::ui {

namespace rules = app::ui_kit::text_rules;

namespace {

// Filters what an edit brings in before the line edit takes it, so that no signal ever carries a
// refused character; a text the field sets itself (a pick, the screen's text) passes as it is.
class SuggestionInput final : public QValidator {
public:
    SuggestionInput(const QString& before, const bool& passThrough, QObject* parent)
        : QValidator(parent)
        , m_before(before)
        , m_passThrough(passThrough) {}
    State validate(QString& input, int& pos) const override {
        if (m_passThrough)
            return Acceptable;
        const rules::SuggestionEdit kept = rules::acceptedSuggestionEdit(m_before, input);
        if (kept.text != input) {
            input = kept.text;
            pos = kept.cursor;
        }
        return Acceptable;
    }

private:
    const QString& m_before;
    const bool& m_passThrough;
};

} // namespace

AllPageSuggestionField::AllPageSuggestionField(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
    , m_field(new AppTextFormField({}, this))
    , m_edit(m_field->edit())
    , m_completer(new QCompleter(this))
    , m_model(new QStringListModel(this)) {
    setAccessibleName(m_o.caption);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_field->setHint(m_o.caption);
    m_edit->setAccessibleName(m_o.caption);
    m_field->setTextAlignment(m_o.alignment);
    m_edit->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
    row->addWidget(m_field);
    setFocusProxy(m_edit);
    // The list is ours, computed per edit; the completer only shows it.
    m_completer->setModel(m_model);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setWidget(m_edit);
    m_completer->popup()->setAccessibleName(m_o.caption + QStringLiteral(" suggestions"));
    m_edit->setValidator(new SuggestionInput(m_shown, m_setting, m_edit));
    // What the line edit shows once it took a change: the next edit is filtered against it.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_shown = text; });
    connect(m_edit, &QLineEdit::textEdited, this, &AllPageSuggestionField::onEdited);
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) { pick(index.row()); });
    // Installed after the completer's own filter, so it sees a press first.
    m_completer->popup()->installEventFilter(this);
}

bool AllPageSuggestionField::eventFilter(QObject* watched, QEvent* event) {
    QWidget* popup = m_completer->popup();
    if (watched != popup || event->type() != QEvent::MouseButtonPress || !popup->isVisible())
        return QWidget::eventFilter(watched, event);
    auto* press = static_cast<QMouseEvent*>(event);
    const QPointF at = press->globalPosition();
    if (popup->rect().contains(popup->mapFromGlobal(at.toPoint())))
        return QWidget::eventFilter(watched, event);
    // A press beside the open list closes it and still reaches what it was aimed at: "Get"
    // pressed while the suggestions show must not need a second press.
    popup->hide();
    QWidget* target = QApplication::widgetAt(at.toPoint());
    if (target && target->window() == window()) {
        QMouseEvent replay(QEvent::MouseButtonPress, target->mapFromGlobal(at), at, press->button(),
                           press->buttons(), press->modifiers());
        QCoreApplication::sendEvent(target, &replay);
    }
    return true;
}

QString AllPageSuggestionField::text() const {
    return m_edit->text();
}

void AllPageSuggestionField::setText(const QString& text) {
    m_reported = text;
    if (m_edit->text() == text)
        return;
    m_setting = true;
    m_edit->setText(text);
    m_setting = false;
}

QStringList AllPageSuggestionField::suggestions() const {
    return rules::suggestionsFor(m_o.source ? m_o.source() : QStringList(), m_edit->text());
}

bool AllPageSuggestionField::isListShown() const {
    return m_completer->popup()->isVisible();
}

void AllPageSuggestionField::onEdited(const QString& text) {
    m_model->setStringList(suggestions());
    if (m_model->rowCount() > 0)
        m_completer->complete();
    else
        m_completer->popup()->hide();
    // A refused character leaves the text as it was: nothing to report.
    if (text == m_reported)
        return;
    m_reported = text;
    if (m_o.edited)
        m_o.edited(text);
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
