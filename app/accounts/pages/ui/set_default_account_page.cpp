#include "app/accounts/pages/ui/set_default_account_page.h"

#include "app/accounts/default_account_controller.h"
#include "app/session/pages/ui/page_set_widgets.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/all_page_suggestion_field.h"
#include "app/ui_kit/ui/controls/app_button.h"

#include "app/ui_kit/ui/controls/app_image.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::accounts::ui {

namespace kit = app::ui_kit::ui;

SetDefaultAccountPage::SetDefaultAccountPage(DefaultAccountController& controller,
                                             const QStringList& accountCodes, bool severalAccounts,
                                             QWidget* parent)
    : QWidget(parent)
    , m_c(controller) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 12, 24, 12);
    auto* back = new ui_kit::ui::BackArrowButton([this] { emit backRequested(); }, this);
    column->addWidget(back, 0, Qt::AlignLeft);
    column->addWidget(
        new ui_kit::ui::AppImage({}, QStringLiteral("assets/images/default_account_image.png"),
                                 QSize(120, 120), this),
        0, Qt::AlignHCenter);
    column->addWidget(session::ui::pageText(QStringLiteral("Set Default Account"), 60, 700, this));
    column->addSpacing(10);
    auto* caption = new QLabel(QStringLiteral("Account No#"), this);
    column->addWidget(caption);
    auto* field =
        new kit::AllPageSuggestionField({QStringLiteral("Account Number"),
                                         [accountCodes] { return accountCodes; },
                                         [this](const QString& t) { m_c.accountInput = t; },
                                         {},
                                         Qt::AlignLeft},
                                        this);
    m_field = field->lineEdit();
    column->addWidget(field);
    if (severalAccounts) {
        column->addSpacing(30);
        m_remove = new kit::AppButton(QStringLiteral("Remove Account"), this);
        m_remove->setAccessibleName(QStringLiteral("Remove Account"));
        m_remove->setBackgroundColour(kit::ThemeColors::of(this).falling());
        m_remove->setOnTap([this] { m_c.removeDefaultAccount(); });
        column->addWidget(m_remove);
    }
    column->addSpacing(40);
    m_done = new kit::AppButton(QStringLiteral("Done"), this);
    m_done->setAccessibleName(QStringLiteral("Done"));
    m_done->setOnTap([this] { m_c.saveDefaultAccount(); });
    column->addWidget(m_done);
    column->addStretch(1);

    connect(m_field, &QLineEdit::returnPressed, this, [this] { m_c.saveDefaultAccount(); });
    connect(&m_c, &DefaultAccountController::updateRequested, this, [this](const QString& id) {
        if (id == u"RemoveAccountBtnUI")
            sync();
    });
    sync();
}

void SetDefaultAccountPage::sync() {
    if (m_field->text() != m_c.accountInput)
        m_field->setText(m_c.accountInput);
    if (m_remove)
        m_remove->setDisabled(!m_c.savedDefault().has_value());
}

} // namespace app::accounts::ui
