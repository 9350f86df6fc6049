#pragma once

#include "app/watch/symbol_master.h"
#include "app/watch/ui/favourite_symbol_picker.h"
#include "app/watch/ui/labelled_option_dropdown.h"
#include "app/watch/ui/watch_list_dialogs.h"
#include "app/watch/watch_controller.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QWidget>
#include <functional>

namespace app::watch {

// The Favourite tab's watch-list chips, one per list in list order; the selected one is filled
// with the accent colour. While the strip has the focus, Arrow Left and Right choose the
// neighbouring list. Without lists it reads "No watchlist".
class WatchListChips : public QWidget {
    Q_OBJECT
public:
    WatchListChips(WatchController& controller, QWidget* parent = nullptr);
    void rebuild();
    QList<QToolButton*> chips() const { return m_chips; }
    QString emptyText() const { return m_empty->isHidden() ? QString() : m_empty->text(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override; // a theme change recolours the chips

private:
    WatchController& m_controller;
    QWidget* m_row;
    QLabel* m_empty;
    QList<QToolButton*> m_chips;
};

// The slot under the tab strip: on Favourite the watch-list chips, their menu button and the
// add-symbol picker; on Index and Sector the
// labelled selector and then the "Search symbol" field; on Shariah, Future, ETF and BNB the
// field alone; on Capwatch nothing.
class WatchHeaderSlot : public QWidget {
    Q_OBJECT
public:
    // The index names the window knows (the indices strip's codes).
    using IndexNames = std::function<QStringList()>;

    WatchHeaderSlot(WatchController& controller, const SymbolMaster& master, IndexNames indexNames,
                    QWidget* parent = nullptr);

    WatchListChips& chips() { return *m_chips; }
    WatchListMenuButton& listMenuButton() { return *m_listMenu; }
    AddSymbolToFavouritesField& symbolPicker() { return *m_picker; }
    QLineEdit& searchField() { return *m_search; }
    LabelledOptionDropdown& choice() { return *m_choice; }

    // Shows the parts of the tab and refills the selector's items.
    void syncToTab();
    void refreshChoices();

private:
    WatchController& m_controller;
    const SymbolMaster& m_master;
    IndexNames m_indexNames;
    WatchListChips* m_chips;
    WatchListMenuButton* m_listMenu;
    AddSymbolToFavouritesField* m_picker;
    LabelledOptionDropdown* m_choice;
    QLineEdit* m_search;
};

// Moves the keyboard focus with the Tab key: from the panel, the search field or the chips to the
// tab strip; from the tab strip to the chips on Favourite and to the search field on the other
// tabs. The key is consumed; every other key passes on.
class WatchFocusRouter : public QObject {
    Q_OBJECT
public:
    WatchFocusRouter(WatchController& controller, QWidget& anchor, QWidget& tabs,
                     WatchHeaderSlot& header, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    WatchController& m_controller;
    QWidget& m_anchor;
    QWidget& m_tabs;
    WatchHeaderSlot& m_header;
};

} // namespace app::watch
