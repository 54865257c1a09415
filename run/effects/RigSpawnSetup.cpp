/*
 * PierwszyRaz picks the branch: the first enable records the local poses, later ones write them
 * back. The three vectors are matched by index, so ElemntyRig must keep its order after recording.
 */
#include "run/effects/RigSpawnSetup.h"

#include <algorithm>

#include "engine/core/Register.h"

void RigSpawnSetup::onEnable() {
    if (PierwszyRaz) {
        Resetuj();
        return;
    }
    PierwszyRaz = true;
    // A missing body still gets a slot, which keeps the indices aligned: with body 1 of 3 missing,
    // body 2 still uses slot 2.
    StartPoz.assign(ElemntyRig.size(), {});
    StartRot.assign(ElemntyRig.size(), {});
    for (std::size_t i = 0; i < ElemntyRig.size(); ++i) {
        const sky::Rigidbody* body = ElemntyRig[i].get();
        if (!body) continue;
        StartPoz[i] = body->transform().localPosition();
        StartRot[i] = body->transform().localEulerAngles();
    }
}

void RigSpawnSetup::Resetuj() {
    if (!PierwszyRaz) {
        sky::logWarning("RigSpawnSetup: ", object().path(), " has no recorded pose to go back to yet");
        return;
    }
    // The shortest list sets the bound, so a body appended after recording has no pose and is
    // skipped.
    const std::size_t n = std::min({ElemntyRig.size(), StartPoz.size(), StartRot.size()});
    for (std::size_t i = 0; i < n; ++i) {
        sky::Rigidbody* body = ElemntyRig[i].get();
        if (!body) continue;
        body->transform().setLocalPosition(StartPoz[i]);
        body->transform().setLocalEulerAngles(StartRot[i]);
        // Without this a body would carry its old motion into the restored pose.
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
    }
}

SKY_COMPONENT(RigSpawnSetup) {
    t.field("ElemntyRig", &RigSpawnSetup::ElemntyRig).method("Resetuj", &RigSpawnSetup::Resetuj);
}
