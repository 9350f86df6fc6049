#include "app/ui_kit/ui/controls/pick_fields.h"

#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/desktop/form_kit.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

namespace app::ui_kit::ui {

AppDropdownField::AppDropdownField(const QStringList& items, const QString& selected,
                                   const QString& hint,
                                   std::function<void(const QString&)> onChange, QWidget* parent)
    : QComboBox(parent) {
    addItems(items);
    setPlaceholderText(hint);
    setCurrentIndex(int(items.indexOf(selected)));
    auto* list = new QListView(this);
    list->setUniformItemSizes(true);
    setView(list);
    setMaxVisibleItems(8); // 8 rows of 40 keep the open list within 320
    view()->setStyleSheet(QStringLiteral("QListView::item { min-height: 40px; padding: 0 15px; }"));
    connect(this, &QComboBox::activated, this, [this, onChange](int i) {
        if (onChange && i >= 0) {
            onChange(itemText(i));
        }
    });
}

QString AppDropdownField::shownText() const {
    return currentIndex() < 0 ? placeholderText() : currentText();
}

TapToPickField::TapToPickField(const QString& label, const QString& hint,
                               std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_edit(new QLineEdit)
    , m_onTap(std::move(onTap)) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* l = new QLabel(label, this);
    l->setFont(kitFont(12, 600));
    l->setAccessibleName(label);
    // A field without a label shows none: no empty line above it.
    l->setVisible(!label.isEmpty());
    col->addWidget(l);
    m_edit->setAccessibleName(label.isEmpty() ? hint : label);
    m_edit->setReadOnly(true);
    m_edit->setPlaceholderText(hint);
    m_edit->setCursor(Qt::PointingHandCursor);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { border: none; border-bottom: 2px solid "
                                         "palette(mid); background: transparent; }"));
    m_edit->installEventFilter(this);
    col->addWidget(m_edit);
}

bool TapToPickField::eventFilter(QObject* o, QEvent* e) {
    if (o == m_edit && e->type() == QEvent::MouseButtonRelease && m_onTap) {
        m_onTap();
        return true;
    }
    // From the keyboard, Enter or Space opens the picker as a tap does.
    if (o == m_edit && e->type() == QEvent::KeyPress && m_onTap) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            m_onTap();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

LabelledFieldColumn::LabelledFieldColumn(const QString& label, int flex, Builder builder,
                                         ScreenScale scale, QWidget* parent)
    : QWidget(parent)
    , m_flex(flex)
    , m_builder(std::move(builder))
    , m_scale(scale) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new FieldLabel(label, this));
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred));
    QSizePolicy sp = sizePolicy();
    sp.setHorizontalStretch(flex);
    setSizePolicy(sp);
}

void LabelledFieldColumn::showEvent(QShowEvent*) {
    if (m_field || !m_builder) {
        return;
    }
    // The builder works in design units: the available width divided by the width factor.
    const double design = m_scale.width > 0 ? width() / m_scale.width : width();
    m_field = m_builder(design);
    if (m_field) {
        layout()->addWidget(m_field);
    }
}

void setComboItems(QComboBox* box, const QStringList& items) {
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    if (shown == items)
        return;
    box->clear();
    box->addItems(items);
}

} // namespace app::ui_kit::ui
