// The live instances of one engine type in the order they were made, for the module that walks them
// every frame (renderers, widgets). An instance joins in its constructor and leaves in its destructor
// by the place it was given, so leaving costs one step: it leaves a hole, and the next walk closes
// the holes. Creation order stays (draw-order ties follow it) and unloading a scene of thousands of
// instances stays linear.
#pragma once

#include <cstddef>
#include <vector>

namespace sky {

template <class T>
class InstanceList {
public:
    // Adds `item` last; returns its place.
    size_t add(T* item) {
        items_.push_back(item);
        return items_.size() - 1;
    }
    // The item at `place` leaves.
    void remove(size_t place) {
        items_[place] = nullptr;
        ++holes_;
    }
    // Every live item in creation order; `movedTo(item, place)` tells an item its new place when the
    // holes before it close.
    template <class MovedTo>
    const std::vector<T*>& all(MovedTo&& movedTo) {
        if (holes_) {
            size_t w = 0;
            for (T* p : items_)
                if (p) {
                    items_[w] = p;
                    movedTo(*p, w++);
                }
            items_.resize(w);
            holes_ = 0;
        }
        return items_;
    }

private:
    std::vector<T*> items_;
    size_t holes_ = 0;
};

}  // namespace sky
