#include "app/ui_kit/ui/controls/whole_text_fit.h"
#include "app/ui_kit/ui/common/window_scale.h"

#include <QEvent>
#include <QFontInfo>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace app::ui_kit::ui {

namespace {

// QLineEdit keeps this many pixels free on each side inside its contents box (its private
// horizontal margin), and one more for the cursor.
constexpr int kInnerMargin = 2;
constexpr int kCursorWidth = 1;

class WholeTextFit : public QObject {
public:
    WholeTextFit(QLineEdit* edit, int minPixelSize)
        : QObject(edit)
        , m_edit(edit)
        , m_base(edit->font())
        , m_basePixels(QFontInfo(edit->font()).pixelSize())
        , m_minPixels(std::min(minPixelSize, m_basePixels))
        , m_baseMinWidth(edit->minimumWidth()) {
        keepWindowPixels(edit);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, &WholeTextFit::refit);
        refit();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::StyleChange:
            refit();
            break;
        case QEvent::FontChange:
            // A font set from outside (a theme, the form) is the new largest size.
            if (!m_adjusting) {
                m_base = m_edit->font();
                m_basePixels = QFontInfo(m_base).pixelSize();
                refit();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void refit() {
        if (m_adjusting)
            return;
        m_adjusting = true;
        const QString text = m_edit->displayText();
        const int room = textRoomOf(m_edit);
        QFont f = m_base;
        int px = m_basePixels;
        f.setPixelSize(px);
        while (px > m_minPixels && QFontMetrics(f).horizontalAdvance(text) > room) {
            --px;
            f.setPixelSize(px);
        }
        if (m_edit->font() != f)
            m_edit->setFont(f);
        // Still too wide at the smallest size: the layout is asked for the width the text needs
        // (its advance and the edit's frame and margins, which do not change with the width).
        const int advance = QFontMetrics(f).horizontalAdvance(text);
        const int missing = advance - room;
        // The text's advance is in window pixels already, so the edit's own design minimum is
        // brought to the window here rather than by the window's sizes.
        const int baseMin = scaledWidth(m_edit, m_baseMinWidth, 0);
        const int wanted =
            missing > 0 ? std::max(baseMin, advance + m_edit->width() - room) : baseMin;
        if (wanted != m_edit->minimumWidth())
            m_edit->setMinimumWidth(wanted);
        // With room to spare the text starts at its first digit, whatever the cursor did.
        if (!m_edit->hasFocus() && missing <= 0)
            m_edit->setCursorPosition(0);
        m_adjusting = false;
    }

    QLineEdit* m_edit;
    QFont m_base;
    int m_basePixels;
    int m_minPixels;
    int m_baseMinWidth;
    bool m_adjusting = false;
};

} // namespace

void keepWholeTextInView(QLineEdit* edit, int minPixelSize) {
    if (edit)
        new WholeTextFit(edit, minPixelSize);
}

int textRoomOf(const QLineEdit* edit) {
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->contentsRect();
    opt.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    opt.features = QStyleOptionFrame::None;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
    const QMargins m = edit->textMargins();
    return contents.width() - m.left() - m.right() - 2 * kInnerMargin - kCursorWidth;
}

} // namespace app::ui_kit::ui
