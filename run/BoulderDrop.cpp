/*
 * Compares the dragon's x with its own each frame and spawns at most once. Placed at 5000 with
 * Reach 1100, it fires on the first frame the dragon is at 3900 or beyond.
 */
#include "run/BoulderDrop.h"

#include "dragon/Kulka.h"
#include "engine/core/Register.h"
#include "run/PropSpawn.h"

void BoulderDrop::onFrame() {
    if (dropped_) return;
    const Kulka* dragon = Kulka::instance.get();
    if (!dragon) return;
    const sky::Vec3 here = transform().position();
    if (dragon->transform().position().x < here.x - Reach) return;
    // Set even when Boulder is missing, so the warning comes once and not every frame.
    dropped_ = true;
    if (!Boulder) sky::logWarning("BoulderDrop ", object().path(), ": no boulder to let go");
    props::spawnP(Boulder, here, "BoulderDrop");
}

SKY_COMPONENT(BoulderDrop) {
    t.field("Boulder", &BoulderDrop::Boulder).field("Reach", &BoulderDrop::Reach);
}
