#pragma once

#include "app/core/root/screen_adaptation.h"
#include "app/core/root/ui/page_factories.h"

#include <QWidget>

namespace app::core {
class AppRoot;
}

namespace app::core::ui {

class NavigatorView;

// The object name of the page set's centred column; sheets and overlays of the page set rise
// within it rather than across the whole window.
inline constexpr auto kContentColumnName = "appContentColumn";

// The root widget of a window: the navigator's pages, laid out with the window's screen
// adaptation. Every resize reconfigures the adaptation (main window) before the pages lay out.
// Texts ignore the system's text-size setting: sizes come from the adaptation's factors only,
// which is what keeps the text scale fixed at 1.
class AppRootWidget : public QWidget {
    Q_OBJECT
public:
    AppRootWidget(AppRoot& root, PageFactories pages, QWidget* parent = nullptr);

    NavigatorView* navigatorView() const { return m_view; }
    PageFactories& pages() { return m_pages; }
    // The page set's centred column (none for the desktop, whose pages fill the window).
    QWidget* contentColumn() const { return m_column; }
    // The factors of the last layout.
    const ScreenFactors& screenFactors() const { return m_lastFactors; }

Q_SIGNALS:
    // The factors changed after a layout; pages that size themselves in design units re-read
    // them.
    void screenFactorsChanged(const app::core::ScreenFactors& factors);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    AppRoot& m_root;
    PageFactories m_pages;
    NavigatorView* m_view = nullptr;
    QWidget* m_column = nullptr;
    ScreenFactors m_lastFactors;
};

} // namespace app::core::ui
