// How a seated figure answers the dragon and the ground, the same for a rescued prince and for a
// saddle's own figure: it braces when the dragon lands, ducks in the ground and comes up again
// once the dragon is out of it.
#pragma once

class Kulka;
namespace sky {
class Animator;
class Collider;
}  // namespace sky

namespace riderpose {

// The dragon's touch of the ground changed; `touching` false is a landing's end.
void touched(sky::Animator* anim, bool touching);
// A trigger contact of the figure began or ended; only the ground counts.
void groundEntered(sky::Animator* anim, const sky::Collider& other);
void groundLeft(sky::Animator* anim, const Kulka* dragon, const sky::Collider& other);

}  // namespace riderpose
