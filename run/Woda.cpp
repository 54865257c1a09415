/*
 * Makes bodies float in a pool of water and puts boats on it. Bodies that enter the trigger are
 * kept in ListaRig, and a routine pushes each of them once per physics step until it leaves, is
 * hidden or is destroyed. The boats are spawned a little after the start, remembered in Ludki and
 * handed back to the spawn pool when the water is disabled. Dragon layers are treated apart: they
 * get a plain lift instead of the spring and switch the camera's water flags, which woda_up also
 * does for its own trigger.
 */
#include "run/Woda.h"

#include <algorithm>

#include "enemies/Ludka.h"
#include "engine/core/Register.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"
#include "run/Camera_T.h"
#include "run/Master.h"
#include "services/AudioManager.h"

namespace {

// Both layers move the camera, but Plywanie lifts them differently: layer 12 with a force of 2500,
// layer 10 with 10.
bool isDragon(int layer) {
    return layer == 12 || layer == 10;
}

// The body of the collider's own object, unless it is kinematic.
sky::Rigidbody* floatingBody(const sky::Collider& c) {
    // Kinematic bodies are not moved by forces, so listing them would be of no use.
    sky::Rigidbody* body = c.object().getComponent<sky::Rigidbody>();
    return body && !body->isKinematic() ? body : nullptr;
}

void cameraInWater(bool in) {
    if (Camera_T* camera = Camera_T::instance.get()) {
        camera->wycentrujKAm = in;
        camera->Wwodzie = in;
    }
}

}  // namespace

void Woda::onStart() {
    startRoutine(start());
}

sky::Routine Woda::start() {
    // The list is emptied before the buoyancy loop starts, and that loop runs on its own, so
    // bodies already float while this routine is still waiting to place the boats.
    ListaRig.clear();
    startRoutine(buoyancy());
    co_await sky::NextFrame{};
    Plusk = sky::TemplateRef("Prefab/Plusk");
    WodaS = {"woda1", "woda2"};
    co_await sky::NextFrame{};
    co_await sky::NextFrame{};
    // After three frames and a tenth of a second the boats are placed, by the level the run
    // controller holds at that moment.
    co_await sky::Wait{0.1};
    SpamujLudki();
}

void Woda::SpamujLudki() {
    // The list starts afresh, so it holds the boats of the latest call only.
    Ludki.clear();
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    if (!pool) return;
    const Master* master = Master::instance.get();
    const int level = master ? master->TempLewelExp : 0;
    auto group = [&](const std::vector<sky::Ref<sky::Transform>>& points, const char* path) {
        const sky::TemplateRef boat(path);
        for (const sky::Ref<sky::Transform>& at : points) {
            if (!at) continue;
            sky::SceneObject* o = pool->spawn(boat, at->position(), at->rotation());
            if (!o) continue;
            // Marks the boat as belonging to this water. Pooled boats are used again, and
            // onDisable leaves alone one whose hull names another water by then.
            if (Ludka* hull = o->getComponent<Ludka>()) hull->WodaSkr = this;
            Ludki.push_back(&o->transform());
        }
    };
    // The level decides the boats: at level 3 the SamperArm points already get Ludka_Arm0, while
    // the SamperLucz points keep the plain Ludka_0 until level 5. Without a run controller the
    // level counts as 0.
    group(SamperArm, level > 2 ? "Prefab/Ludka_Arm0" : "Prefab/Ludka_0");
    if (!SpamerArmPirat_.empty()) group(SpamerArmPirat_, "Prefab/Ludka_ArmPir");
    group(SamperLucz, level > 4 ? "Prefab/Ludka_Lucz_0" : "Prefab/Ludka_0");
}

void Woda::splash(const sky::SceneObject& at) {
    // The sound does not depend on the splash template or the spawn pool, only on the two names
    // being set.
    if (AudioManager* audio = AudioManager::instance.get(); audio && WodaS.size() >= 2)
        audio->Audio1FromString(WodaS[sky::Random::split() ? 0 : 1], sky::Random::range(0.89f, 1.33f), 1);
    const sky::Transform* level = Poziom.get();
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    // Before the pool has loaded its splash there is nothing to throw.
    if (!level || !pool || !Plusk) return;
    const sky::Vec3 l = level->position();
    // The splash takes its x from the body and its height and depth from the water: with the level
    // at y = -40 and a body at x = 120 it appears at x = 120, y = -25.
    pool->spawn(Plusk, {at.transform().position().x, l.y + 15, l.z});
}

void Woda::onTriggerEnter(sky::Collider& other) {
    sky::Rigidbody* body = floatingBody(other);
    const int layer = other.object().layer();
    // Layers 1 and 31 and bodies of next to no mass neither float nor splash.
    if (!body || layer == 1 || layer == 31 || body->mass() <= 0.01f) return;
    splash(other.object());
    if (!isDragon(layer)) {
        ListaRig.push_back(body);
        return;
    }
    const bool listed = std::any_of(ListaRig.begin(), ListaRig.end(),
                                    [body](const sky::Ref<sky::Rigidbody>& r) { return r.get() == body; });
    // A dragon body is listed once even if several of its colliders enter; a second entry would
    // double its lift at every step.
    if (!listed) {
        ListaRig.push_back(body);
        cameraInWater(true);
    }
}

