/*
 * Builds two input strips whose owners supply the reactions as callbacks. In the account row,
 * typing goes through the suggestion field, which asks back for the stored codes, while the button
 * and Return in the field both end in the same onGet call. The search box hands its text straight
 * to its callback. A callback left empty is skipped.
 */
#include "app/ui_kit/ui/controls/account_number_row.h"

#include "app/ui_kit/ui/controls/all_page_suggestion_field.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/text_form_field.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace app::ui_kit::ui {

AccountNumberRow::AccountNumberRow(Options options, QWidget* parent)
    : QWidget(parent)
    , m_get(new AppButton(QStringLiteral("Get"), this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(options.sideMargin, 0, options.sideMargin, 0);
    row->setSpacing(5);
    // The page set's account input: blanks and punctuation are dropped as they are typed, and
    // the user's codes that hold the text are offered.
    m_suggestions = new AllPageSuggestionField({QStringLiteral("Account Number"),
                                                [this] { return m_codes; },
                                                {},
                                                options.onPick,
                                                Qt::AlignLeft},
                                               this);
    m_field = m_suggestions->lineEdit();
    m_suggestions->field()->box()->setPadding(10, 6);
    m_get->setAccessibleName(QStringLiteral("Get"));
    m_get->setCornerRadius(15);
    m_get->setPadding(20, 5);
    m_get->setShadow(true);
    row->addWidget(m_suggestions, 3);
    row->addWidget(m_get, 2);
    // Each of the two lambdas below keeps its own copy, since `options` is gone once the
    // constructor returns.
    auto onGet = options.onGet;
    m_get->setOnTap([onGet] {
        if (onGet)
            onGet();
    });
    connect(m_field, &QLineEdit::returnPressed, this, [onGet] {
        if (onGet)
            onGet();
    });
}

// The suggestion field reads m_codes through its source callback whenever it works out
// suggestions, so new codes count from the next edit; a list already open stays as it was.
void AccountNumberRow::setAccountCodes(const QStringList& codes) {
    m_codes = codes;
}

SearchBox::SearchBox(std::function<void(const QString&)> onChange, const QMargins& padding,
                     QWidget* parent)
    : QWidget(parent)
    , m_field(new AppTextFormField({}, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_field->setHint(QStringLiteral("Search..."));
    m_field->edit()->setAccessibleName(QStringLiteral("Search"));
    m_field->box()->setPadding(padding.left(), padding.top());
    m_field->edit()->setClearButtonEnabled(true);
    row->addWidget(m_field);
    setFocusProxy(m_field->edit());
    // textChanged also fires when code sets the text or the clear button empties it, so onChange
    // hears of those too.
    connect(m_field->edit(), &QLineEdit::textChanged, this, [onChange](const QString& text) {
        if (onChange)
            onChange(text);
    });
}

QLineEdit* SearchBox::input() const {
    return m_field->edit();
}

} // namespace app::ui_kit::ui
