#include "dragon/KulaOgon.h"

#include "dragon/Ksiaze.h"
#include "dragon/Kulka.h"
#include "engine/core/Register.h"
#include "run/Master.h"

void KulaOgon::onStart() {
    trans = &transform();
    if (Cien) Cien->object().setActive(false);
    Rig = getComponent<sky::Rigidbody>();
}

void KulaOgon::onPhysicsStep() {
    if (const Master* master = Master::instance.get()) TimeDamp = master->SpeeDPlayer * offest;
    sky::Rigidbody* body = Rig.get();
    const sky::Transform* ahead = target.get();
    if (!body || !ahead) return;
    body->setPosition(sky::math::smoothDamp(body->position(), ahead->position().xy(), Vel, TimeDamp,
                                            sky::Time::deltaTime(), 5000));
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
