// Inside engine/physics only: the physics world's records of one kind, owned in slots with generation
// numbers so that a handle to a dropped record finds nothing instead of freed memory.
//
// A record keeps its address while it lives (other records and Box2D's user data point at it). The
// live records are also listed in a fixed order, which the world walks: a record is appended when it
// is made, and the last one takes the place of one that is dropped. Generations come from one counter
// for the whole program, so a handle never matches a record of another world either.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/detail/Handle.h"

namespace sky::physics_detail {

uint32_t nextGeneration();

// Rec has a `Handle handle` member, set here.
template <class Rec>
class Slots {
public:
    // Makes a record; its `handle` names it.
    Rec& add() {
        uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[slot];
        s.rec = std::make_unique<Rec>();
        s.generation = nextGeneration();
        s.listed = static_cast<uint32_t>(live_.size());
        s.rec->handle = {slot, s.generation};
        live_.push_back(s.rec.get());
        return *s.rec;
    }

    // The record a handle names, or nullptr.
    Rec* get(Handle h) const {
        if (!h || h.slot >= slots_.size() || slots_[h.slot].generation != h.generation) return nullptr;
        return slots_[h.slot].rec.get();
    }

    // Drops the record a handle names; nothing when it is already gone.
    void remove(Handle h) {
        if (!get(h)) return;
        Slot& s = slots_[h.slot];
        const uint32_t i = s.listed;
        live_[i] = live_.back();
        slots_[live_[i]->handle.slot].listed = i;
        live_.pop_back();
        s.generation = 0;
        s.rec.reset();
        free_.push_back(h.slot);
    }

    // The live records in the order described above.
    const std::vector<Rec*>& live() const { return live_; }
    size_t size() const { return live_.size(); }

private:
    struct Slot {
        std::unique_ptr<Rec> rec;
        uint32_t generation = 0;
        uint32_t listed = 0;  // the record's place in live_
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<Rec*> live_;
};

}  // namespace sky::physics_detail