void Woda::onTriggerExit(sky::Collider& other) {
    sky::Rigidbody* body = floatingBody(other);
    if (!body) return;
    auto it = std::find_if(ListaRig.begin(), ListaRig.end(),
                           [body](const sky::Ref<sky::Rigidbody>& r) { return r.get() == body; });
    if (it != ListaRig.end()) ListaRig.erase(it);
    splash(other.object());
    if (isDragon(other.object().layer())) cameraInWater(false);
}

sky::Routine Woda::buoyancy() {
    for (;;) {
        // Waiting for the physics step keeps the forces in time with the simulation, whatever the
        // frame rate.
        co_await sky::NextPhysicsStep{};
        Plywanie();
    }
}

void Woda::Plywanie() {
    const float step = sky::Time::deltaTime();
    // Licz is the stiffness of the spring. It falls from 2 to about 1 at one per second and then
    // jumps back to 2, which makes floating bodies bob. It keeps running even when the rest of the
    // step is skipped.
    if (Licz > 1)
        Licz -= step;
    else
        Licz = 2;
    if (!Widziana && !hasBoatPoints()) return;
    const sky::Transform* level = Poziom.get();
    if (!level) return;
    const float L = level->position().y;
    // Work on a copy: a body that leaves or is destroyed meanwhile only drops out of the list.
    const std::vector<sky::Ref<sky::Rigidbody>> listed = ListaRig;
    auto drop = [this](const sky::Rigidbody* gone) {
        auto it = std::find_if(ListaRig.begin(), ListaRig.end(),
                               [gone](const sky::Ref<sky::Rigidbody>& r) { return !r || r.get() == gone; });
        if (it != ListaRig.end()) ListaRig.erase(it);
    };
    for (const sky::Ref<sky::Rigidbody>& ref : listed) {
        sky::Rigidbody* body = ref.get();
        if (!body) {
            drop(nullptr);
            continue;
        }
        const sky::SceneObject& o = body->object();
        // A hidden body is dropped here, since it would otherwise stay listed and be pushed again
        // once its object is reused elsewhere.
        if (!o.activeInHierarchy()) {
            drop(body);
            continue;
        }
        const float y = body->position().y;
        const int layer = o.layer();
        if (!isDragon(layer)) {
            const sky::Vec2 v = body->velocity();
            // The drag acts once per step: a sideways speed of 8 becomes 4 and then 2, while the
            // vertical speed keeps nine tenths each time.
            body->setVelocity({v.x * 0.5f, v.y * 0.9f});
            // The spring to the surface carries the body's weight as well: by the spring alone a
            // body would settle |g| / Licz (5 to 10 metres) under the surface, on any pool's bed.
            const float weight = -sky::Physics::gravity().y;
            // The weight term cancels gravity, so the spring alone is left: with Licz at 1.5, a
            // body 4 below the surface accelerates upwards at 6 times its gravity scale, whatever
            // its mass. Above the surface the spring term turns negative and pulls it down.
            body->addForce({0, (weight + Licz * (L - y)) * body->gravityScale() * body->mass()});
            float a = std::fmod(body->rotation(), 360.0f);
            // Brings the angle into 0 to 360, since fmod keeps the sign: -30 becomes 330.
            if (a < 0) a += 360;
            AngleRig = a;
            // The body turns back upright the shorter way, faster the further it leans: at 300 it
            // spins at +60, at 90 at -100. Within 10 degrees of upright the spin just dies away.
            if (a > 270 && a < 350)
                body->setAngularVelocity(360 - a);
            else if (a > 10 && a < 270)
                body->setAngularVelocity(-10 - a);
            else
                body->setAngularVelocity(sky::math::moveTowards(body->angularVelocity(), 0, 5 * step));
        } else if (layer == 12) {
            body->addForce({0, 2500});
        } else {
            body->addForce({0, 10});
        }
        // A body more than 200 above the surface is let go even if no exit was reported: with the
        // level at -40 that is anything above y = 160.
        if (y - L > 200) {
            drop(body);
            if (Camera_T* camera = Camera_T::instance.get()) {
                camera->wycentruj = false;
                camera->Wwodzie = false;
            }
        }
    }
}

void Woda::onDisable() {
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    if (!pool) return;
    // Only boats of this pool that are still out: one already back (or taken again by another pool)
    // is left alone.
    for (const sky::Ref<sky::Transform>& boat : Ludki) {
        sky::SceneObject* o = boat ? &boat->object() : nullptr;
        if (!o || !pool->isSpawned(o)) continue;
        const Ludka* hull = o->getComponent<Ludka>();
        if (hull && hull->WodaSkr.get() != this) continue;
        pool->despawn(o);
    }
}

// Only the layer counts here, so a dragon collider without a body, or with a kinematic one,
// switches the camera too.
void woda_up::onTriggerEnter(sky::Collider& other) {
    if (isDragon(other.object().layer())) cameraInWater(true);
}

void woda_up::onTriggerExit(sky::Collider& other) {
    if (isDragon(other.object().layer())) cameraInWater(false);
}

SKY_COMPONENT(Woda) {
    t.field("Poziom", &Woda::Poziom)
        .field("SamperArm", &Woda::SamperArm)
        .field("SamperLucz", &Woda::SamperLucz)
        .field("SpamerArmPirat_", &Woda::SpamerArmPirat_)
        .method("SpamujLudki", &Woda::SpamujLudki);
}

SKY_COMPONENT(woda_up) {}
