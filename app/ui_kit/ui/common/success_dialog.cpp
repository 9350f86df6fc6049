#include "app/ui_kit/ui/common/success_dialog.h"

#include "app/ui_kit/display_rules/asset_locator.h"
#include "app/ui_kit/ui/paint/lottie_view.h"

#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace app::ui_kit::ui {

QDialog* showSuccessAnimationDialog(QWidget* parent, const QString& message) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("successDialog"));
    dialog->setAccessibleName(message);
    dialog->setModal(true);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setStyleSheet(QStringLiteral("QDialog#successDialog { border-radius: 40px; }"));
    auto* column = new QVBoxLayout(dialog);
    const QString file =
        AssetLocator::forInstalledProgram().resolve(QStringLiteral("assets/lottie/success.json"));
    // The animation is shown on its first frame; a missing file leaves only the message.
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        auto* animation = new LottieView(file, QSize(200, 200), dialog);
        animation->setAccessibleName(QStringLiteral("Success"));
        animation->setVisible(animation->isValid());
        column->addWidget(animation, 0, Qt::AlignHCenter);
    }
    auto* text = new QLabel(message, dialog);
    text->setObjectName(QStringLiteral("successMessage"));
    text->setAccessibleName(message);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    dialog->show();
    return dialog;
}

} // namespace app::ui_kit::ui
