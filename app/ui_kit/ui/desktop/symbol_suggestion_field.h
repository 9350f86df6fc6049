#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QVariantAnimation;

namespace app::ui_kit::ui {

class OptionField;

// One entry of the list: the title is what a pick writes into the field.
struct FieldSuggestion {
    QString title;
    QString trailing;
    QString subtitle;
};

// Plain codes (accounts, symbols) as suggestions, in the given order.
QList<FieldSuggestion> codeSuggestions(const QStringList& codes);

// The one-line account or symbol input of the desktop windows, with a list of suggestions under
// it while the user types. The screen ranks and limits the list; the field only shows it.
class SymbolSuggestionField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPopupFadeMs = 200;
    static constexpr int kPopupMaxHeight = 280;
    static constexpr int kPopupExtraWidth = 160;
    // The highlighted option glides to the middle of the list over this time.
    static constexpr int kOptionScrollMs = 100;

    struct Params {
        QString caption;
        // 0: as wide as the screen's layout makes it.
        int width = 200;
        std::optional<int> height;
        bool upperCase = false;
        bool autofocus = false;
        bool suggestionsOn = true;
        std::function<QList<FieldSuggestion>(const QString&)> source;
        std::function<void(const FieldSuggestion&)> onSelected;
        std::function<void()> onSubmit;
        // Account inputs: the signed-in user's accounts; with exactly one the field shows it
        // and offers nothing.
        bool accountField = false;
        std::function<QStringList()> accounts;
        QString accessibleName;
    };

    explicit SymbolSuggestionField(Params params, QWidget* parent = nullptr);
    ~SymbolSuggestionField() override;

    QLineEdit* lineEdit() const { return m_edit; }
    // The option field around the line edit: it keeps whether the whole text is selected.
    OptionField* optionField() const { return m_option; }
    QString text() const;
    void setText(const QString& text);
    // False while the single-account rule holds or suggestions are off.
    bool inSuggestionMode() const;
    bool isListShown() const;
    // The titles of the list as shown (empty while hidden).
    QStringList shownTitles() const;
    int highlighted() const;
    // The account list changed: the single-account rule is looked at again.
    void refreshAccounts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void requestSuggestions();
    void updateList();
    void centreOption(int row);
    void placeList();
    void hideList();
    void pick(int row);
    void onReturn();
    std::optional<QString> singleAccount() const;

    Params m_p;
    QLabel* m_caption = nullptr;
    QLineEdit* m_edit = nullptr;
    OptionField* m_option = nullptr;
    QListWidget* m_list = nullptr;
    QList<FieldSuggestion> m_items;
    std::optional<QString> m_reference;
    bool m_requested = false;
    bool m_picked = false;
    bool m_autofocused = false;
    QPointer<QVariantAnimation> m_optionScroll;
};

// A field over plain codes: `codes` ranks and limits them for the typed text; Enter, and a pick
// after writing the code, run `submit`. Width 0: as wide as the layout makes it.
SymbolSuggestionField* makeCodeSuggestionField(const QString& caption,
                                               const QString& accessibleName, int width,
                                               std::function<QStringList(const QString&)> codes,
                                               std::function<void()> submit, QWidget* parent);

} // namespace app::ui_kit::ui
