#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace app::session {
class LoginMarketSummary;
}

namespace app::session::ui {

// The sign-in page's market summary: "KSE100" with its arrow, the index figures, and the day's
// leaders under "Market". A half stays empty until its load succeeded.
class LoginTopSection final : public QWidget {
    Q_OBJECT
public:
    explicit LoginTopSection(LoginMarketSummary& summary, QWidget* parent = nullptr);

    // What the halves show, line by line ("" lines left out).
    QStringList indexLines() const;
    QStringList leaderLines() const;
    bool arrowUp() const { return m_up; }
    QColor arrowColour() const;
    // The packaged arrow shown, drawn in arrowColour().
    QString arrowImagePath() const;
    QLabel* arrow() const { return m_arrow; }

private:
    void rebuild();
    LoginMarketSummary& m_summary;
    QLabel* m_arrow;
    QWidget* m_left;
    QWidget* m_right;
    bool m_up = true;
    QColor m_arrowColour;
};

} // namespace app::session::ui
