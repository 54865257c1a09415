#include "dragon/Zbieracz.h"

#include <algorithm>

#include "dragon/Kulka.h"
#include "engine/core/Register.h"
#include "services/AudioManager.h"

namespace {

constexpr float kLunge = 80;          // impulse towards a sheep ahead
constexpr float kBirdBehind = 10;     // a bird this far behind the dragon still pulls it
constexpr float kPullStart = 50;      // the pull's distance before its first step
constexpr float kPullRange = 100;     // the pull lets go of a bird this far away
constexpr float kPullPerSecond = 10;  // the fraction of the way moved each step, per second

// The registered dragon while it lives.
Kulka* liveDragon() {
    Kulka* dragon = Kulka::instance.get();
    return dragon && !dragon->destroying() && !dragon->Zabity ? dragon : nullptr;
}

void growl() {
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio3FromString("MonstArgh2", sky::Random::range(0.89f, 1.22f), 1);
}

}  // namespace

void Zbieracz::onStart() {
    place_ = transform().localPosition();
}

// The physics step writes a body's pose over its transform, so a body on a moving parent stays
// behind unless it is put back.
void Zbieracz::onPhysicsStep() {
    transform().setLocalPosition(place_);
}

void Zbieracz::onTriggerEnter(sky::Collider& other) {
    Kulka* dragon = liveDragon();
    if (!dragon) return;
    const int layer = other.object().layer();
    const sky::Vec3 prey = other.transform().position();
    const sky::Vec3 head = dragon->transform().position();
    if (layer == Kulka::kSheepLayer) {
        if (head.x > prey.x) return;  // behind the dragon
        growl();
        dragon->setwAtaku(true);
        const sky::Vec2 d = (head.xy() - prey.xy()).normalized();
        if (sky::Rigidbody* body = dragon->Rig.get()) body->addForce(d * -kLunge, sky::ForceMode::Impulse);
        Target = &other.transform();
    } else if (layer == Kulka::kBirdLayer) {
        if (Przyciganie || prey.x < head.x - kBirdBehind) return;
        growl();
        dragon->setwAtaku(true);
        if (const sky::Rigidbody* body = dragon->Rig.get()) myOldVel = body->velocity();
        Ptak = &other.transform();
        startRoutine(Pzyciagaj());
    }
}

sky::Routine Zbieracz::Pzyciagaj() {
    Przyciganie = true;
    growl();
    float d = kPullStart;
    while (Przyciganie && Ptak && Ptak->object().activeInHierarchy() && d < kPullRange) {
        co_await sky::NextPhysicsStep{};
        Kulka* dragon = liveDragon();
        if (!dragon || !Ptak) break;
        sky::Transform& t = dragon->transform();
        const sky::Vec3 from = t.position(), to{Ptak->position().x, Ptak->position().y, from.z};
        d = sky::Vec3::distance(from, to);
        const float k = std::min(1.0f, kPullPerSecond * sky::Time::fixedDeltaTime());
        t.setPosition(from + (to - from) * k);
    }
    Przyciganie = false;
    Ptak = nullptr;
}

void Zbieracz::onTriggerExit(sky::Collider& other) {
    if (other.object().layer() != Kulka::kSheepLayer) return;
    Kulka* dragon = liveDragon();
    if (!dragon) return;
    dragon->setwAtaku(false);
    if (Target.get() == &other.transform())
        if (sky::Rigidbody* body = dragon->Rig.get()) body->setVelocity(body->velocity() * 0.9f);
}

SKY_COMPONENT(Zbieracz) {
    t.field("Przyciganie", &Zbieracz::Przyciganie);
}
