#pragma once

#include "app/ui_kit/ui/desktop/desktop_boxes.h"

#include <QList>
#include <QRegularExpression>
#include <functional>

namespace app::ui_kit::ui {

// One secret input of the desktop credential dialogs: a lock before it, an eye after it (crossed
// out while obscured) that runs the toggle action, Enter moving on to the next field.
class DesktopSecretField : public DesktopPasswordField {
    Q_OBJECT
public:
    enum class Keyboard { password, digits };
    struct Options {
        Keyboard keyboard = Keyboard::password;
        // Each input filter is a pattern the whole text must match while it is typed.
        QList<QRegularExpression> inputFilters;
        int maxLength = 0; // 0: no limit
        bool autofocus = false;
    };
    DesktopSecretField(const QString& label, bool obscured, std::function<void()> onToggle,
                       Options options, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    Keyboard keyboard() const { return m_keyboard; }
    bool isObscured() const { return m_obscuredNow; }
    void setObscured(bool obscured);

    // The digits-only filter of the PIN fields.
    static Options pinOptions();

private:
    QString m_label;
    Keyboard m_keyboard;
    bool m_obscuredNow;
};

// The desktop credential dialog: a rounded card of bounded width with the title and a close
// button, the fields in their order and the submit button. Closing it by any way empties every
// field, so no typed secret outlives it.
class CredentialFormDialog : public DesktopFormDialog {
    Q_OBJECT
public:
    CredentialFormDialog(const QString& title, const QString& submitLabel,
                         const QList<DesktopSecretField*>& fields, std::function<void()> onSubmit,
                         QWidget* parent = nullptr);
    const QList<DesktopSecretField*>& fields() const { return m_fields; }
    // The trimmed or untrimmed texts are the owner's business: these are as typed.
    QStringList texts() const;
    void clearFields();
    // Why the last submit was refused, on a line above the button; empty hides it. Typing again
    // clears it.
    void setNotice(const QString& text);
    QString noticeText() const;
    QLabel* noticeLine() const { return m_notice; }

protected:
    void done(int result) override;

private:
    QList<DesktopSecretField*> m_fields;
    QLabel* m_notice;
};

} // namespace app::ui_kit::ui
