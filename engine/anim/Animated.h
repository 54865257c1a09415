// The animation module's list of components that advance after the per-frame callbacks (frame step 4,
// before tweens): animators, old-style animations and sprite animators add themselves when enabled.
#pragma once

namespace sky {

class Component;

namespace detail {
using AnimateFn = void (*)(Component&);
// `tick` runs once a frame for `c` while it is listed; adding twice lists it once.
void addAnimated(Component& c, AnimateFn tick);
void removeAnimated(Component& c);
}  // namespace detail

}  // namespace sky
