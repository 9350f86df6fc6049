#pragma once

#include <QObject>

namespace engine {
class PreferenceStore;
}

namespace app::core {

// The page set's order preferences: Buy and Sell confirmed by a slide control ("is_Slide_Button",
// on when unset) and leverage orders offered ("is_Leverage", off when unset).
class PreferencesPageController : public QObject {
    Q_OBJECT
public:
    static constexpr auto kSlideKey = "is_Slide_Button";
    static constexpr auto kLeverageKey = "is_Leverage";

    explicit PreferencesPageController(engine::PreferenceStore& store, QObject* parent = nullptr);

    bool slideToConfirm() const { return m_slide; }
    bool leverage() const { return m_leverage; }
    // Each switch keeps its value, rebuilds only its own row and stores the value.
    void setSlideToConfirm(bool on);
    void setLeverageOption(bool on);

Q_SIGNALS:
    // "PreferencesPageSlideButton" or "PreferencesPageShowLeverage".
    void updateRequested(const QString& id);

private:
    engine::PreferenceStore& m_store;
    bool m_slide;
    bool m_leverage;
};

} // namespace app::core
