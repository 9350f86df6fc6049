#pragma once

#include "app/ui_kit/ui/common/accessible_alert.h"
#include <QLabel>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace app::session::ui {

// Sizes of the sign-in screens are given in design units; this maps them to pixels.
// The file of a packaged asset ("assets/images/...") in the installed data folder.
QString assetFile(const QString& assetPath);

inline int du(double designUnits) {
    return int(designUnits * 0.3 + 0.5);
}

enum class SignInFieldKind { userId, email, password };

// A labelled single-line input with a leading icon by kind. The password kind has a trailing eye
// button; the e-mail kind shows its check's text under the input.
class SignInField : public QWidget {
    Q_OBJECT
public:
    SignInField(SignInFieldKind kind, const QString& label, const QString& hint,
                QWidget* parent = nullptr);

    QLineEdit* input() const { return m_input; }
    QToolButton* eyeButton() const { return m_eye; }
    void setObscured(bool obscured);
    void setErrorText(const QString& text);
    QString errorText() const;

Q_SIGNALS:
    void submitted();
    void eyeClicked();

private:
    SignInFieldKind m_kind;
    QLineEdit* m_input;
    QToolButton* m_eye = nullptr;
    app::ui_kit::ui::ErrorLine* m_error = nullptr;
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
