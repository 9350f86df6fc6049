/*
 * Builds labelled secret inputs and the modal dialog that collects them. A field adds input
 * limits, keyboard hints and screen-reader names to DesktopPasswordField; the dialog hands its
 * fields to DesktopFormDialog for layout, then links their tab order and puts a hidden notice line
 * above the submit button. The owner reads texts() in its submit callback and reports a refusal
 * through setNotice(). Reading later is too late, since done() empties the fields.
 */
#include "app/ui_kit/ui/desktop/credential_form.h"

#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/app_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::ui_kit::ui {

namespace {

// Accepts a text only when every filter matches it whole.
class AllFiltersValidator : public QValidator {
public:
    AllFiltersValidator(QList<QRegularExpression> filters, QObject* parent)
        : QValidator(parent)
        , m_filters(std::move(filters)) {}
    // Never answers Intermediate, so the line edit turns down a keystroke that breaks a filter. A
    // filter must therefore accept partial texts, the empty one included: [0-9]* lets 12 through
    // and refuses 12a, while [0-9]{4} would refuse the very first digit.
    State validate(QString& input, int&) const override {
        for (const QRegularExpression& f : m_filters) {
            const QRegularExpression whole(QRegularExpression::anchoredPattern(f.pattern()));
            if (!whole.match(input).hasMatch())
                return Invalid;
        }
        return Acceptable;
    }

private:
    QList<QRegularExpression> m_filters;
};

// Names what a press will do, not the present state: an obscured field labelled PIN gives "Show
// PIN".
QString toggleName(const QString& label, bool obscured) {
    return (obscured ? QStringLiteral("Show ") : QStringLiteral("Hide ")) + label;
}

} // namespace

DesktopSecretField::DesktopSecretField(const QString& label, bool obscured,
                                       std::function<void()> onToggle, Options options,
                                       QWidget* parent)
    : DesktopPasswordField(label, obscured, std::move(onToggle), options.autofocus, parent)
    , m_label(label)
    , m_keyboard(options.keyboard)
    , m_obscuredNow(obscured) {
    setObjectName(label);
    edit()->setObjectName(label);
    edit()->setAccessibleName(label);
    if (options.maxLength > 0)
        edit()->setMaxLength(options.maxLength);
    // A line edit does not own its validator, so the edit is made its parent to free it.
    if (!options.inputFilters.isEmpty())
        edit()->setValidator(new AllFiltersValidator(options.inputFilters, edit()));
    if (m_keyboard == Keyboard::digits)
        edit()->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData |
                                    Qt::ImhNoPredictiveText);
    else
        edit()->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    toggleButton()->setAccessibleName(toggleName(label, obscured));
}

// Hides the base method, which is not virtual: a call through a DesktopPasswordField pointer would
// leave isObscured() and the button's spoken name unchanged.
void DesktopSecretField::setObscured(bool obscured) {
    m_obscuredNow = obscured;
    DesktopPasswordField::setObscured(obscured);
    toggleButton()->setAccessibleName(toggleName(m_label, obscured));
}

DesktopSecretField::Options DesktopSecretField::pinOptions() {
    Options o;
    o.keyboard = Keyboard::digits;
    o.inputFilters = {QRegularExpression(QStringLiteral("[0-9]*"))};
    o.maxLength = 4;
    return o;
}

CredentialFormDialog::CredentialFormDialog(const QString& title, const QString& submitLabel,
                                           const QList<DesktopSecretField*>& fields,
                                           std::function<void()> onSubmit, QWidget* parent)
    : DesktopFormDialog(title, submitLabel, QList<QWidget*>(fields.begin(), fields.end()),
                        std::move(onSubmit), parent)
    , m_fields(fields) {
    setAccessibleName(title);
    closeButton()->setAccessibleName(QStringLiteral("Close"));
    submitButton()->setAccessibleName(submitLabel);
    // Tab and Enter go from field to field in their order, then to the button.
    for (qsizetype i = 1; i < m_fields.size(); ++i)
        setTabOrder(m_fields[i - 1]->edit(), m_fields[i]->edit());
    // The refusal stands in the dialog: a toast of the window lies under this modal card.
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("credentialNotice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setFont(kitFont(13, 600));
    m_notice->hide();
    auto* body = static_cast<QVBoxLayout*>(m_bodyHost->layout());
    // The button's index is looked up again for the spacing, because inserting the notice moves
    // it: with one field the notice goes in at 4, the button shifts to 5 and the gap lands between
    // them.
    body->insertWidget(body->indexOf(submitButton()), m_notice);
    body->insertSpacing(body->indexOf(submitButton()), 10);
    for (DesktopSecretField* f : m_fields)
        connect(f->edit(), &QLineEdit::textEdited, this, [this] { setNotice(QString()); });
}

// User edits call this on each keystroke, so an unchanged notice returns before any resize. It
// compares isHidden() because isVisible() stays false until the dialog itself is shown.
void CredentialFormDialog::setNotice(const QString& text) {
    if (text == m_notice->text() && m_notice->isHidden() == text.isEmpty())
        return;
    QPalette p = m_notice->palette();
    p.setColor(QPalette::WindowText, ThemeColors::of(this).falling());
    m_notice->setPalette(p);
    m_notice->setText(text);
    m_notice->setAccessibleName(text);
    m_notice->setVisible(!text.isEmpty());
    // The card grows to hold the line; it never cuts the button below it.
    adjustSize();
}

QString CredentialFormDialog::noticeText() const {
    return m_notice->isHidden() ? QString() : m_notice->text();
}

QStringList CredentialFormDialog::texts() const {
    QStringList out;
    for (const DesktopSecretField* f : m_fields)
        out << f->edit()->text();
    return out;
}

void CredentialFormDialog::clearFields() {
    for (DesktopSecretField* f : m_fields)
        f->edit()->clear();
}

// accept(), reject() and closing the window all come through here. Clearing goes first, so a
// handler of finished() finds texts() already empty.
void CredentialFormDialog::done(int result) {
    clearFields();
    DesktopFormDialog::done(result);
}

} // namespace app::ui_kit::ui
