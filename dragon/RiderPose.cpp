/*
 * Chooses a seated figure's animation without keeping state of its own: the animator's "Nurkuj"
 * flag remembers that the figure is ducked. Entering ground sets it, leaving ground clears it, and
 * while it is set a landing does not interrupt the ducking.
 */
#include "dragon/RiderPose.h"

#include "dragon/Kulka.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"

namespace riderpose {
namespace {

constexpr int kGroundLayer = 8;

}  // namespace

void touched(sky::Animator* anim, bool touching) {
    if (!touching && anim && !anim->getBool("Nurkuj")) anim->crossFade("Udezenie", 0.2f);
}

void groundEntered(sky::Animator* anim, const sky::Collider& other) {
    if (other.object().layer() != kGroundLayer || !anim) return;
    anim->setBool("Nurkuj", true);
    anim->crossFade("Nurek", 0.01f);
}

void groundLeft(sky::Animator* anim, const Kulka* dragon, const sky::Collider& other) {
    if (other.object().layer() != kGroundLayer || !anim || !anim->getBool("Nurkuj")) return;
    // While the dragon is still inside the ground the figure stays ducked.
    if (dragon && dragon->underGroundTemp) return;
    // A null dragon counts as being out of the ground.
    anim->setBool("Nurkuj", false);
    anim->crossFade("Wyskok", 0.2f);
}

}  // namespace riderpose
