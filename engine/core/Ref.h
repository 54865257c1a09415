// Handles that read as absent once their object is destroyed.
//
// Every scene object and component is `Tracked`: it owns a small life block that outlives it while any
// `Ref` still points at it. Destroying the object clears the block's pointer, so every `Ref` to it tests
// false and yields nullptr; nothing ever dangles. The engine is single-threaded, so counts are plain ints.
#pragma once

#include <cstdint>
#include <type_traits>

namespace sky {

class Tracked;

namespace detail {
struct LifeBlock {
    Tracked* ptr;
    uint32_t refs;
};
inline void retain(LifeBlock* b) {
    if (b) ++b->refs;
}
inline void release(LifeBlock* b) {
    if (b && --b->refs == 0) delete b;
}
}  // namespace detail

class Tracked {
public:
    Tracked() : life_(new detail::LifeBlock{this, 1}) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() {
        life_->ptr = nullptr;
        detail::release(life_);
    }
    detail::LifeBlock* lifeBlock() const { return life_; }

private:
    detail::LifeBlock* life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : block_(p ? static_cast<const Tracked*>(p)->lifeBlock() : nullptr) { detail::retain(block_); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}
    Ref(const Ref& o) : block_(o.block_) { detail::retain(block_); }
    Ref(Ref&& o) noexcept : block_(o.block_) { o.block_ = nullptr; }
    Ref& operator=(const Ref& o) {
        if (block_ != o.block_) {
            detail::retain(o.block_);
            detail::release(block_);
            block_ = o.block_;
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            detail::release(block_);
            block_ = o.block_;
            o.block_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(T* p) { return *this = Ref(p); }
    ~Ref() { detail::release(block_); }

    // The object, or nullptr once it has been destroyed (or when never set).
    T* get() const { return block_ && block_->ptr ? static_cast<T*>(block_->ptr) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    detail::LifeBlock* block_ = nullptr;
};

// Presence test that reads like the game's own checks: alive(ref) or alive(rawPointer).
template <class T>
bool alive(const Ref<T>& r) {
    return static_cast<bool>(r);
}

}  // namespace sky
