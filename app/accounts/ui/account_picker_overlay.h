#pragma once

#include "app/accounts/client_directory.h"

#include <QDialog>
#include <QList>

class QListWidget;
class QVariantAnimation;

namespace app::accounts::ui {

// The keyboard picker a lookup opens when several accounts match: ↑ and ↓ move the highlight
// (and the focus) from row to row, Enter or a click chooses, Esc closes without a choice. The
// first row has the focus once the picker is on screen.
class AccountPickerOverlay : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRowStep = 58;

    explicit AccountPickerOverlay(QList<ClientDirectoryEntry> entries, QWidget* parent = nullptr);

    int highlighted() const { return m_index; }
    QListWidget* list() const { return m_list; }
    static QString titleFor(int count);
    // The second line of a row: mobile, CNIC and e-mail, the empty ones left out.
    static QString detailLine(const ClientDirectoryEntry& e);

Q_SIGNALS:
    // The dialog has closed first; then the choice is announced.
    void chosen(const app::accounts::ClientDirectoryEntry& entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void move(int delta);
    void highlight(int index);
    void choose(int index);

    QList<ClientDirectoryEntry> m_entries;
    QListWidget* m_list;
    QVariantAnimation* m_scroll;
    int m_index = 0;
    bool m_focusedFirst = false;
};

} // namespace app::accounts::ui
