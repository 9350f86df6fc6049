#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace app::session::ui {

// The page set's error card over its window: a black barrier (alpha 150) and, centred, a card
// of a fifth of the window's width and at most four fifths of its height (radius 10, padding
// 16) with "Error", the message and "OK". It appears over 200 ms. One card per window: a
// further message replaces the shown text. "OK" closes it and raises `dismissed`.
class ErrorCardOverlay final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAppearMs = 200;

    // The window's card with `message`, made or reused.
    static ErrorCardOverlay* show(QWidget* window, const QString& message);
    static ErrorCardOverlay* shownOver(QWidget* window);

    QString message() const;
    QPushButton* okButton() const { return m_ok; }
    QWidget* card() const { return m_card; }

Q_SIGNALS:
    void dismissed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    explicit ErrorCardOverlay(QWidget* window);
    void place();

    QWidget* m_card;
    QLabel* m_message;
    QPushButton* m_ok;
};

} // namespace app::session::ui
