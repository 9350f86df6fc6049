/*
 * Builds and updates the small widgets that statement windows are put together from. The code
 * keeps no state of its own: a factory returns a plain pointer, the widget holds its text and
 * colours, and Qt parenting decides its lifetime. Some factories pair with an updater, so a
 * summary value or an error line is made once and then written again on each render. The input
 * fields take the caller's callbacks by value and move them into the field, which runs them later.
 */
#include "app/cash_reports/ui/statement_parts.h"

#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/date_input_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

namespace app::cash_reports::ui {

namespace {

// The desktop error lines' red, the same in every theme.
const QColor kErrorRed(0xF4, 0x43, 0x36);

class ThinBar : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {65, 28}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The colour is looked up at each paint, so no stale copy survives a theme change. With x
        // = 32 and a width of 1, 65 - 32 - 1 = 32 stays free on the right.
        p.fillRect(QRect(32, (height() - 28) / 2, 1, 28), ui_kit::ui::ThemeColors::of(this).border);
    }
};

} // namespace

QWidget* buildThinPaddedBar(QWidget* parent) {
    auto* bar = new ThinBar(parent);
    // The size hint alone would let a layout stretch the bar; the fixed size keeps the spacing
    // even.
    bar->setFixedSize(65, 28);
    return bar;
}

QLabel* addSummaryItem(QHBoxLayout* row, const QString& caption, const QString& objectName) {
    auto* label = new QLabel(caption + QStringLiteral(": "));
    // The secondary colour is the theme's around the bar, read again once the label is placed
    // and after every theme change (a colour copied now would be the application default's).
    ui_kit::ui::onPaletteChanges(label, [](QWidget* w) {
        // A label not yet placed in a parent falls back to its own palette.
        const QWidget* around = w->parentWidget() ? w->parentWidget() : w;
        const QColor muted = around->palette().color(QPalette::PlaceholderText);
        // setPalette is itself a palette change, so without this test the callback could keep
        // setting itself off.
        if (w->palette().color(QPalette::WindowText) == muted)
            return;
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, muted);
        w->setPalette(p);
    });
    auto* value = new QLabel;
    value->setObjectName(objectName);
    value->setAccessibleName(caption);
    QFont f = value->font();
    f.setBold(true);
    value->setFont(f);
    row->addWidget(label);
    row->addWidget(value);
    return value;
}

void setSummaryValue(QLabel* value, const QString& text, const QColor& colour) {
    value->setText(text);
    // Starting from the label's current palette leaves its other colour roles as they were.
    QPalette pal = value->palette();
    pal.setColor(QPalette::WindowText, colour);
    value->setPalette(pal);
}

QLabel* makeErrorLine(QWidget* parent) {
    auto* line = new QLabel(parent);
    line->setObjectName(QStringLiteral("errorLine"));
    line->setAccessibleName(QObject::tr("Error"));
    line->setWordWrap(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::WindowText, kErrorRed);
    line->setPalette(pal);
    line->hide();
    return line;
}

void showErrorLine(QLabel* line, const QString& text) {
    line->setText(text);
    // An empty text is how a caller clears the error: the label hides and its layout gives the
    // space back.
    line->setVisible(!text.isEmpty());
}

ui_kit::ui::SymbolSuggestionField*
makeSuggestionEdit(const QString& accessibleName, int width,
                   std::function<QStringList(const QString&)> suggest, std::function<void()> submit,
                   QWidget* parent) {
    return ui_kit::ui::makeCodeSuggestionField(QString(), accessibleName, width, std::move(suggest),
                                               std::move(submit), parent);
}

ui_kit::ui::SymbolSuggestionField*
makeNamedSuggestionEdit(const QString& accessibleName, int width,
                        std::function<QList<Suggestion>(const QString&)> suggest,
                        std::function<void()> submit, QWidget* parent) {
    namespace kit = ui_kit::ui;
    kit::SymbolSuggestionField::Params p;
    p.width = width;
    p.accessibleName = accessibleName;
    // The ranking is the window's: the list shows the suggestions as given, the second text
    // (a company name) beside the value; a pick writes the value and runs the submit.
    p.source = [suggest = std::move(suggest)](const QString& typed) {
        QList<kit::FieldSuggestion> out;
        // The value goes first because a pick writes it into the box; the third text stays empty.
        for (const Suggestion& s : suggest(typed))
            out.append({s.first, s.second, QString()});
        return out;
    };
    p.onSubmit = std::move(submit);
    auto* field = new kit::SymbolSuggestionField(std::move(p), parent);
    field->setAccessibleName(accessibleName);
    return field;
}

ui_kit::ui::DateInputField* makeStatementDateField(const QString& label, const QString& objectName,
                                                   int width, std::function<void()> submit,
                                                   QWidget* parent) {
    auto* field = new ui_kit::ui::DateInputField(engine::SystemClock::instance(),
                                                 ui_kit::text_rules::DDateMode::date, label, false,
                                                 width, {}, parent);
    field->setAccessibleName(label);
    // Keyboard focus lands on the inner edit, so it needs the name as well as the field around it.
    field->edit()->setAccessibleName(label);
    field->edit()->setObjectName(objectName);
    field->setOnSubmit(std::move(submit));
    return field;
}

void syncText(QLineEdit* edit, const QString& text) {
    // setText would put the cursor at the end and, when the text differs, emit textChanged, which
    // bindTextTo passes on to the controller. Typing "AB" and getting "AB" back therefore changes
    // nothing.
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace app::cash_reports::ui
