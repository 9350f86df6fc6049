#pragma once

#include <QLineEdit>
#include <functional>

namespace app::ui_kit::ui {

// A single-line whole-number input that shows "1,234,567" while idle and plain digits while it
// is edited. The parent owns the value: it passes it in with setValue and decides, in onCommit,
// what the field shows after an edit.
class GroupedNumberField : public QLineEdit {
    Q_OBJECT
public:
    explicit GroupedNumberField(qint64 value, QWidget* parent = nullptr);

    void setOnCommit(std::function<qint64(qint64)> fn) { m_onCommit = std::move(fn); }
    void setOnSubmitted(std::function<void()> fn) { m_onSubmitted = std::move(fn); }
    void setOnFocusGained(std::function<void()> fn) { m_onFocusGained = std::move(fn); }

    // A parent update: ignored while the user edits; otherwise the text follows, touched only
    // when the formatted value differs from what is shown.
    void setValue(qint64 value);
    qint64 value() const { return m_value; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void commit();
    void sanitize(const QString& typed);

    qint64 m_value;
    std::function<qint64(qint64)> m_onCommit;
    std::function<void()> m_onSubmitted;
    std::function<void()> m_onFocusGained;
};

} // namespace app::ui_kit::ui
