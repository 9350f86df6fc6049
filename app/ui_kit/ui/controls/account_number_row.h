#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QLineEdit;

namespace app::ui_kit::ui {

class AllPageSuggestionField;
class AppButton;
class AppTextFormField;

// The strip at the top of a page-set page that shows one account's data: the "Account Number"
// field, which takes only A to Z and 0 to 9 and suggests the user's codes, and "Get". The row
// only collects the account; the owning page checks it and loads.
class AccountNumberRow final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::function<void()> onGet;
        std::function<void()> onPick; // after a picked suggestion filled the field
        int sideMargin = 25;          // 40 for the wide row
    };
    explicit AccountNumberRow(Options options, QWidget* parent = nullptr);

    QLineEdit* accountField() const { return m_field; }
    AllPageSuggestionField* suggestionField() const { return m_suggestions; }
    AppButton* getButton() const { return m_get; }
    void setAccountCodes(const QStringList& codes);
    void setSeveralAccounts(bool several) { m_several = several; }
    bool severalAccounts() const { return m_several; }

private:
    AllPageSuggestionField* m_suggestions = nullptr;
    QLineEdit* m_field = nullptr;
    AppButton* m_get;
    QStringList m_codes;
    bool m_several = false;
};

// The single-line "Search..." filter box; every edit reports the whole text.
class SearchBox final : public QWidget {
    Q_OBJECT
public:
    SearchBox(std::function<void(const QString&)> onChange, const QMargins& padding,
              QWidget* parent = nullptr);
    QLineEdit* input() const;
    AppTextFormField* field() const { return m_field; }

private:
    AppTextFormField* m_field;
};

} // namespace app::ui_kit::ui
