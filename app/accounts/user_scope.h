#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace app::accounts {

// What belongs to the signed-in user: per-user controllers and the credentials they hold. Each
// registers its disposal; sign-out runs them all (newest first), so a second user of the same
// window never sees the first one's data.
class UserScope {
public:
    void add(std::function<void()> dispose) { m_disposals.push_back(std::move(dispose)); }
    void disposeAll();
    std::size_t size() const { return m_disposals.size(); }

private:
    std::vector<std::function<void()>> m_disposals;
};

// x times the current screen height (the maximum height of the account picker, previews, ...).
inline double fractionOfScreenHeight(double x, double screenHeight) {
    return x * screenHeight;
}

// A load that runs once: the first call starts it, every later call gets the same result (a
// failed load is not retried through it).
template <class T> class LoadOnce {
public:
    template <class F> const T& get(F&& load) {
        if (!m_value)
            m_value = load();
        return *m_value;
    }
    bool started() const { return m_value.has_value(); }

private:
    std::optional<T> m_value;
};

} // namespace app::accounts
