/*
 * Passes the dragon's touches and the figure's own trigger contacts on to the shared riderpose
 * functions, together with its animator. Contacts need no preparation, but touches arrive only
 * between WlaczLudka, which subscribes, and onDisable, which unsubscribes.
 */
#include "dragon/Siodelko.h"

#include "dragon/KulaOgon.h"
#include "dragon/Kulka.h"
#include "dragon/RiderPose.h"
#include "engine/anim/Animator.h"
#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "services/AudioKontener.h"
#include "services/AudioManager.h"

void Siodelko::WlaczLudka() {
    // The leading :: names the class, since the member KulaOgon hides it inside this scope.
    if (!KulkaSkr)
        if (const ::KulaOgon* saddle = KulaOgon.get()) KulkaSkr = saddle->KulkaSkr;
    // Calling this again cheers again but does not add the handler twice, which would answer one
    // landing two times.
    if (!listening_) {
        Kulka::JestDotyk.add(this, &Siodelko::Dotkniety);
        listening_ = true;
    }
    sky::log("WlaczaLudka");
    AudioManager* sound = AudioManager::instance.get();
    if (const AudioKontener* lists = AudioKontener::instance.get(); sound && lists)
        sound->Audio2StringArrayRand(lists->LudekLapie, sky::Random::range(0.89f, 1.23f), 1);
    if (sky::Animator* a = Anim.get()) a->crossFade("Wyskok", 0.1f);
}

void Siodelko::Dotkniety(bool isDotyk) {
    riderpose::touched(Anim.get(), isDotyk);
}

void Siodelko::onTriggerEnter(sky::Collider& other) {
    riderpose::groundEntered(Anim.get(), other);
}

void Siodelko::onTriggerExit(sky::Collider& other) {
    riderpose::groundLeft(Anim.get(), KulkaSkr.get(), other);
}

// The event belongs to the Kulka class and not to one dragon, so the handler has to be taken off
// here. Clearing the flag lets a later WlaczLudka subscribe anew.
void Siodelko::onDisable() {
    if (!listening_) return;
    Kulka::JestDotyk.remove(this, &Siodelko::Dotkniety);
    listening_ = false;
}

SKY_COMPONENT(Siodelko) {
    t.field("Ludek", &Siodelko::Ludek)
        .field("Anim", &Siodelko::Anim)
        .field("KulaOgon", &Siodelko::KulaOgon)
        .field("KulkaSkr", &Siodelko::KulkaSkr)
        .method("WlaczLudka", &Siodelko::WlaczLudka)
        .method("Dotkniety", &Siodelko::Dotkniety);
}
