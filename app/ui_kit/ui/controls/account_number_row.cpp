#include "app/ui_kit/ui/controls/account_number_row.h"

#include "app/ui_kit/ui/controls/app_button.h"

#include <QCompleter>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStringListModel>

namespace app::ui_kit::ui {

AccountNumberRow::AccountNumberRow(Options options, QWidget* parent)
    : QWidget(parent)
    , m_field(new QLineEdit(this))
    , m_get(new AppButton(QStringLiteral("Get"), this))
    , m_completer(new QCompleter(this))
    , m_codes(new QStringListModel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(options.sideMargin, 0, options.sideMargin, 0);
    row->setSpacing(5);
    m_field->setPlaceholderText(QStringLiteral("Account Number"));
    m_field->setAccessibleName(QStringLiteral("Account Number"));
    m_field->setTextMargins(10, 6, 10, 6);
    // Blanks and punctuation are dropped as they are typed.
    m_field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Z0-9]*")), m_field));
    m_completer->setModel(m_codes);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setFilterMode(Qt::MatchContains);
    m_field->setCompleter(m_completer);
    m_get->setAccessibleName(QStringLiteral("Get"));
    m_get->setCornerRadius(15);
    m_get->setPadding(20, 5);
    m_get->setShadow(true);
    row->addWidget(m_field, 3);
    row->addWidget(m_get, 2);
    auto onGet = options.onGet;
    m_get->setOnTap([onGet] {
        if (onGet)
            onGet();
    });
    connect(m_field, &QLineEdit::returnPressed, this, [onGet] {
        if (onGet)
            onGet();
    });
    auto onPick = options.onPick;
    connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
            [this, onPick](const QString& code) {
                m_field->setText(code);
                if (onPick)
                    onPick();
            });
}

void AccountNumberRow::setAccountCodes(const QStringList& codes) {
    m_codes->setStringList(codes);
}

SearchBox::SearchBox(std::function<void(const QString&)> onChange, const QMargins& padding,
                     QWidget* parent)
    : QWidget(parent)
    , m_input(new QLineEdit(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_input->setPlaceholderText(QStringLiteral("Search..."));
    m_input->setAccessibleName(QStringLiteral("Search"));
    m_input->setTextMargins(padding);
    m_input->setClearButtonEnabled(true);
    row->addWidget(m_input);
    connect(m_input, &QLineEdit::textChanged, this, [onChange](const QString& text) {
        if (onChange)
            onChange(text);
    });
}

} // namespace app::ui_kit::ui
