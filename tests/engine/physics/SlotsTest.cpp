// The physics world's owned records: a handle finds its record while it lives and nothing after,
// whatever later takes its slot, and never a record of another world.
#include <gtest/gtest.h>

#include "engine/physics/detail/Slots.h"

namespace physicstest {
namespace {

using sky::physics_detail::Handle;
using sky::physics_detail::Slots;

struct Rec {
    Handle handle;
    int value = 0;
};

TEST(SlotsTest, AHandleOfADroppedRecordFindsNothingEvenWhenItsSlotIsReused) {
    Slots<Rec> slots;
    Rec& first = slots.add();
    first.value = 1;
    const Handle old = first.handle;
    EXPECT_EQ(slots.get(old), &first);
    slots.remove(old);
    EXPECT_EQ(slots.get(old), nullptr);
    slots.remove(old);  // dropping twice is harmless
    Rec& next = slots.add();
    EXPECT_EQ(next.handle.slot, old.slot);
    EXPECT_EQ(slots.get(old), nullptr);
    EXPECT_EQ(slots.get(next.handle), &next);
    EXPECT_EQ(slots.get(Handle{}), nullptr);
    EXPECT_EQ(slots.get(Handle{99, next.handle.generation}), nullptr);
}

TEST(SlotsTest, AHandleNeverFindsARecordOfAnotherWorld) {
    Slots<Rec> a, b;
    const Handle inA = a.add().handle;
    Rec& inB = b.add();
    EXPECT_EQ(inA.slot, inB.handle.slot);
    EXPECT_EQ(b.get(inA), nullptr);
}

TEST(SlotsTest, TheLastRecordTakesTheDroppedOnesPlaceAndKeepsItsAddress) {
    Slots<Rec> slots;
    std::vector<Handle> hs;
    for (int i = 0; i < 4; ++i) {
        Rec& r = slots.add();
        r.value = i;
        hs.push_back(r.handle);
    }
    Rec* last = slots.get(hs[3]);
    slots.remove(hs[1]);
    std::vector<int> order;
    for (Rec* r : slots.live()) order.push_back(r->value);
    EXPECT_EQ(order, (std::vector<int>{0, 3, 2}));
    EXPECT_EQ(slots.get(hs[3]), last);
    slots.remove(hs[3]);  // now in the middle: the last one moves again
    order.clear();
    for (Rec* r : slots.live()) order.push_back(r->value);
    EXPECT_EQ(order, (std::vector<int>{0, 2}));
    EXPECT_EQ(slots.get(hs[2])->value, 2);
}

}  // namespace
}  // namespace physicstest
