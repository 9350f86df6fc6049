#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;

namespace app::ui_kit::ui {

// True when the input holds a text and its selection runs from offset 0 to the text's end with
// the cursor at the end; the same range selected backwards (cursor at 0) does not count.
bool isWholeTextSelected(const QLineEdit& input);

// The shared option field: a text input the caller gives, with a list of options offered as
// it is typed. The field follows whether its whole text is selected and redraws only when that
// changes, not on every cursor move. A field given no options offers none (its owner may show
// a list of its own, hidden while the whole text is selected).
class OptionField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionField)
public:
    // Takes `input` as its child; `input` must not be null.
    OptionField(QLineEdit* input, const QStringList& options, QWidget* parent = nullptr);

    QLineEdit* input() const { return m_input; }
    void setOptions(const QStringList& options);
    QStringList options() const { return m_options; }
    bool wholeTextSelected() const { return m_wholeTextSelected; }
    // Redraws asked for by the selection tracking.
    int selectionRedraws() const { return m_redraws; }

Q_SIGNALS:
    // With each redraw of the selection tracking.
    void wholeTextSelectedChanged(bool whole);

private:
    void startOptionField();
    void trackWholeTextSelection();

    QLineEdit* m_input;
    QStringList m_options;
    bool m_wholeTextSelected = false;
    int m_redraws = 0;
};

} // namespace app::ui_kit::ui
