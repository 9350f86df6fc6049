#pragma once

#include "app/ui_kit/display_rules/asset_locator.h"
#include "app/ui_kit/feedback/toast_presenter.h"
#include "app/ui_kit/ui/common/kit_icons.h"

#include <QDialog>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace engine {
class Clock;
}
namespace app::ui_kit::paint_math {
class ClockTween;
}

namespace app::ui_kit::ui {

class AppButton;
class FieldBox;

// The titled frame of the desktop's small modal dialogs: title, close button, body. While it
// is open, a change of the window's area under it (a resize) moves it to its new place over
// 100 ms, decelerating, on the window's clock.
class DesktopDialogFrame : public QDialog {
    Q_OBJECT
public:
    static constexpr int kInsetMs = 100;
    DesktopDialogFrame(const QString& title, int contentWidth, QWidget* parent = nullptr);
    ~DesktopDialogFrame() override;
    QToolButton* closeButton() const { return m_close; }
    QLabel* titleLabel() const { return m_title; }
    QString title() const;
    void setClock(engine::Clock& clock);
    // Where the dialog sits when centred on the window it belongs to.
    QPoint centredPosition() const;

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* m_bodyHost;

private:
    QLabel* m_title;
    QToolButton* m_close;
    paint_math::ClockTween* m_inset;
    QPoint m_insetFrom;
    QPoint m_insetTo;
};

class DesktopInfoDialog : public DesktopDialogFrame {
    Q_OBJECT
public:
    DesktopInfoDialog(const QString& title, QWidget* body, QWidget* parent = nullptr);
};

class DesktopFormDialog : public DesktopDialogFrame {
    Q_OBJECT
public:
    DesktopFormDialog(const QString& title, const QString& buttonLabel,
                      const QList<QWidget*>& fields, std::function<void()> onSubmit,
                      QWidget* parent = nullptr);
    AppButton* submitButton() const { return m_submit; }

private:
    AppButton* m_submit;
};

// The masked field of the desktop forms, with a padlock and a show/hide toggle. Enter moves
// focus to the next field instead of submitting.
class DesktopPasswordField : public QWidget {
    Q_OBJECT
public:
    DesktopPasswordField(const QString& label, bool obscured, std::function<void()> onToggle,
                         bool takesFocusFirst = false, QWidget* parent = nullptr);
    QLineEdit* edit() const { return m_edit; }
    QToolButton* toggleButton() const { return m_toggle; }
    void setObscured(bool obscured);
    KitIcon toggleIcon() const { return m_obscured ? KitIcon::eyeOff : KitIcon::eye; }
    // Digits only and at most `maxChars` (the PIN fields).
    void setDigitsOnly(int maxChars);

protected:
    void showEvent(QShowEvent*) override;

private:
    QLineEdit* m_edit;
    QToolButton* m_toggle;
    bool m_obscured;
    bool m_takesFocusFirst;
    bool m_shownOnce = false;
};

// The firm's logo on a tinted plate.
class FirmLogoBlock : public QWidget {
    Q_OBJECT
public:
    FirmLogoBlock(const AssetLocator& assets, const QString& logoFile, QWidget* parent = nullptr);
    bool hasLogo() const { return !m_logo.isNull(); }
    QSize sizeHint() const override { return QSize(220, 100); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap m_logo;
};

// A labelled value with a copy button; a value of blanks shows nothing at all.
class CopyableInfoTile : public QWidget {
    Q_OBJECT
public:
    CopyableInfoTile(KitIcon icon, const QString& label, const QString& value,
                     ToastPresenter* toasts, QWidget* parent = nullptr);
    QToolButton* copyButton() const { return m_copy; }
    bool isEmptyTile() const { return m_empty; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    KitIcon m_icon;
    QString m_label;
    QString m_value;
    bool m_empty;
    QToolButton* m_copy = nullptr;
    ToastPresenter* m_toasts;
};

// The three body states: loading, failed (with "Retry"), nothing to show.
class LoadingBox : public QWidget {
    Q_OBJECT
public:
    explicit LoadingBox(QWidget* parent = nullptr);
};

class ErrorRetryBox : public QWidget {
    Q_OBJECT
public:
    ErrorRetryBox(const QString& message, std::function<void()> onRetry, QWidget* parent = nullptr);
    AppButton* retryButton() const { return m_retry; }

private:
    AppButton* m_retry;
};

// An icon in a disc, a title and a line or two of text, centred. In a box too short for all of
// it the icon gives way first, then the text: what is shown is never drawn over or cut.
class EmptyStateBox : public QWidget {
    Q_OBJECT
public:
    EmptyStateBox(KitIcon icon, const QString& title, const QString& text,
                  QWidget* parent = nullptr);
    bool showsIcon() const;
    bool showsText() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void fit();

    QWidget* m_icon;
    QLabel* m_title;
    QLabel* m_text;
};

} // namespace app::ui_kit::ui
