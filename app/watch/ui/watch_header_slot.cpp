/*
 * Builds the strip under the watch tabs and steers the keyboard focus around it. User input goes
 * to the WatchController, and the widgets follow its signals: a change in the store rebuilds the
 * chips, a tab change shows and hides the parts, and an emptied search text clears the field.
 * Chips are therefore replaced rather than edited in place, and the selector is refilled from the
 * controller after a choice. The focus router works beside this as an event filter that turns the
 * plain Tab key into jumps to and from the tab strip. The controller and the symbol master are
 * held by reference, so they must outlive these objects.
 */
#include "app/watch/ui/watch_header_slot.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>

namespace app::watch {

namespace {

// A magnifier drawn in the field's text colour, so it follows the theme.
QIcon searchIcon(const QColor& colour) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1.6));
    p.drawEllipse(QRectF(2, 2, 8.5, 8.5));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    // Painting must end before the pixmap is copied into the icon: a pixmap with an active painter
    // should not be shared.
    p.end();
    return QIcon(pm);
}

// The widest name a chip shows before it elides.
constexpr int kChipTextWidth = 180;

} // namespace

WatchListChips::WatchListChips(WatchController& controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller) {
    setObjectName(QStringLiteral("watchGroups"));
    setAccessibleName(tr("Watchlists"));
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFixedHeight(34);
    m_row = new QWidget(scroll);
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(6);
    // The stretch stays the last item, because rebuild() inserts the chips in front of it; it
    // keeps them packed to the left.
    row->addStretch(1);
    scroll->setWidget(m_row);
    layout->addWidget(scroll, 1);
    m_empty = new QLabel(tr("No watchlist"), this);
    m_empty->setObjectName(QStringLiteral("watchGroupsEmpty"));
    layout->addWidget(m_empty);
    connect(&controller.store(), &WatchListStore::listsChanged, this, &WatchListChips::rebuild);
    rebuild();
}

