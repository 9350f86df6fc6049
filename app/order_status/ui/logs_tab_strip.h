#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QStackedWidget;
class QToolButton;
class QVariantAnimation;

namespace app::order_status::ui {

// The Logs panel's tab strip: five tabs (three with the three-tabs flag) sharing the width, the
// long names from 720 px on, and a highlight box that slides under the chosen tab.
class LogsTabStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLongNamesWidth = 720;
    static constexpr int kSlideMs = 260;

    explicit LogsTabStrip(QWidget* parent = nullptr);

    static QStringList labelsFor(int width, bool threeTabs);
    int tabCount() const { return m_threeTabs ? 3 : 5; }
    int currentTab() const { return m_current; }
    void setCurrentTab(int tab);
    bool threeTabs() const { return m_threeTabs; }
    void setThreeTabs(bool threeTabs);
    QStringList shownLabels() const;
    QToolButton* tabButton(int tab) const { return m_tabs.value(tab); }
    // -1 at the first tab, 1 at the last.
    double highlightAlignment() const { return m_alignment; }

Q_SIGNALS:
    void tabChosen(int tab);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void relabel();
    double alignmentOf(int tab) const;

    QList<QToolButton*> m_tabs;
    int m_current = 0;
    bool m_threeTabs = false;
    double m_alignment = -1;
    QVariantAnimation* m_slide;
};

// The combined Logs panel: the strip over the five log windows, each built the first time its
// tab shows. `pageFor` builds the window of a tab.
class LogsPanel : public QWidget {
    Q_OBJECT
public:
    using PageFactory = std::function<QWidget*(int tab, QWidget* parent)>;
    LogsPanel(PageFactory pageFor, QWidget* parent = nullptr);

    LogsTabStrip* strip() const { return m_strip; }
    QWidget* currentPage() const;
    // Shows the tab; with the three-tabs flag a tab above 2 falls back to the first.
    void showTab(int tab);
    void setThreeTabs(bool threeTabs);

Q_SIGNALS:
    void tabChosen(int tab);

private:
    PageFactory m_pageFor;
    LogsTabStrip* m_strip;
    QStackedWidget* m_pages;
    QList<QPointer<QWidget>> m_built;
};

} // namespace app::order_status::ui
