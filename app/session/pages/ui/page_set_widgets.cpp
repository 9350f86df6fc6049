#include "app/session/pages/ui/page_set_widgets.h"

#include "app/session/ui/sign_in_widgets.h"

#include <QLabel>

namespace app::session::ui {

QLabel* pageText(const QString& text, double size, int weight, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPixelSize(du(size));
    f.setWeight(QFont::Weight(weight));
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace app::session::ui
