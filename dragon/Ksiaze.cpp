/*
 * Turns the events of a ride into the prince's animations and sounds. WlaczLudka subscribes him to
 * the dragon's static JestDotyk event; its calls, like his ground contacts, are passed on to the
 * riderpose helpers with his animator. NaLinie or being disabled ends the subscription, and
 * listening_ keeps adding and removing in pairs.
 */
#include "dragon/Ksiaze.h"

#include "dragon/KulaOgon.h"
#include "dragon/Kulka.h"
#include "dragon/RiderPose.h"
#include "dragon/SetHair.h"
#include "engine/anim/Animator.h"
#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "engine/render/Shapes.h"
#include "services/AudioKontener.h"
#include "services/AudioManager.h"

namespace {

constexpr float kSparkleTime = 4;

}  // namespace

void Ksiaze::onStart() {
    showRandomHair(Wlosy, Kolory);
}

void Ksiaze::SetHead(int ktoreWlosy, int Kolor) {
    showHair(Wlosy, Kolory, ktoreWlosy, Kolor);
}

void Ksiaze::WlaczLudka() {
    // The leading :: is needed because the member KulaOgon hides the class of the same name inside
    // this class.
    if (!KulkaSkr)
        if (const ::KulaOgon* saddle = KulaOgon.get()) KulkaSkr = saddle->KulkaSkr;
    // Seating him again while he still listens must not subscribe him twice, or each touch would
    // reach him twice.
    if (!listening_) {
        Kulka::JestDotyk.add(this, &Ksiaze::Dotkniety);
        listening_ = true;
    }
    AudioManager* sound = AudioManager::instance.get();
    if (const AudioKontener* lists = AudioKontener::instance.get(); sound && lists)
        sound->Audio2StringArrayRand(lists->LudekLapie, sky::Random::range(0.89f, 1.23f), 1);
    if (sky::Animator* a = Anim.get()) a->crossFade("Wyskok", 0.1f, 0, 1);
}

void Ksiaze::Dotkniety(bool isDotyk) {
    riderpose::touched(Anim.get(), isDotyk);
}

void Ksiaze::onTriggerEnter(sky::Collider& other) {
    riderpose::groundEntered(Anim.get(), other);
}

void Ksiaze::onTriggerExit(sky::Collider& other) {
    riderpose::groundLeft(Anim.get(), KulkaSkr.get(), other);
}

void Ksiaze::NaLinie() {
    // On the rope he rides no more: the dragon's landings no longer shake him.
    stopListening();
    if (const sky::Template* sparkle = sky::Engine::current().loadTemplate("Prefab/StPart")) {
        if (sky::SpawnPool* pool = sky::PoolManager::get("P")) {
            sky::SceneObject* o = pool->spawn(*sparkle, transform().position());
            if (o) pool->despawn(o, kSparkleTime);
        }
    }
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio4S(DzwiekCheckpont, sky::Random::range(0.89f, 1.23f));
    if (sky::Animator* a = Anim.get()) {
        // Both flags may still be set from the ride, so they are cleared before the rope animation
        // starts.
        a->setBool("Nurkuj", false);
        a->setBool("Lata", false);
        a->play("naLinie", 0);
    }
}

void Ksiaze::onDisable() {
    // The event is static and outlives him, so he has to leave it here. Enabling him again does
    // not resubscribe him; WlaczLudka does.
    stopListening();
}

void Ksiaze::stopListening() {
    if (!listening_) return;
    Kulka::JestDotyk.remove(this, &Ksiaze::Dotkniety);
    listening_ = false;
}

SKY_COMPONENT(Ksiaze) {
    t.field("Wlosy", &Ksiaze::Wlosy)
        .field("Kolory", &Ksiaze::Kolory)
        .field("Anim", &Ksiaze::Anim)
        .field("DzwiekCheckpont", &Ksiaze::DzwiekCheckpont)
        .method("WlaczLudka", &Ksiaze::WlaczLudka)
        .method("NaLinie", &Ksiaze::NaLinie)
        .method("Dotkniety", &Ksiaze::Dotkniety);
}
