/*
 * Runs three hazards, Kolce, Mina and Meteor, from their physics callbacks. The first two cost
 * life through hazardLifeLoss when the dragon touches them, then break or explode; the meteor
 * keeps a set speed until it lands and deals no damage itself. All of them spawn their effects
 * from pool "P" through spawnP and can be enabled again after use, so the guards against a second
 * contact rest on the object's active state or, for the meteor, on Stop.
 */
#include "run/Hazards.h"

#include <cmath>

#include "dragon/Kulka.h"
#include "engine/core/Register.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "publisher/SystemManager.h"
#include "run/Camera_T.h"
#include "run/Master.h"
#include "services/AudioKontener.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"
#include "services/PlayerManager.h"

namespace {

bool isDragon(int layer) {
    return layer == 10 || layer == 12;
}

constexpr int kBodySegments = 11;
constexpr int kBlast = 22;
constexpr int kFire = 24;

sky::SpawnPool* poolP() {
    return sky::PoolManager::get("P");
}

// Returns null without a pool or a template, so a caller that uses the result has to check it.
sky::SceneObject* spawnP(const sky::TemplateRef& t, sky::Vec3 at) {
    sky::SpawnPool* pool = poolP();
    if (!pool || !t) return nullptr;
    return pool->spawn(t, at);
}

// Without the pool the object is at least switched off, which is what the contact guards look at.
void returnToPool(sky::SceneObject& o) {
    if (sky::SpawnPool* pool = poolP())
        pool->despawn(&o);
    else
        o.setActive(false);
}

void roar() {
    const AudioKontener* names = AudioKontener::instance.get();
    AudioManager* sound = AudioManager::instance.get();
    if (names && sound && !names->RykSmoka.empty()) sound->Audio1FromString(names->RykSmoka[0], 1, 1);
}

void shake(float time, float force) {
    if (Camera_T* camera = Camera_T::instance.get()) camera->Shake(time, force);
}

}  // namespace

void hazardLifeLoss(float moc) {
    PlayerManager* run = PlayerManager::instance.get();
    if (!run) return;
    run->setLife(run->getLife() - moc);
    // Life is read back, not computed, so the offer depends on what the setter stored. With a
    // StartLife of 6, a remaining life of 3 or 1 makes the offer, while 2 or 0 does not.
    const float life = run->getLife();
    // At most one offer per touch, even where half the starting life is also the last life.
    const bool half = std::fabs(life - 0.5f * run->StartLife) <= 0.01f;
    if (SystemManager* panels = SystemManager::_Instance.get(); panels && (half || (life > 0 && life <= 1)))
        panels->ShowHealthPackage();
}

// ---- spikes ----

void Kolce::onTriggerEnter(sky::Collider& other) {
    if (!object().activeInHierarchy()) return;  // a second contact in the same step
    sky::SceneObject& x = other.object();
    if (isDragon(x.layer())) {
        hazardLifeLoss(Moc);
        shake(0.8f, 7.5f);
        if (Kulka* dragon = Kulka::instance.get()) {
            const sky::Transform* at = dragon->trans.get();
            // The impulse pushes the dragon away from the spikes: up if it is above them, down if
            // it is level or below.
            const float y = at ? at->position().y : dragon->transform().position().y;
            if (sky::Rigidbody* body = dragon->Rig.get())
                body->addForce({0, y > transform().position().y ? 300.0f : -300.0f}, sky::ForceMode::Impulse);
        }
        Rozwal();
    } else if (x.layer() == kBlast && !x.compareTag("F") && !x.compareTag("G")) {
        Rozwal();
    }
}

void Kolce::Rozwal() {
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio1FromString("derbis2", sky::Random::range(0.78f, 1.22f), 1);
    // Set before the spawn, so that splinters reading these shared values as they appear get the
    // ones for wood.
    if (Master* master = Master::instance.get()) {
        master->PartKol = master->Brazowy;
        master->PartSize = 15;
    }
    if (const ObiektyManager* registry = ObiektyManager::instance.get())
        spawnP(registry->PartDrewno_, transform().position());
    // The spikes are switched off, not returned to the pool. This also makes the check in
    // onTriggerEnter drop further contacts.
    object().setActive(false);
}

// ---- mines ----

void Mina::onStart() {
    // A template that is already assigned wins. If none is found, spawnP skips the empty reference
    // and the mine still does damage, sounds and shakes the camera.
    if (!Explo) {
        if (const sky::Template* t = sky::Engine::current().loadTemplate("Prefab/Expl"))
            Explo = sky::TemplateRef(t);
        else
            sky::logWarning("Mina ", object().name(), ": no template \"Prefab/Expl\"; it goes off unseen");
    }
}

void Mina::onTriggerEnter(sky::Collider& other) {
    if (!object().activeInHierarchy()) return;
    const int layer = other.object().layer();
    // Just this layer costs life; fire and blasts set the mine off without harm. The roar is
    // played here, so goOff gets false and does not repeat it.
    if (layer == kBodySegments) {
        hazardLifeLoss(Moc);
        roar();
        goOff(false);
    } else if (layer == kFire || layer == kBlast) {
        goOff(false);
    }
}

