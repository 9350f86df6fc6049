#pragma once

#include "app/page_set/ui/symbol_filter_chip.h"

#include <QVariant>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;

namespace engine {
class Clock;
}
namespace app::core {
class LogoImageCache;
}

namespace app::page_set {
class PageSetHome;
}
namespace app::watch {
class ReferenceData;
class SymbolMaster;
} // namespace app::watch

namespace app::page_set::ui {

// "/SymbolSearch": the master list searched by code or company name, optionally only the
// Shariah-compliant symbols. A row opens its trading page; its menu adds it to the first
// favourite group (and opens its analytics for the levels that have them).
class SymbolSearchPage final : public QWidget {
    Q_OBJECT
public:
    struct Ports {
        // The master list; null before it has loaded.
        std::function<const watch::SymbolMaster*()> master;
        // Tells of a new master list; may be null.
        const watch::ReferenceData* reloads = nullptr;
        // The signed-in user's level ("L3", "LA" have analytics).
        QString level;
        std::function<void(const QString&, const QVariant&)> openRoute;
        // Adds market and code to the first favourite group; gives the text to show.
        std::function<QString(const QString&, const QString&)> addToFirstGroup;
        // The clock that closes the success dialog of an add.
        engine::Clock* clock = nullptr;
        // The window's logo cache the result rows draw from; null: letters only.
        core::LogoImageCache* logos = nullptr;
    };
    // The add's success dialog closes this long after it opened.
    static constexpr int kSuccessCloseMs = 3100;
    SymbolSearchPage(PageSetHome& home, std::function<void()> back, QWidget* parent = nullptr);
    SymbolSearchPage(Ports ports, std::function<void()> back, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_field; }
    SymbolFilterChip* allChip() const { return m_all; }
    SymbolFilterChip* shariahChip() const { return m_shariah; }
    QLabel* countLabel() const { return m_count; }
    QListWidget* results() const { return m_results; }
    // The row menu's actions for the signed-in level.
    QStringList rowActions() const;
    void runRowAction(int row, const QString& action);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openRow(QListWidgetItem* item);
    void setQuery(const QString& text);
    void setShariahOnly(bool on);
    void rebuild();
    void showRowMenu(const QPoint& at);

    Ports m_ports;
    QString m_query;
    bool m_shariahOnly = false;
    QLineEdit* m_field;
    SymbolFilterChip* m_all;
    SymbolFilterChip* m_shariah;
    QLabel* m_count;
    QStackedWidget* m_stack;
    QListWidget* m_results;
};

} // namespace app::page_set::ui
