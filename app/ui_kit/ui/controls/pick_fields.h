#pragma once

#include "app/ui_kit/screen_scale.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <functional>

namespace app::ui_kit::ui {

// A drop-down of texts with a hint while nothing is selected ("Please Select", "None" or "",
// as the caller wants); the open list is at most 320 high with rows 40 high.
class AppDropdownField : public QComboBox {
    Q_OBJECT
public:
    AppDropdownField(const QStringList& items, const QString& selected, const QString& hint,
                     std::function<void(const QString&)> onChange, QWidget* parent = nullptr);
    QString shownText() const;
};

// Fills a drop-down with `items`, only when its list differs: a refresh with the same items
// leaves an open list open.
void setComboItems(QComboBox* box, const QStringList& items);

// A label above a read-only field showing the owner's text under a hint; a tap runs onTap
// (the owner opens a picker and writes the result with setText).
class TapToPickField : public QWidget {
    Q_OBJECT
public:
    TapToPickField(const QString& label, const QString& hint, std::function<void()> onTap,
                   QWidget* parent = nullptr);
    QLineEdit* edit() const { return m_edit; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* m_edit;
    std::function<void()> m_onTap;
};

// A filter-bar column: the upper-case label above a field built for the available width (in
// design units) by the caller's builder.
class LabelledFieldColumn : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(double designWidth)>;
    LabelledFieldColumn(const QString& label, int flex, Builder builder, ScreenScale scale = {},
                        QWidget* parent = nullptr);
    int flex() const { return m_flex; }
    QWidget* field() const { return m_field; }

protected:
    void showEvent(QShowEvent*) override;

private:
    int m_flex;
    Builder m_builder;
    ScreenScale m_scale;
    QWidget* m_field = nullptr;
};

} // namespace app::ui_kit::ui
