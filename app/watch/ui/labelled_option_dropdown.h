#pragma once

#include <QToolButton>

class QListWidget;

namespace app::watch {

// A bordered face reading "Label:  value" (the label muted, the value cut with an ellipsis, "—"
// when there is none) with a down arrow; its tooltip is the label. A click opens the options
// below it (at least 200 wide, at most 360 high), the current one in the accent colour; choosing
// one reports its text.
class LabelledOptionDropdown : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kListMinWidth = 200;
    static constexpr int kListMaxHeight = 360;
    static inline const QString kNone = QStringLiteral("—");

    explicit LabelledOptionDropdown(QWidget* parent = nullptr);

    void setLabel(const QString& label);
    QString label() const { return m_label; }
    // Refills the options; an open list stays as it is when they did not change.
    void setOptions(const QStringList& options);
    QStringList options() const { return m_options; }
    void setCurrent(const QString& value);
    QString current() const { return m_current; }
    // The value part of the face ("—" without a current value).
    QString valueText() const { return m_current.isEmpty() ? kNone : m_current; }

    // Opens the list; returns it (tests pick from it).
    QListWidget* openList();
    // What choosing an option does.
    void choose(const QString& option);

    QSize sizeHint() const override;

Q_SIGNALS:
    void optionChosen(const QString& option);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void refreshAccessibleName();
    QString m_label;
    QStringList m_options;
    QString m_current;
    QListWidget* m_list = nullptr;
};

} // namespace app::watch
