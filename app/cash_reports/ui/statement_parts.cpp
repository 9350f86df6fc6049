#include "app/cash_reports/ui/statement_parts.h"

#include "app/ui_kit/ui/common/theme_colors.h"

#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QStringListModel>
#include <QTimer>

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
        p.fillRect(QRect(32, (height() - 28) / 2, 1, 28), ui_kit::ui::ThemeColors::of(this).border);
    }
};

} // namespace

QWidget* buildThinPaddedBar(QWidget* parent) {
    auto* bar = new ThinBar(parent);
    bar->setFixedSize(65, 28);
    return bar;
}

QLabel* addSummaryItem(QHBoxLayout* row, const QString& caption, const QString& objectName) {
    auto* label = new QLabel(caption + QStringLiteral(": "));
    // The secondary colour is the theme's around the bar, read again once the label is placed
    // and after every theme change (a colour copied now would be the application default's).
    ui_kit::ui::onPaletteChanges(label, [](QWidget* w) {
        const QWidget* around = w->parentWidget() ? w->parentWidget() : w;
        const QColor muted = around->palette().color(QPalette::PlaceholderText);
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
    line->setVisible(!text.isEmpty());
}

QLineEdit* makeSuggestionEdit(const QString& accessibleName, int width,
                              std::function<QStringList(const QString&)> suggest,
                              std::function<void()> submit, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setAccessibleName(accessibleName);
    edit->setFixedWidth(width);
    auto* model = new QStringListModel(edit);
    auto* completer = new QCompleter(model, edit);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // The ranking is ours: the popup shows the list as given.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    edit->setCompleter(completer);
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [model, suggest, completer](const QString& t) {
                         model->setStringList(suggest(t));
                         if (model->rowCount() > 0)
                             completer->complete();
                     });
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [submit] { submit(); });
    QObject::connect(completer, qOverload<const QString&>(&QCompleter::activated), edit,
                     [edit, submit](const QString& text) {
                         edit->setText(text);
                         submit();
                     });
    return edit;
}

QLineEdit* makeTypedDateEdit(const QString& accessibleName, int width, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setAccessibleName(accessibleName);
    edit->setPlaceholderText(QStringLiteral("dd/MM/yyyy"));
    edit->setFixedWidth(width);
    edit->setMaxLength(10);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/]{0,10}")), edit));
    return edit;
}

void syncText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text)
        edit->setText(text);
}

void focusAndSelectAll(QLineEdit* edit) {
    QPointer<QLineEdit> guard(edit);
    QTimer::singleShot(0, edit, [guard] {
        if (!guard)
            return;
        guard->setFocus(Qt::OtherFocusReason);
        guard->selectAll();
    });
}

} // namespace app::cash_reports::ui
