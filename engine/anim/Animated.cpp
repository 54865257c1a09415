/*
 * Keeps the components that advance once a frame and calls each one's tick function after the
 * frame callbacks. The two free functions pass to the current module and do nothing when there is
 * none. Removal only empties an entry; compaction waits until no run is in progress, so a tick may
 * add or remove components.
 */
#include "engine/anim/Animated.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Module.h"

namespace sky {

namespace {
class AnimationModule final : public Module {
public:
    explicit AnimationModule(Engine&) { current_ = this; }
    ~AnimationModule() override {
        // A second module may already have replaced the pointer; only its own is cleared.
        if (current_ == this) current_ = nullptr;
    }
    static AnimationModule* current() { return current_; }

    void add(Component& c, detail::AnimateFn tick) {
        for (auto& e : entries_)
            if (e.component.get() == &c) {
                e.tick = tick;
                return;
            }
        entries_.push_back({&c, tick});
    }
    void remove(Component& c) {
        for (auto& e : entries_)
            if (e.component.get() == &c) e.component.reset();
        compact();
    }

    void onAfterFrame() override {
        ++running_;
        const size_t n = entries_.size();  // what is enabled meanwhile starts next frame
        // Indexed, not iterated: a tick that adds a component can reallocate entries_.
        for (size_t i = 0; i < n; ++i) {
            Component* c = entries_[i].component.get();
            if (c && c->isActiveAndEnabled()) entries_[i].tick(*c);
        }
        --running_;
        compact();
    }
    void onShutdown() override { entries_.clear(); }

private:
    void compact() {
        // Erasing mid-run would shift later entries down and the loop would skip one.
        if (running_) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.component; });
    }
    struct Entry {
        Ref<Component> component;
        detail::AnimateFn tick;
    };
    static inline AnimationModule* current_ = nullptr;
    std::vector<Entry> entries_;
    int running_ = 0;
};
SKY_MODULE(AnimationModule, 190);
}  // namespace

namespace detail {
void addAnimated(Component& c, AnimateFn tick) {
    if (auto* m = AnimationModule::current()) m->add(c, tick);
}
void removeAnimated(Component& c) {
    if (auto* m = AnimationModule::current()) m->remove(c);
}
}  // namespace detail

}  // namespace sky
