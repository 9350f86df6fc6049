#pragma once

#include "app/watch/watch_appearance.h"
#include "app/watch/watch_popup_placement.h"

#include <QComboBox>
#include <QFrame>
#include <QHash>

class QVBoxLayout;

namespace app::ui_kit::ui {
class WatchColorPicker;
}

namespace app::watch {

// A dense dropdown whose closed face may show a shorter text than its entries (the font row
// shows "Consolas" for "Consolas (mono)", the border row only the preview).
class WatchViewDropdown : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    // The face text of each entry, by index; entries without one show their own text.
    void setFaceText(int index, const QString& text) { m_face.insert(index, text); }
    QString faceText() const { return m_face.value(currentIndex(), currentText()); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QHash<int, QString> m_face;
};

// The market watch's "View" panel: one row per appearance setting (layout, scheme, font, style,
// size, change %, grid borders and the eight colours). A choice takes effect at once and the
// panel stays open; the rows follow every change of the settings, wherever it was made.
class WatchViewPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = kDisplaySettingsWidth;
    static constexpr int kMaxHeight = 560;

    explicit WatchViewPanel(WatchAppearance& appearance, QWidget* parent = nullptr);

    // The row's dropdown by its label ("Scheme", "Font", "Size", ...); null for a colour row.
    WatchViewDropdown* dropdown(const QString& label) const { return m_rows.value(label); }
    ui_kit::ui::WatchColorPicker* colourPicker(DWatchColorSlot slot) const;
    QStringList rowLabels() const { return m_labels; }

    // Opens under the View button: left of and below its bottom-right corner, 4 px lower.
    void showBelow(QWidget& button);
    // Where showBelow puts the panel: left of the button's corner, kept inside its screen.
    static QPoint positionBelow(const QWidget& button);
    // Reads every row again from the settings.
    void refresh();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    WatchBrightness brightness() const;
    WatchViewDropdown* addDropdown(const QString& label);
    void addRow(const QString& label, QWidget* control);

    WatchAppearance& m_appearance;
    QWidget* m_host;
    QVBoxLayout* m_list;
    QHash<QString, WatchViewDropdown*> m_rows;
    QList<ui_kit::ui::WatchColorPicker*> m_colours;
    QStringList m_labels;
    bool m_refreshing = false;
};

} // namespace app::watch
