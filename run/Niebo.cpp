/*
 * Works like a conveyor: each frame the marker KoniecChmur is projected into myCam's viewport, and
 * once its x falls below KiedySpamowac it steps right by DlugoscPrefaba and a piece is spawned
 * where it now stands. One frame adds at most one piece. onStart takes the camera and the marker's
 * local position, which onFrame and Reset depend on.
 */
#include "run/Niebo.h"

#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "engine/render/Camera.h"
#include "run/Camera_T.h"

void Niebo::onStart() {
    started_ = true;
    if (KoniecChmur) StartPoz = KoniecChmur->localPosition();
    if (const Camera_T* rig = Camera_T::instance.get()) myCam = rig->Kam;
}

// One flag serves the different faults, so after its first message a layer logs no other, even for
// a new cause.
void Niebo::tell(const char* what) {
    if (!told_) sky::logWarning("Niebo ", object().path(), ": ", what, "; the layer adds no piece");
    told_ = true;
}

void Niebo::onFrame() {
    sky::Transform* marker = KoniecChmur.get();
    const sky::Camera* cam = myCam.get();
    if (!marker || !cam) return;
    point = cam->worldToViewportPoint(marker->position());
    if (point.x >= KiedySpamowac) return;

    sky::SpawnPool* pool = sky::PoolManager::get(PoolName);
    if (!pool) return tell("no pool of its name");
    const sky::TemplateRef* chosen = &h1;
    if (OstatniPlan) {
        if (Prefaby.empty()) return tell("no pieces to take in turn");
        // Steps before taking: with 3 entries and idPref at 0 the turns go 1, 2, 0. A negative or
        // too large idPref restarts at 0.
        idPref = idPref + 1 < static_cast<int>(Prefaby.size()) && idPref >= 0 ? idPref + 1 : 0;
        chosen = &Prefaby[static_cast<size_t>(idPref)];
    }
    const sky::Template* piece = chosen->get();
    if (!piece) return tell("no piece template");

    const sky::Vec3 at = marker->position();
    const float height = cam->viewportToWorldPoint({0.5f, OffsetY, point.z}).y;
    // Moved after the checks above, so a layer without a pool or piece keeps its marker in place,
    // and before the spawn, which reads the new position.
    marker->setPosition({at.x + DlugoscPrefaba, height, at.z});
    const sky::Template* turn = h1.get();
    const sky::Quat rotation = sky::Quat::euler(turn ? turn->root().rotation : sky::Vec3{});
    if (sky::SceneObject* o = pool->spawn(*piece, marker->position(), rotation, &object()))
        Zespamowane.push_back(o);
    if (static_cast<int>(Zespamowane.size()) > std::max(MaxZespamowanych, 0)) {
        // With a limit of 4, the fifth spawn returns the first piece. The entry is erased even
        // when its object no longer exists.
        if (sky::SceneObject* oldest = Zespamowane.front().get()) pool->despawn(oldest);
        Zespamowane.erase(Zespamowane.begin());
    }
}

void Niebo::Reset() {
    Zespamowane.clear();
    // A layer not started yet has not taken its start position: the marker is still there.
    if (KoniecChmur && started_) KoniecChmur->setLocalPosition(StartPoz);
    // Empties the whole pool, not just the listed pieces, so layers with the same PoolName are
    // cleared together.
    if (sky::SpawnPool* pool = sky::PoolManager::get(PoolName)) pool->despawnAll();
}

SKY_COMPONENT(Niebo) {
    t.field("KoniecChmur", &Niebo::KoniecChmur)
        .field("h1", &Niebo::h1)
        .field("Prefaby", &Niebo::Prefaby)
        .field("idPref", &Niebo::idPref)
        .field("PoolName", &Niebo::PoolName)
        .field("OffsetY", &Niebo::OffsetY)
        .field("DlugoscPrefaba", &Niebo::DlugoscPrefaba)
        .field("MaxZespamowanych", &Niebo::MaxZespamowanych)
        .field("KiedySpamowac", &Niebo::KiedySpamowac)
        .field("OstatniPlan", &Niebo::OstatniPlan);
}
