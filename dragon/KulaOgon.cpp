#include "dragon/KulaOgon.h"

#include <algorithm>

#include "dragon/Ksiaze.h"
#include "dragon/Kulka.h"
#include "engine/core/Register.h"
#include "engine/render/Shapes.h"
#include "run/Master.h"

void KulaOgon::onStart() {
    trans = &transform();
    if (Cien) Cien->object().setActive(false);
    Rig = getComponent<sky::Rigidbody>();
    // Trailing by most of its own length (and no more than a body segment's), a segment's drawing still
    // overlaps the one it follows.
    const sky::SpriteRenderer* look =
        SprajktKont ? SprajktKont->object().getComponent<sky::SpriteRenderer>() : nullptr;
    const float length = look ? look->drawSize().x : 0;
    leash = length > 0 ? std::min(0.7f * length, kLeash) : kLeash;
}

void KulaOgon::onPhysicsStep() {
    if (const Master* master = Master::instance.get()) TimeDamp = master->SpeeDPlayer * offest;
    sky::Rigidbody* body = Rig.get();
    const sky::Transform* ahead = target.get();
    if (!body || !ahead) return;
    const float dt = sky::Time::deltaTime();
    const sky::Vec2 to = ahead->position().xy();
    sky::Vec2 at = sky::math::smoothDamp(body->position(), to, Vel, TimeDamp, dt, 5000);
    // The smoothing trails further behind the faster the head goes: at a fast burst out of the ground
    // the segment would fall so far behind that the drawing tears open. It stays on a leash instead,
    // measured from where the followed body is after this step (the head moves on in it).
    sky::Vec2 leashFrom = to;
    if (const auto* aheadBody = ahead->object().getComponent<sky::Rigidbody>())
        leashFrom += aheadBody->velocity() * dt;
    body->setPosition(onLeash(at, leashFrom));
    // The segments behind may have stepped already this step: they are kept on theirs from here.
    const Kulka* dragon = KulkaSkr.get();
    if (!dragon) return;
    for (size_t i = static_cast<size_t>(id) + 1; i < dragon->WagonLista.size(); ++i) {
        KulaOgon* seg = dragon->WagonLista[i].get();
        const sky::Transform* segAhead = seg ? seg->target.get() : nullptr;
        if (!seg || !seg->Rig || !segAhead) break;
        seg->Rig->setPosition(seg->onLeash(seg->Rig->position(), segAhead->position().xy()));
    }
}

sky::Vec2 KulaOgon::onLeash(sky::Vec2 at, sky::Vec2 from) const {
    const sky::Vec2 behind = at - from;
    const float lag = behind.length();
    return lag > leash ? from + behind * (leash / lag) : at;
}

void KulaOgon::onFrame() {
    const sky::Transform* ahead = targetRot.get();
    if (!ahead) return;
    Angle = sky::math::smoothDampAngle(Angle, ahead->eulerAngles().z, Vel2, TimeDamp, sky::Time::deltaTime());
    if (sky::Rigidbody* body = Rig.get()) body->setRotation(Angle);
}

void KulaOgon::WyalKsiezunia(sky::SceneObject* rope) {
    Zajete = false;
    if (Ksiaze* prince = KsiazeWsiodle.get(); prince && rope) {
        sky::Transform& t = prince->transform();
        t.setParent(&rope->transform(), true);
        prince->NaLinie();
        const sky::Vec3 p = t.localPosition();
        t.setLocalPosition({0, p.y, p.z});
    }
    KsiazeWsiodle = nullptr;
}

SKY_COMPONENT(KulaOgon) {
    t.field("Ranny", &KulaOgon::Ranny)
        .field("TimeDamp", &KulaOgon::TimeDamp)
        .field("Cien", &KulaOgon::Cien)
        .field("Siodlo", &KulaOgon::Siodlo)
        .field("Zaczep", &KulaOgon::Zaczep)
        .field("Kontener", &KulaOgon::Kontener)
        .field("SiedzDlaKsiezni", &KulaOgon::SiedzDlaKsiezni)
        .field("SprajktKont", &KulaOgon::SprajktKont)
        .field("KontPancerz", &KulaOgon::KontPancerz)
        .field("offest", &KulaOgon::offest)
        .field("id", &KulaOgon::id)
        .field("Zajete", &KulaOgon::Zajete);
}
