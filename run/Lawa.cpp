/*
 * Two separate movers. Lawa works on physics steps: once its routine has found a dragon, each step
 * places the ground point below the object, measures how near the dragon is, and eases the object
 * towards its chase point and the ball towards the ground point. Rzezba is one endless routine
 * that eases two heights between their ends, writes them to the markers and rebuilds the terrain
 * from the markers each frame.
 */
#include "run/Lawa.h"

#include <cmath>

#include "engine/core/Register.h"
#include "engine/fx/PathTerrain.h"
#include "engine/fx/Trail.h"
#include "engine/physics/Physics.h"
#include "run/Master.h"

// ---- the lava ball ----

void Lawa::onStart() {
    startRoutine(start());
}

// Looks for the dragon once a second, waiting before the first look too. A target set beforehand
// skips the loop; until there is one, onPhysicsStep does nothing.
sky::Routine Lawa::start() {
    trans = &transform();
    // The dragon of the run when the ball starts; a dragon swapped in later is not followed.
    while (!target) {
        co_await sky::Wait{1};
        if (const Master* master = Master::instance.get(); master && master->Player) target = master->Player;
    }
}

void Lawa::onPhysicsStep() {
    const sky::Transform* dragon = target.get();
    sky::Transform* self = trans.get();
    if (!dragon || !self) return;
    const float step = sky::Time::deltaTime();
    const sky::Vec3 at = self->position();

    // The ray reaches 1500 units down. On a miss the ground point goes 1000 below the object, so
    // the ball still has somewhere to head for. The point's own z is kept either way.
    if (sky::Transform* ground = KoniecRaycasta.get()) {
        const sky::RaycastHit hit = sky::Physics::raycast(at.xy(), {0, -1}, 1500, LayerTrasa);
        const float z = ground->position().z;
        ground->setPosition(hit ? sky::Vec3{hit.point.x, hit.point.y, z} : sky::Vec3{at.x, at.y - 1000, z});
    }

    sky::Transform* ball = KulaLawowa.get();
    const sky::Vec3 d = dragon->position();
    Odleglosc = ball ? (d - ball->position()).length() : (d - at).length();
    // g is taken off the chase rate of 0.5 a second. At distance 150 it is 0.4, leaving 0.1; at
    // 250 it is 0.2, leaving 0.3; past 9 seconds near it is 0.1, leaving 0.4. At distance 500 it
    // is 10 / 500 = 0.02, leaving 0.48.
    float g;
    if (Odleglosc < 300) {
        if (sky::Trail* trail = TrailLAwa.get()) trail->setEmitting(true);
        NaliczanieSlabosci += step;
        g = NaliczanieSlabosci > 9 ? 0.1f : Odleglosc < 200 ? 0.4f : 0.2f;
    } else {
        if (sky::Trail* trail = TrailLAwa.get()) trail->setEmitting(false);
        g = 10 / Odleglosc;
    }
    // Between 300 and 350 the counter neither grows nor resets, so hovering around the edge of the
    // near zone does not restart the 9 seconds.
    if (Odleglosc > 350) NaliczanieSlabosci = 0;

    const sky::Vec3 chased{d.x + 350, d.y + 1000, d.z};
    self->setPosition(sky::math::lerp(at, chased, sky::math::clamp01((0.5f - g) * step)));
    // The ball covers 4 * step of the gap, 8% in a step of 0.02 seconds. The ground point was cast
    // from where the object stood before this step's move.
    if (ball && KoniecRaycasta)
        ball->setPosition(
            sky::math::lerp(ball->position(), KoniecRaycasta->position(), sky::math::clamp01(4 * step)));
}

// ---- the rising and falling lava pool ----

void Rzezba::onStart() {
    // A movement ends when the rounded height equals its goal exactly. A goal of 10.5 can never
    // equal a rounded value, hence the warning; the first such height is the one named.
    const float heights[] = {GoraStart, GoraFinish, DolStart, DolFinish};
    for (float h : heights)
        if (h != std::nearbyint(h)) {
            sky::logWarning("Rzezba ", object().path(), ": height ", h,
                            " is not whole; the top never settles on it");
            break;
        }
    if (GoraStart == GoraFinish)
        sky::logWarning("Rzezba ", object().path(), ": the top starts and ends at ", GoraStart,
                        "; each movement takes one frame");
    startRoutine(move());
}

sky::Routine Rzezba::move() {
    co_await sky::Wait{OffsetStart};
    for (;;) {
        float top, bottom;
        // Each movement restarts from the exact end height, which removes the fraction left over
        // when the previous one stopped on a rounded value.
        if (Kierunek == 1) {
            GoraS = GoraStart;
            DolS = DolStart;
            top = GoraFinish;
            bottom = DolFinish;
        } else {
            GoraS = GoraFinish;
            DolS = DolFinish;
            top = GoraStart;
            bottom = DolStart;
        }
        // At least one frame each, so that equal heights never hold the frame in this loop.
        do {
            const float dt = sky::Time::deltaTime();
            GoraS = sky::math::smoothDamp(GoraS, top, Vel, Speed, dt);
            DolS = sky::math::smoothDamp(DolS, bottom, Vel2, Speed, dt);
            if (sky::Transform* g = Gora.get()) {
                const sky::Vec3 p = g->localPosition();
                g->setLocalPosition({p.x, GoraS, p.z});
            }
            if (sky::Transform* b = Dol.get()) {
                const sky::Vec3 p = b->localPosition();
                b->setLocalPosition({p.x, DolS, p.z});
            }
            // The markers are moved first and the terrain is rebuilt from them at the end of the
            // frame. Only then is the height tested; without Gora a movement lasts a single frame.
            co_await sky::EndOfFrame{};
            przebuduj();
        } while (!Gora || std::nearbyint(Gora->localPosition().y) != top);
        Kierunek = -Kierunek;
    }
}

// Moves only the y of the four points and keeps their x. A missing marker is replaced by the
// current height, and a shape with fewer than four points is left alone.
void Rzezba::przebuduj() {
    sky::PathTerrain* shape = TerenLawa.get();
    if (!shape || shape->pointCount() < 4) return;
    const float top = Gora ? Gora->localPosition().y : GoraS;
    const float bottom = Dol ? Dol->localPosition().y : DolS;
    for (int i : {1, 2}) shape->setPoint(i, {shape->point(i).x, top});
    for (int i : {0, 3}) shape->setPoint(i, {shape->point(i).x, bottom});
    shape->build(true);
}

SKY_COMPONENT(Lawa) {
    t.field("target", &Lawa::target)
        .field("KulaLawowa", &Lawa::KulaLawowa)
        .field("KoniecRaycasta", &Lawa::KoniecRaycasta)
        .field("LayerTrasa", &Lawa::LayerTrasa)
        .field("TrailLAwa", &Lawa::TrailLAwa);
}

// The current heights and smoothing velocities are not fields, since move() works them out as it
// runs.
SKY_COMPONENT(Rzezba) {
    t.field("TerenLawa", &Rzezba::TerenLawa)
        .field("Gora", &Rzezba::Gora)
        .field("Dol", &Rzezba::Dol)
        .field("GoraStart", &Rzezba::GoraStart)
        .field("GoraFinish", &Rzezba::GoraFinish)
        .field("DolStart", &Rzezba::DolStart)
        .field("DolFinish", &Rzezba::DolFinish)
        .field("Speed", &Rzezba::Speed)
        .field("OffsetStart", &Rzezba::OffsetStart)
        .field("Kierunek", &Rzezba::Kierunek);
}
