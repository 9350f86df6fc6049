#include "app/ui_kit/ui/desktop/credential_form.h"

#include "app/ui_kit/ui/controls/app_button.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace app::ui_kit::ui {

namespace {

// Accepts a text only when every filter matches it whole.
class AllFiltersValidator : public QValidator {
public:
    AllFiltersValidator(QList<QRegularExpression> filters, QObject* parent)
        : QValidator(parent)
        , m_filters(std::move(filters)) {}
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
    if (!options.inputFilters.isEmpty())
        edit()->setValidator(new AllFiltersValidator(options.inputFilters, edit()));
    if (m_keyboard == Keyboard::digits)
        edit()->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData |
                                    Qt::ImhNoPredictiveText);
    else
        edit()->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    toggleButton()->setAccessibleName(toggleName(label, obscured));
}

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

void CredentialFormDialog::done(int result) {
    clearFields();
    DesktopFormDialog::done(result);
}

} // namespace app::ui_kit::ui
