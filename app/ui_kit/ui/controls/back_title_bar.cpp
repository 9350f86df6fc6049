/*
 * Builds a page's heading row as a bare layout, while its arrow and label belong to the given
 * parent, so the caller still has to put the layout into the page.
 */
#include "app/ui_kit/ui/controls/back_title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace app::ui_kit::ui {

QHBoxLayout* backTitleBar(const QString& title, std::function<void()> back, QWidget* parent) {
    auto* row = new QHBoxLayout;
    auto* backButton = new QToolButton(parent);
    backButton->setArrowType(Qt::LeftArrow);
    backButton->setAutoRaise(true);
    backButton->setAccessibleName(QStringLiteral("Back"));
    // An empty function is allowed: the arrow still shows and a click does nothing.
    QObject::connect(backButton, &QToolButton::clicked, parent, [back = std::move(back)] {
        if (back)
            back();
    });
    auto* label = new QLabel(title, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    row->addWidget(backButton);
    row->addWidget(label, 1);
    return row;
}

} // namespace app::ui_kit::ui
