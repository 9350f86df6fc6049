#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

namespace app::ui_kit::ui {
class BottomSheet;
}

namespace app::page_set {
class PageSetWatchController;
}

namespace app::page_set::ui {

// The sort button above the market tabs: "Sort", the current order's short label in bold, an
// arrow up (ascending) or down (descending) and the filter picture, in one bordered row.
class SortHeaderButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SortHeaderButton(QWidget* parent = nullptr);
    void setPosition(int position);
    int position() const { return m_position; }
    QString shortLabel() const;
    bool pointsDown() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_position = 0;
    QString m_iconFile;
};

// One entry of the "Sort by" sheet: the bold label; the current one in the highlight colour
// with a check mark at its end.
class SortTypeEntry : public QAbstractButton {
    Q_OBJECT
public:
    SortTypeEntry(const QString& label, QWidget* parent = nullptr);
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_current = false;
};

// The sheet's body: the centred title "Sort by" over the ten orders, in their order.
class SortTypeSheetBody : public QWidget {
    Q_OBJECT
public:
    explicit SortTypeSheetBody(int current, QWidget* parent = nullptr);
    void setCurrent(int position);
    const QList<SortTypeEntry*>& entries() const { return m_entries; }

Q_SIGNALS:
    void chosen(int position);

private:
    QList<SortTypeEntry*> m_entries;
};

// Opens the "Sort by" sheet over `window`. Choosing the current order leaves it open; another
// one becomes the order of every market tab and closes the sheet.
ui_kit::ui::BottomSheet* showSortTypeSheet(QWidget* window, PageSetWatchController& watch);

} // namespace app::page_set::ui