// Replaces the whole row from the store's current lists and selection. It runs at construction, on
// the store's listsChanged, on a palette change and after a click on the chip already selected.
void WatchListChips::rebuild() {
    auto* row = static_cast<QHBoxLayout*>(m_row->layout());
    // A chip's own click may have led here: the old chips go once their signals are done.
    for (QToolButton* old : std::as_const(m_chips)) {
        // The old chip leaves the layout at once, so that the insert positions below count new
        // chips only. It is hidden as well, since it remains a child of the row until the event
        // loop deletes it.
        row->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    m_chips.clear();
    const WatchListGroups& groups = m_controller.store().groups();
    const int selected = m_controller.store().selectedIndex();
    const QColor accent = palette().color(QPalette::Highlight);
    for (int i = 0; i < groups.size(); ++i) {
        auto* chip = new QToolButton(m_row);
        chip->setObjectName(QStringLiteral("watchListChip"));
        // A long name elides; the chip still tells it whole on hover and to a screen reader.
        chip->setText(
            chip->fontMetrics().elidedText(groups[i].name, Qt::ElideRight, kChipTextWidth));
        chip->setToolTip(groups[i].name);
        chip->setAccessibleName(groups[i].name);
        chip->setCheckable(true);
        chip->setChecked(i == selected);
        chip->setFocusPolicy(Qt::NoFocus);
        // The palette's colours are written into the style sheet as fixed names, so a chip does
        // not follow a later theme change by itself; changeEvent() rebuilds for that.
        chip->setStyleSheet(
            i == selected
                ? QStringLiteral("QToolButton{background:%1;border:1px solid %1;color:white;"
                                 "border-radius:12px;padding:2px 10px;}")
                      .arg(accent.name())
                : QStringLiteral("QToolButton{background:%1;border:1px solid %2;color:%3;"
                                 "border-radius:12px;padding:2px 10px;}")
                      .arg(palette().color(QPalette::Base).name(),
                           palette().color(QPalette::Mid).name(),
                           palette().color(QPalette::Text).name()));
        // The captured index is the chip's position when it was built, which holds because a
        // change of the lists replaces the chips. A click toggles a checkable button, so clicking
        // the selected chip unchecks it, and the rebuild restores it.
        connect(chip, &QToolButton::clicked, this, [this, i]() {
            if (i == m_controller.store().selectedIndex())
                rebuild(); // the selected chip stays checked
            else
                m_controller.selectWatchList(i); // the store's change rebuilds the chips
        });
        // Chip i goes to layout position i: with three lists the chips take 0, 1 and 2 and the
        // stretch moves to 3.
        row->insertWidget(i, chip);
        m_chips.append(chip);
    }
    // setWidget() made the row a child of the scroll area's viewport, so the grandparent is the
    // scroll area itself. It and the "No watchlist" label swap places.
    m_row->parentWidget()->parentWidget()->setVisible(!groups.isEmpty());
    m_empty->setVisible(groups.isEmpty());
}

void WatchListChips::changeEvent(QEvent* e) {
    if (e->type() == QEvent::PaletteChange)
        rebuild();
    QWidget::changeEvent(e);
}

// The step is clamped rather than wrapped: with three lists and index 2 selected, Right gives 3,
// clamped back to 2, and nothing is selected anew. The key is still accepted there, so it does not
// travel on to the parent. With fewer than two lists the arrows get the default handling.
void WatchListChips::keyPressEvent(QKeyEvent* e) {
    const int count = int(m_controller.store().groups().size());
    const int selected = m_controller.store().selectedIndex();
    if ((e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) && count >= 2) {
        const int next = std::clamp(selected + (e->key() == Qt::Key_Left ? -1 : 1), 0, count - 1);
        if (next != selected)
            m_controller.selectWatchList(next);
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

WatchHeaderSlot::WatchHeaderSlot(WatchController& controller, const SymbolMaster& master,
                                 IndexNames indexNames, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_master(master)
    , m_indexNames(std::move(indexNames)) {
    setObjectName(QStringLiteral("watchHeaderSlot"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(8);
    m_chips = new WatchListChips(controller, this);
    layout->addWidget(m_chips, 1);
    m_listMenu = new WatchListMenuButton(controller, this);
    layout->addWidget(m_listMenu);
    m_picker = new AddSymbolToFavouritesField(controller, master, this);
    m_picker->setMinimumWidth(200);
    m_picker->setMaximumWidth(280);
    layout->addWidget(m_picker);
    m_choice = new LabelledOptionDropdown(this);
    layout->addWidget(m_choice);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("watchSearch"));
    m_search->setPlaceholderText(tr("Search symbol"));
    m_search->setAccessibleName(tr("Search symbol"));
    m_search->addAction(searchIcon(palette().color(QPalette::PlaceholderText)),
                        QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    m_search->setText(controller.searchText()); // taken once; the field owns its text after
    layout->addWidget(m_search, 1);

    // textEdited fires for the user's edits and not for clear() or setText(), so emptying the
    // field in the handler below does not start another search.
    connect(m_search, &QLineEdit::textEdited, &controller, &WatchController::searchWatchGrid);
    connect(&controller, &WatchController::searchTextChanged, this, [this](const QString& text) {
        // Emptied by a tab change: the field follows; typed text stays as the user wrote it.
        if (text.isEmpty() && !m_search->text().isEmpty())
            m_search->clear();
    });
    connect(m_choice, &LabelledOptionDropdown::optionChosen, this, [this](const QString& text) {
        if (m_controller.selectedTab() == WatchController::Index)
            m_controller.selectWatchIndex(text);
        else if (m_controller.selectedTab() == WatchController::Sector)
            m_controller.selectWatchSector(text);
        refreshChoices(); // the face shows the choice now in force
    });
    connect(&controller, &WatchController::tabChanged, this, &WatchHeaderSlot::syncToTab);
    // tabChanged reports later changes only; this call sets up the tab that is already selected.
    syncToTab();
}

void WatchHeaderSlot::syncToTab() {
    const int tab = m_controller.selectedTab();
    const bool choice = tab == WatchController::Index || tab == WatchController::Sector;
    m_chips->setVisible(tab == WatchController::Favourite);
    m_listMenu->setVisible(tab == WatchController::Favourite);
    m_picker->setVisible(tab == WatchController::Favourite);
    m_choice->setVisible(choice);
    m_search->setVisible(tab != WatchController::Favourite && tab != WatchController::Capwatch);
    // Capwatch hides the slot as a whole, so it takes no room in the layout there.
    setVisible(tab != WatchController::Capwatch);
    if (choice)
        refreshChoices();
}

// Refills the selector from the controller's state for the current tab. On a tab without a
// selector it returns early and leaves the old contents in the hidden control.
void WatchHeaderSlot::refreshChoices() {
    const int tab = m_controller.selectedTab();
    QStringList names;
    QString current;
    if (tab == WatchController::Index) {
        m_choice->setLabel(tr("Index"));
        // The name source may be left empty, and calling an empty std::function throws, hence the
        // test.
        names = m_indexNames ? m_indexNames() : QStringList();
        current = m_controller.selectedIndexCode();
        // A selected code that the source does not list is put first, so the selector can still
        // offer it: names A and B with C selected become C, A, B.
        if (!current.isEmpty() && !names.contains(current))
            names.prepend(current);
    } else if (tab == WatchController::Sector) {
        m_choice->setLabel(tr("Sector"));
        names = m_master.sectorLabels();
        current = m_controller.selectedSectorName();
        if (current.isEmpty() && !names.isEmpty())
            current = names.first(); // what the tab shows before a choice
    } else {
        return;
    }
    m_choice->setOptions(names); // an open list stays put when the names are the same
    m_choice->setCurrent(current);
}

WatchFocusRouter::WatchFocusRouter(WatchController& controller, QWidget& anchor, QWidget& tabs,
                                   WatchHeaderSlot& header, QObject* parent)
    : QObject(parent)
    , m_controller(controller)
    , m_anchor(anchor)
    , m_tabs(tabs)
    , m_header(header) {
    // A filter sees the key before the widget does. This matters for Tab, which QWidget otherwise
    // uses to walk the focus chain before keyPressEvent() is reached.
    for (QObject* node :
         std::initializer_list<QObject*>{&anchor, &tabs, &header.searchField(), &header.chips()})
        node->installEventFilter(this);
}

bool WatchFocusRouter::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(e);
    // The keypad flag is ignored, but Shift, Ctrl, Alt or Meta makes it another key, which passes
    // on untouched.
    if (key->key() != Qt::Key_Tab || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (watched == &m_tabs) {
        QWidget* below = m_controller.selectedTab() == WatchController::Favourite
                             ? static_cast<QWidget*>(&m_header.chips())
                             : &m_header.searchField();
        // On Capwatch the search field is hidden, so the focus stays on the tab strip. The key is
        // consumed even then, so Qt's own focus chain does not take over.
        if (below->isVisibleTo(&m_anchor))
            below->setFocus(Qt::TabFocusReason);
        return true;
    }
    // The other three watched widgets, the anchor, the search field and the chips, share this one
    // way back.
    m_tabs.setFocus(Qt::TabFocusReason);
    return true;
}

} // namespace app::watch