void Mina::onCollisionEnter(const sky::Collision& hit) {
    // Only a mine with KulaArm set explodes on solid contact, and then just against layers 8 and
    // 17.
    if (!KulaArm || !hit.object || !object().activeInHierarchy()) return;
    const int layer = hit.object->layer();
    if (layer == 8 || layer == 17) goOff(true);
}

void Mina::goOff(bool landed) {
    // Read before the mine goes back, because from then on its transform is the pool's to reuse.
    const sky::Vec3 at = transform().position();
    returnToPool(object());
    spawnP(Explo, at);
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio3FromString("Exp3", sky::Random::range(0.97f, 1.14f), 1);
    if (landed) roar();
    shake(0.5f, 5.5f);
}

// ---- meteors ----

void Meteor::onStart() {
    Rig = getComponent<sky::Rigidbody>();
}

// Undoes everything land() switched off, so a pooled meteor can fly again. The body is looked up
// here as well, so this does not depend on onStart having run.
void Meteor::onEnable() {
    Rig = getComponent<sky::Rigidbody>();
    if (sky::Rigidbody* body = Rig.get()) {
        body->setBodyType(sky::BodyType::Dynamic);
        body->setVelocity({0, 0});
    }
    if (sky::ParticleSystem* trail = PArtikle.get()) trail->emissionEnabled = true;
    if (sky::Collider* collider = getComponent<sky::Collider>()) collider->setEnabled(true);
    if (sky::SceneObject* look = Sprajt.get()) look->setActive(true);
    Stop = false;
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio1FromString("Rocket", sky::Random::range(0.99f, 1.12f), 1);
}

void Meteor::onPhysicsStep() {
    if (Stop) return;
    // Written again at each step, so gravity or a knock cannot change the course for longer than
    // one step.
    if (sky::Rigidbody* body = Rig.get()) body->setVelocity({SpeedX, SpeedY});
}

void Meteor::onTriggerEnter(sky::Collider& other) {
    const int layer = other.object().layer();
    // Stop allows one landing per enable, even if several ground colliders are touched at once.
    if (Stop || (layer != 8 && layer != 16)) return;
    land();
}

// Ends the flight but leaves the object active; it moves again only after a new enable. Values in
// Master are written before the spawn they belong to: BTime and BSkala before the bomb, SizePlamka
// before the mark.
void Meteor::land() {
    const sky::Vec3 at = transform().position();
    if (sky::ParticleSystem* trail = PArtikle.get()) trail->emissionEnabled = false;
    Master* master = Master::instance.get();
    ObiektyManager* registry = ObiektyManager::instance.get();
    if (master) {
        master->BTime = 0.5f;
        master->BSkala = 250;
    }
    if (registry) {
        spawnP(registry->BombaNuke(), at);
        spawnP(registry->PartiklePExplo2, at);
    }
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio4FromString("explo2", sky::Random::range(0.79f, 1.22f), 1);
    if (master) master->SizePlamka = static_cast<float>(sky::Random::range(20, 50));
    if (registry) {
        if (sky::SceneObject* mark = spawnP(registry->Plamka, {at.x, at.y, -20})) {
            // Only the z angle is drawn at random, so that marks differ; x and y keep the values
            // they spawned with.
            const sky::Vec3 e = mark->transform().eulerAngles();
            mark->transform().setEulerAngles({e.x, e.y, static_cast<float>(sky::Random::range(0, 360))});
        }
    }
    if (sky::Collider* collider = getComponent<sky::Collider>()) collider->setEnabled(false);
    if (sky::SceneObject* look = Sprajt.get()) look->setActive(false);
    // From here onPhysicsStep no longer sets the speed, which would otherwise undo the stop below.
    Stop = true;
    if (sky::Rigidbody* body = Rig.get()) {
        body->setVelocity({0, 0});
        body->setBodyType(sky::BodyType::Kinematic);
        body->setAngularVelocity(0);
    }
}

SKY_COMPONENT(Kolce) {
    t.field("Moc", &Kolce::Moc);
}

SKY_COMPONENT(Mina) {
    t.field("Explo", &Mina::Explo).field("Moc", &Mina::Moc).field("KulaArm", &Mina::KulaArm);
}

// Rig and Stop are listed too, but onEnable overwrites both, so values loaded before it do not
// last.
SKY_COMPONENT(Meteor) {
    t.field("SpeedY", &Meteor::SpeedY)
        .field("SpeedX", &Meteor::SpeedX)
        .field("Rig", &Meteor::Rig)
        .field("PArtikle", &Meteor::PArtikle)
        .field("Sprajt", &Meteor::Sprajt)
        .field("Stop", &Meteor::Stop);
}

SKY_COMPONENT(FrozeTriger) {}
