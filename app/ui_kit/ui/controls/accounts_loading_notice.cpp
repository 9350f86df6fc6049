/*
 * Swaps a line edit's placeholder for the loading text while the edit is empty and the callback
 * reports loading, judged again at each text change and refresh().
 */
#include "app/ui_kit/ui/controls/accounts_loading_notice.h"

#include <QLineEdit>

namespace app::ui_kit::ui {

AccountsLoadingNotice::AccountsLoadingNotice(QLineEdit* field, std::function<bool()> loading)
    : QObject(field)
    , m_field(field)
    , m_loading(std::move(loading))
    , m_placeholder(field->placeholderText()) {
    connect(field, &QLineEdit::textChanged, this, &AccountsLoadingNotice::refresh);
    refresh();
}

void AccountsLoadingNotice::refresh() {
    if (!m_field)
        return;
    const bool show = m_field->text().isEmpty() && m_loading && m_loading();
    if (show == m_shown)
        return;
    // Reached only when the notice was not showing, so kText is never saved as the field's own
    // placeholder.
    if (show)
        m_placeholder = m_field->placeholderText();
    m_shown = show;
    m_field->setPlaceholderText(show ? kText : m_placeholder);
    m_field->setAccessibleDescription(show ? kText : QString());
}

} // namespace app::ui_kit::ui
