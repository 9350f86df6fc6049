#pragma once

#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/ui/common/accessible_alert.h"

#include <QColor>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace app::ui_kit::ui {

// The box a kit field draws around a borderless line edit: fill, corner radius, an outline
// that shows focus and errors.
class FieldBox : public QWidget {
    Q_OBJECT
public:
    explicit FieldBox(QLineEdit* edit, QWidget* parent = nullptr);
    QLineEdit* edit() const { return m_edit; }
    void setRadius(double r);
    void setFill(std::optional<QColor> fill);     // default by theme
    void setIdleOutline(std::optional<QColor> c); // default none
    void setFocusColour(std::optional<QColor> c); // default accent
    // The enabled and focused borders as a line under the text instead of a box around it; the
    // idle line takes the idle outline, or the theme's border colour when none is set.
    void setUnderlined(bool underlined);
    bool isUnderlined() const { return m_underlined; }
    // Theme roles instead of fixed colours: fill with the surface, outline with the border.
    void useSurfaceFill(bool on) {
        m_surfaceFill = on;
        update();
    }
    void useBorderOutline(bool on) {
        m_borderOutline = on;
        update();
    }
    void setError(bool error);
    bool hasError() const { return m_error; }
    void setPadding(int horizontal, int vertical);
    // The outline shown now (transparent while idle without an idle outline).
    QColor currentOutline() const;
    QColor currentFill() const;
    bool hasFixedFill() const { return m_fill.has_value() && !m_surfaceFill; }
    void addTrailing(QWidget* w);
    void addLeading(QWidget* w);

Q_SIGNALS:
    void fillChanged();

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* m_edit;
    double m_radius = 10;
    std::optional<QColor> m_fill;
    std::optional<QColor> m_idle;
    std::optional<QColor> m_focus;
    bool m_error = false;
    bool m_surfaceFill = false;
    bool m_borderOutline = false;
    bool m_underlined = false;
};

// The standard labelled text input: one look, one font and one border scheme. The caller owns
// the text (read it from edit()); the validator runs on user edits only, never on first show.
class AppTextFormField : public QWidget {
    Q_OBJECT
public:
    using Validator = std::function<QString(const QString&)>; // empty text: valid

    explicit AppTextFormField(ScreenScale scale = {}, QWidget* parent = nullptr);
    // Around the caller's own input, which the field keeps for its whole life (a screen that
    // hands its line edit to a wider control, such as a stepper).
    AppTextFormField(ScreenScale scale, QLineEdit* input, QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    FieldBox* box() const { return m_box; }
    void setHint(const QString& hint);
    void setLabel(const QString& label);
    void setObscured(bool obscured);
    void setValidator(Validator v) { m_validator = std::move(v); }
    void setOnChanged(std::function<void(const QString&)> fn) { m_onChanged = std::move(fn); }
    void setOnSubmitted(std::function<void(const QString&)> fn) { m_onSubmitted = std::move(fn); }
    QString errorText() const;
    // Shows `message` under the field as a failed check does (empty: none). For a form whose
    // checks run when it is asked rather than on every edit.
    void setErrorText(const QString& message);
    void setTextSize(double size);
    // Weight of the text, the hint and the label (400 unless set).
    void setFontWeight(int weight);
    void setTextAlignment(Qt::Alignment alignment);

protected:
    void changeEvent(QEvent* e) override;

private:
    void build();
    void validate();
    void applyTextColour();
    void applyFonts();
    void nameInput();

    ScreenScale m_scale;
    QLineEdit* m_edit;
    FieldBox* m_box;
    QLabel* m_label;
    app::ui_kit::ui::ErrorLine* m_error;
    Validator m_validator;
    std::function<void(const QString&)> m_onChanged;
    std::function<void(const QString&)> m_onSubmitted;
    double m_textSize = 14;
    int m_weight = 400;
    QString m_autoName; // the accessible name the field gave its input, if it gave one
};

} // namespace app::ui_kit::ui
