#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QCompleter;
class QLineEdit;
class QStringListModel;

namespace app::ui_kit::ui {
class AppTextFormField;
}

namespace app::ui_kit::ui {

// The page set's account or symbol input: it takes only A to Z and 0 to 9 as typed or pasted,
// and lists under itself the source entries that hold the text (any letter case, source order,
// all of them for an empty text). A pick puts the entry in without surrounding blanks. The
// screen keeps the text: every change, typed or picked, is handed to `edited`.
class AllPageSuggestionField final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString caption; // "Account", "Account Number", "Symbol"
        // The user's account codes, or the symbol master's codes, as they stand now.
        std::function<QStringList()> source;
        std::function<void(const QString&)> edited;
        std::function<void()> afterPick;
        Qt::Alignment alignment = Qt::AlignLeft;
    };
    explicit AllPageSuggestionField(Options options, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return m_edit; }
    // The kit's standard field that holds the input.
    AppTextFormField* field() const { return m_field; }
    QString text() const;
    // The screen's text, shown without a list and without reporting it back.
    void setText(const QString& text);
    // The list as it stands for the current text.
    QStringList suggestions() const;
    bool isListShown() const;
    // Picks entry `row` of the list, as a click on it does.
    void pick(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onEdited(const QString& text);

    Options m_o;
    AppTextFormField* m_field;
    QLineEdit* m_edit;
    QCompleter* m_completer;
    QStringListModel* m_model;
    QString m_shown;    // what the line edit shows
    QString m_reported; // the text `edited` last had, or the screen's
    bool m_setting = false;
};

} // namespace app::ui_kit::ui
