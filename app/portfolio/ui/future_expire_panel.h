#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace app::portfolio {
class FutureExpireController;
}

namespace app::portfolio::ui {

class TextGridFrame;
class TextGridView;

// The dealer's "Future Expire" panel: the error line, the grid of futures that expire within ten
// days and the summary bar. It loads once after its first frame each time it is opened.
class FutureExpirePanel : public QWidget {
    Q_OBJECT
public:
    explicit FutureExpirePanel(FutureExpireController* controller, QWidget* parent = nullptr);

    QLabel* errorLine() const;
    QLabel* emptyText() const;
    QLabel* summaryLine() const;
    TextGridView* grid() const;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void sync();
    void refreshRows();

    QPointer<FutureExpireController> m_controller;
    TextGridFrame* m_frame;
    bool m_loadPending = true;
};

} // namespace app::portfolio::ui
