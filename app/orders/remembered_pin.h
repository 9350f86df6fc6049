#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

namespace app::orders {

class CredentialStore;

// The remembered order PIN of one application instance: one credential-store entry per user
// ("is_Account_Pin_" + user id) and the shared value that open forms follow. The shared value is
// reloaded from the store only when the signed-in user id changes.
//
// Nothing here waits for the store. Every call returns at once and answers through a callback,
// which runs only while its `context` object lives (a null context: while this object lives).
// A store that has not answered within the answer limit counts as unavailable: the call answers
// as refused (false, or no PIN) and the state signal tells the screens. A late answer is used
// only if nothing newer has been asked of the store since, for the same user.
class RememberedPin : public QObject {
    Q_OBJECT
public:
    using UserIdSource = std::function<QString()>;
    using Answer = std::function<void(bool)>;
    using PinAnswer = std::function<void(std::optional<QString>)>;

    static constexpr int kAnswerLimitMs = 4000;

    RememberedPin(CredentialStore& store, UserIdSource currentUserId, QObject* parent = nullptr);

    static QString entryName(const QString& userId);
    void setAnswerLimit(int ms) { m_limitMs = ms; }

    void readRememberedPin(const QString& userId, QObject* context, PinAnswer answer);
    void saveRememberedPin(const QString& pin, const QString& userId, QObject* context = nullptr,
                           Answer answer = {});
    void deleteRememberedPin(const QString& userId, QObject* context = nullptr, Answer answer = {});

    // Starts loading the shared value when the user changed; it arrives with sharedPinChanged.
    void refreshRememberedPin();
    // Each answers false when the credential store did not take the change; the shared value then
    // stays as the store holds it.
    void rememberPinForCurrentUser(const QString& pin, QObject* context = nullptr,
                                   Answer answer = {});
    void forgetPinForCurrentUser(QObject* context = nullptr, Answer answer = {});
    void rememberOrForgetPin(const QString& pin, bool remember, QObject* context = nullptr,
                             Answer answer = {});

    QString sharedRememberedPin() const { return m_shared; }
    // What a form can take now: the shared value (its load started), none while it is empty or
    // still being read.
    std::optional<QString> rememberedPinSoFar();
    // The shared value is still being read from the store.
    bool isLoading() const { return m_loading; }
    // The last call ran out of time without an answer.
    bool storeUnavailable() const { return m_unavailable; }

Q_SIGNALS:
    // The shared value changed; readers ask sharedRememberedPin(). The value itself is not
    // carried, so that no signal spy or tracer ever prints it.
    void sharedPinChanged();
    // isLoading() or storeUnavailable() changed.
    void storeStateChanged();

private:
    template <typename R, typename Start, typename Late>
    void ask(Start start, R refused, QObject* context, std::function<void(R)> answer, Late late);

    QString currentUserId() const;
    void setShared(const QString& pin);
    void setLoading(bool on);
    void setUnavailable(bool on);
    void forgetFor(const QString& userId, QObject* context, Answer answer);

    CredentialStore& m_store;
    UserIdSource m_userId;
    QString m_shared;
    std::optional<QString> m_lastPinUserId;
    // Counts the changes asked of the store; an answer to an older one is no longer wanted.
    quint64 m_generation = 0;
    int m_limitMs = kAnswerLimitMs;
    bool m_loading = false;
    bool m_unavailable = false;
};

// Keeps one form's PIN field and "Remember" flag in step with the shared remembered PIN while the
// binding lives. A PIN the user typed is never cleared by it, nor replaced by a remembered PIN
// that arrives after it was typed.
class PinFieldBinding : public QObject {
    Q_OBJECT
public:
    struct Field {
        std::function<QString()> text;
        std::function<void(const QString&)> setText;
        std::function<void(bool)> setRemember;
        // Told when the store stops or starts answering; optional.
        std::function<void(bool)> setStoreUnavailable = {};
    };
    PinFieldBinding(RememberedPin& pin, Field field, QObject* parent = nullptr);

private:
    void onSharedChanged();
    void onStoreStateChanged();
    RememberedPin& m_pin;
    Field m_field;
    QString m_bound;
    bool m_awaitingFirst = false;
};

} // namespace app::orders
