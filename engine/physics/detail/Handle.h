// Inside engine/physics only: how a Rigidbody, collider or hinge names its record in the physics
// world. A handle is a slot and the generation the record was given there; it finds nothing once the
// record is dropped, once its slot holds another record, and in any other world.
#pragma once

#include <cstdint>

namespace sky::physics_detail {

struct Handle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: no record
    explicit operator bool() const { return generation != 0; }
};

}  // namespace sky::physics_detail
