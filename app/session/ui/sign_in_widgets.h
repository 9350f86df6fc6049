#pragma once

#include <QLabel>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace app::ui_kit::ui {
class AppTextFormField;
}

namespace app::session::ui {

// Sizes of the sign-in screens are given in design units; this maps them to pixels.
// The file of a packaged asset ("assets/images/...") in the installed data folder.
QString assetFile(const QString& assetPath);

inline int du(double designUnits) {
    return int(designUnits * 0.3 + 0.5);
}

enum class SignInFieldKind { userId, email, password };

// The sign-in screens' field: the kit's standard text field with a leading icon by kind (a
// person, an envelope, a lock). The password kind has a trailing eye button; the e-mail kind
// shows its check's text on the field's error line.
class SignInField : public QWidget {
    Q_OBJECT
public:
    // card: the desktop card's form, a caption over a box rounded 24; underlined: the page
    // set's sign-in form, plain text over a line; plain: the kit field's own box.
    enum class Look { card, underlined, plain };
    SignInField(SignInFieldKind kind, const QString& label, const QString& hint,
                QWidget* parent = nullptr, Look look = Look::card);

    app::ui_kit::ui::AppTextFormField* field() const { return m_field; }
    QLineEdit* input() const;
    QToolButton* eyeButton() const { return m_eye; }
    void setObscured(bool obscured);
    // The form's check result, shown under the input (e-mail kind only).
    void setErrorText(const QString& text);
    QString errorText() const;

Q_SIGNALS:
    void submitted();
    void eyeClicked();

private:
    SignInFieldKind m_kind;
    app::ui_kit::ui::AppTextFormField* m_field;
    QToolButton* m_eye = nullptr;
};

// A text link: the click cursor, the highlight colour while the mouse is over it.
class HoverLink : public QLabel {
    Q_OBJECT
public:
    explicit HoverLink(const QString& text, double size = 18, int weight = 400,
                       QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyColour(bool hovered);
};

// A rounded pill of an optional icon and a bold text in one colour.
class StatusPill : public QWidget {
    Q_OBJECT
public:
    StatusPill(const QString& text, const QString& icon = {}, QColor colour = {},
               QWidget* parent = nullptr);
    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QString m_icon;
    QColor m_colour;
};

// The "Verified" pill with a check mark.
class VerifiedBadge : public StatusPill {
    Q_OBJECT
public:
    explicit VerifiedBadge(QWidget* parent = nullptr)
        : StatusPill(QStringLiteral("Verified"), QStringLiteral("✓"), {}, parent) {}
};

// Shows its child clipped to rounded corners.
class RoundedClipPanel : public QWidget {
    Q_OBJECT
public:
    explicit RoundedClipPanel(QWidget* child, int radius = 40, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_radius;
};

} // namespace app::session::ui
