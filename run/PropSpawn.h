// What the breakable props share: spawning from the world pool "P", the thrown piece's speed, the
// effects' colour presets and the dragon's body.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"

namespace props {

inline const sky::Color kGrey{0.5f, 0.5f, 0.5f, 1};
inline const sky::Color kWhite{1, 1, 1, 1};

// Spawns `t` unrotated from pool "P"; nullptr (logged) when the pool or the template is missing.
sky::SceneObject* spawnP(const sky::Template* t, sky::Vec3 at, const char* who);
sky::SceneObject* spawnP(const sky::TemplateRef& t, sky::Vec3 at, const char* who);
// Returns `o` to pool "P" (only deactivates it when no pool exists).
void despawnP(sky::SceneObject& o);
void despawnP(sky::SceneObject& o, float delay);

// A thrown piece's speed factor: 2.5 below an old velocity of 300, else 1.8.
inline float throwFactor(float oldVel) {
    return oldVel < 300 ? 2.5f : 1.8f;
}
float oldVel();

// The live dragon's body, or nullptr.
sky::Rigidbody* dragonBody();
// The live dragon's velocity; zero when there is none.
sky::Vec2 dragonVelocity();

void setVelocity(sky::SceneObject* o, sky::Vec2 v, float spin);
float pitch(float lo = 0.89f, float hi = 1.22f);

}  // namespace props
