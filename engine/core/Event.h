// Small multicast events. A handler is added with a key (usually the subscribing object and its
// member function) and removed by the same key. Raising is safe while handlers add or remove
// themselves or others: a handler removed mid-raise is not called afterwards, one added mid-raise
// waits for the next raise.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace sky {

struct EventKey {
    const void* owner = nullptr;
    std::array<unsigned char, 16> method{};
    bool operator==(const EventKey&) const = default;

    template <class C, class M>
    static EventKey of(const C* owner, M C::*member) {
        static_assert(sizeof(member) <= 16, "member pointer too large for an event key");
        EventKey k;
        k.owner = owner;
        std::memcpy(k.method.data(), &member, sizeof(member));
        return k;
    }
};

template <class... Args>
class Event {
public:
    // Adds a handler under `key`; adding the same key twice calls it twice, as multicast delegates do.
    void add(EventKey key, std::function<void(Args...)> fn) {
        handlers_.push_back({key, std::move(fn), true});
    }

    // obj->Handler(args...) on every raise. A scene object or component that is gone by then is
    // skipped, so a handler never reaches a destroyed subscriber.
    template <class C, class R, class... P>
    void add(C* obj, R (C::*member)(P...)) {
        if constexpr (std::is_base_of_v<Tracked, C>) {
            add(EventKey::of(obj, member), [ref = Ref<C>(obj), member](Args... a) {
                if (C* o = ref.get()) (o->*member)(a...);
            });
        } else {
            add(EventKey::of(obj, member), [obj, member](Args... a) { (obj->*member)(a...); });
        }
    }

    // Removes the last handler added under `key` (none is fine).
    void remove(EventKey key) {
        for (size_t i = handlers_.size(); i-- > 0;) {
            if (handlers_[i].live && handlers_[i].key == key) {
                handlers_[i].live = false;
                dirty_ = true;
                break;
            }
        }
        compact();
    }
    template <class C, class R, class... P>
    void remove(C* obj, R (C::*member)(P...)) {
        remove(EventKey::of(obj, member));
    }

    void raise(Args... args) {
        ++raising_;
        size_t n = handlers_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!handlers_[i].live) continue;
            auto fn = handlers_[i].fn;  // a handler may remove itself while it runs
            fn(args...);
        }
        --raising_;
        compact();
    }

    void clear() {
        for (auto& h : handlers_) h.live = false;
        dirty_ = true;
        compact();
    }
    size_t count() const {
        size_t c = 0;
        for (auto& h : handlers_) c += h.live;
        return c;
    }
    bool empty() const { return count() == 0; }

private:
    struct Handler {
        EventKey key;
        std::function<void(Args...)> fn;
        bool live;
    };
    void compact() {
        if (raising_ || !dirty_) return;
        std::erase_if(handlers_, [](const Handler& h) { return !h.live; });
        dirty_ = false;
    }
    std::vector<Handler> handlers_;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace sky
