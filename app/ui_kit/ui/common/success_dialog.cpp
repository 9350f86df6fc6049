#include "app/ui_kit/ui/common/success_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

namespace app::ui_kit::ui {

SuccessDialog::SuccessDialog(const QString& text, QWidget* parent)
    : QFrame(parent)
    , m_text(text) {
    setObjectName(QStringLiteral("successDialog"));
    setAccessibleName(text);
    auto* column = new QVBoxLayout(this);
    auto* mark = new QLabel(QStringLiteral("\u2714"), this);
    mark->setAccessibleName(QStringLiteral("Success"));
    mark->setAlignment(Qt::AlignCenter);
    QFont big = mark->font();
    if (big.pointSizeF() > 0)
        big.setPointSizeF(big.pointSizeF() * 3.0);
    mark->setFont(big);
    mark->setStyleSheet(QStringLiteral("color: #067A52;"));
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("successMessage"));
    label->setAccessibleName(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    column->addWidget(mark);
    column->addWidget(label);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setFixedSize(280, 160);
}

SuccessDialog* SuccessDialog::open(QWidget* over, const QString& text) {
    QWidget* window = over ? over->window() : nullptr;
    auto* dialog = new SuccessDialog(text, window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (window)
        dialog->move((window->width() - dialog->width()) / 2,
                     (window->height() - dialog->height()) / 2);
    dialog->raise();
    dialog->show();
    return dialog;
}

} // namespace app::ui_kit::ui
