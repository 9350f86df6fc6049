/*
 * Shows a check mark above a centred, word-wrapped message. open() makes the dialog window-modal
 * over the caller's window and returns at once; the dialog deletes itself on close, so the
 * returned pointer must not be used after that.
 */
#include "app/terminal/pages/ui/success_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

namespace app::terminal::ui {

SuccessDialog::SuccessDialog(const QString& text, QWidget* parent)
    : QDialog(parent)
    , m_text(text) {
    setObjectName(QStringLiteral("successDialog"));
    setAccessibleName(text);
    auto* column = new QVBoxLayout(this);
    auto* mark = new QLabel(QStringLiteral("\u2714"), this);
    mark->setAccessibleName(QStringLiteral("Success"));
    mark->setAlignment(Qt::AlignCenter);
    QFont big = mark->font();
    big.setPointSizeF(big.pointSizeF() * 3.0);
    mark->setFont(big);
    mark->setStyleSheet(QStringLiteral("color: #067A52;"));
    auto* label = new QLabel(text, this);
    label->setAccessibleName(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    column->addWidget(mark);
    column->addWidget(label);
    setMinimumSize(280, 160);
}

SuccessDialog* SuccessDialog::open(QWidget* over, const QString& text) {
    auto* dialog = new SuccessDialog(text, over ? over->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The class name is needed here, because the static open(QWidget*, const QString&) of this
    // class hides QDialog::open().
    dialog->QDialog::open();
    return dialog;
}

} // namespace app::terminal::ui
