#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A multicast event. Listeners may subscribe or unsubscribe (themselves or others) while
// the event is being raised: a listener removed during a raise is not called afterwards,
// one added during a raise is first called by the next raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Subscribe(const void* owner, Handler handler) {
        auto entry = std::make_shared<Entry>();
        entry->owner = owner;
        const Token token = ++lastToken;
        entry->token = token;
        entry->handler = std::move(handler);
        entries_.push_back(std::move(entry));
        return token;
    }
    Token Subscribe(Handler handler) { return Subscribe(nullptr, std::move(handler)); }

    void Unsubscribe(Token token) {
        Remove([token](const Entry& e) { return e.token == token; });
    }
    void UnsubscribeOwner(const void* owner) {
        if (owner == nullptr) return;
        Remove([owner](const Entry& e) { return e.owner == owner; });
    }
    void Clear() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }

    // Raising with no listener does nothing.
    void Raise(Args... args) const {
        if (entries_.empty()) return;
        const auto snapshot = entries_;  // listeners may change the list while we walk it
        for (const auto& e : snapshot) {
            if (e->live) e->handler(args...);
        }
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    size_t listenerCount() const { return entries_.size(); }

private:
    struct Entry {
        const void* owner = nullptr;
        Token token = 0;
        Handler handler;
        bool live = true;
    };

    template <class Pred>
    void Remove(Pred pred) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (pred(**it)) {
                (*it)->live = false;
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    // Shared by every event of this signature, so a token stays unique even after the event
    // it came from was replaced (a reset of the state that holds it).
    static inline Token lastToken = 0;
};

}  // namespace engine
