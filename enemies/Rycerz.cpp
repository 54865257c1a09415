/*
 * Runs a mounted thrower from a loop that ticks every 0.2 seconds: the loop copies the horse's
 * movement into the animator and starts an attack routine when the dragon is in reach, with wAtaku
 * keeping attacks from overlapping. Hits and freezes arrive as events from the hit points,
 * subscribed in onEnable and dropped in onDisable. A death spawns loose parts and, for a chariot,
 * new soldiers that are entered in Master's enemy list. Where a reference is missing, the step
 * that needs it is skipped.
 */
#include "enemies/Rycerz.h"

#include <set>
#include <string>

#include "dragon/Kulka.h"
#include "enemies/Car_.h"
#include "enemies/Kon.h"
#include "enemies/Wrog.h"
#include "engine/anim/Animator.h"
#include "engine/core/Register.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"
#include "run/Master.h"
#include "services/AudioKontener.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"

namespace {

constexpr float kReachFrom = 200;  // the dragon this far behind the horse is in reach ...
constexpr float kReachTo = 400;    // ... up to this far, both ends excluded

sky::SpawnPool* poolP() {
    return sky::PoolManager::get("P");
}

// A whole number from a to b, both included.
float whole(int a, int b) {
    return static_cast<float>(sky::Random::range(a, b + 1));
}

// A dragon that is already being destroyed counts as none, so callers need only a null check.
Kulka* liveDragon() {
    Kulka* k = Kulka::instance.get();
    return k && !k->destroying() ? k : nullptr;
}

// The key is the object's name plus the message, so instances that share a name log a given
// message once between them.
void logOnce(const sky::SceneObject& o, const char* what) {
    static std::set<std::string> reported;
    if (reported.insert(o.name() + what).second) sky::logWarning("Rycerz ", o.path(), ": ", what);
}

// Takes null, so the result of a spawn can be passed straight in.
void throwOut(sky::SceneObject* o, sky::Vec2 velocity, float spin) {
    if (!o) return;
    if (sky::Rigidbody* body = o->getComponent<sky::Rigidbody>()) {
        body->setVelocity(velocity);
        body->setAngularVelocity(spin);
    }
}

}  // namespace

// Reach, throw direction and effects are all measured from the horse; without one the knight's own
// position stands in.
sky::Vec3 Rycerz::horsePosition() const {
    const Kon* horse = KonSkr.get();
    return horse ? horse->transform().position() : transform().position();
}

void Rycerz::onEnable() {
    if (sky::SceneObject* ice = SprajkLud.get()) ice->setActive(false);
    // An attack cut short in an earlier life may have left this set, and Petla would then start no
    // new one.
    wAtaku = false;
    if (!Anim && Anims.empty()) logOnce(object(), "neither Anim nor Anims: it throws nothing");
    if (Car_* c = CarSkr.get()) {
        c->KillEvent.add(this, &Rycerz::Killed);
        c->Frozen.add(this, &Rycerz::Frozen);
    } else {
        logOnce(object(), "no hit points (CarSkr) to listen to");
    }
    startRoutine(Petla());
}

// Mirrors onEnable, so the next enable does not subscribe the same handlers a second time.
void Rycerz::onDisable() {
    if (Car_* c = CarSkr.get()) {
        c->KillEvent.remove(this, &Rycerz::Killed);
        c->Frozen.remove(this, &Rycerz::Frozen);
    }
}

sky::Routine Rycerz::Petla() {
    while (true) {
        co_await sky::Wait{0.2};
        const Kon* horse = KonSkr.get();
        const float speed = horse ? horse->SpeedT : 0;
        // The animator is told only when the state flips, not on every tick.
        if (speed > 0 && !Run) {
            Run = true;
            if (sky::Animator* a = Anim.get()) a->setBool("Run", true);
        } else if (speed == 0 && Run) {
            Run = false;
            if (sky::Animator* a = Anim.get()) a->setBool("Run", false);
        }
        const Kulka* dragon = liveDragon();
        if (!dragon || wAtaku) continue;
        // Positive while the dragon is to the left. With the horse at 900, a dragon at 650 gives
        // 250 and starts an attack; one at 700 gives exactly 200 and does not.
        const float ahead = horsePosition().x - dragon->transform().position().x;
        if (ahead > kReachFrom && ahead < kReachTo) startRoutine(Atak());
    }
}

sky::Routine Rycerz::Atak() {
    // Set ahead of the first wait, so the next tick of Petla already sees the attack and starts no
    // second one.
    wAtaku = true;
    if (sky::Random::chance(30, 70)) shout(Ryc_AtakLong);
    if (sky::Animator* a = Anim.get()) {
        // The clip's throwing moment calls SpamPocisk.
        a->play("Atak");
        co_await sky::Wait{2};
        wAtaku = false;
        co_return;
    }
    // A copy: a rider's throw may not change the list we walk.
    const std::vector<sky::Ref<sky::Animator>> riders = Anims;
    for (const sky::Ref<sky::Animator>& rider : riders) {
        if (sky::Animator* a = rider.get()) {
            a->setBool("Run", false);
            a->play("Atack");
        }
        // On a chariot the throw is called from here, not from a clip. With three riders the
        // pauses add up to between 0.03 and 0.9 seconds before the closing two.
        SpamPocisk();
        co_await sky::Wait{sky::Random::range(0.01f, 0.3f)};
    }
    co_await sky::Wait{2};
    wAtaku = false;
}

void Rycerz::shout(const std::vector<sky::AudioClipPtr>& clips) {
    sky::AudioSource* own = getComponent<sky::AudioSource>();
    if (!own || clips.empty()) return;
    // The upper bound of the whole-number range is excluded, so size() cannot be drawn; the empty
    // list was turned away above because it has no valid index.
    own->clip = clips[sky::Random::range(0, static_cast<int>(clips.size()))];
    own->pitch = sky::Random::range(0.89f, 1.22f);
    own->play();
}

void Rycerz::SpamPocisk() {
    shout(Ryc_AtakShort);
    const sky::Transform* from = Spamownik.get();
    sky::SpawnPool* pool = poolP();
    if (!from || !Pocisk || !pool) {
        if (!from || !Pocisk) logOnce(object(), "no throw point or weapon: the throw is skipped");
        return;
    }
    sky::SceneObject* shot = pool->spawn(Pocisk, from->position(), from->rotation());
    // Towards the dragon; with none, the way the knight faces (back, where the dragon comes from).
    const Kulka* dragon = liveDragon();
    // With the dragon at 300 and the horse at 600 this is true, and the weapon leaves at -100 to
    // -149 sideways and 400 up.
    const bool back = !dragon || dragon->transform().position().x < horsePosition().x;
    const float x = whole(100, 149);
    throwOut(shot, {back ? -x : x, 400}, whole(-600, 599));
}

void Rycerz::Killed(bool isKilled) {
    // A survived hit ends in this branch; everything below is for the death.
    if (!isKilled) {
        if (sky::Animator* a = Anim.get()) a->play("Hit");
        if (sky::AudioSource* own = getComponent<sky::AudioSource>(); own && Ryc_Hurt) {
            own->pitch = sky::Random::range(0.89f, 1.22f);
            own->clip = Ryc_Hurt;
            own->play();
        }
        return;
    }
    sky::SpawnPool* pool = poolP();
    if (!pool) return;
    const sky::Vec3 at = horsePosition();
    const Master* m = Master::instance.get();
    const float oldVel = m ? m->OldVel : 0;
    for (const sky::TemplateRef& part : Skwaki) {
        if (!part) continue;
        sky::SceneObject* o = pool->spawn(part, {at.x, at.y + whole(0, 89), 0});
        // Parts fly on in the direction of the run: at an OldVel of 300 each gets 0 to 600
        // sideways, and without a Master they only go up.
        throwOut(o, {sky::Random::range(0.0f, 2 * oldVel), whole(100, 499)}, whole(-400, 399));
    }
    if (Anims.empty()) return;
    const sky::TemplateRef spartan("Prefab/RycerzSpartan");
    for (const sky::Ref<sky::Animator>& rider : Anims) {
        const sky::Animator* a = rider.get();
        if (!a) continue;
        const sky::Vec3 p = a->transform().position();
        sky::SceneObject* o = pool->spawn(spartan, {p.x + sky::Random::range(-80.34f, 80.45f), p.y, p.z},
                                          a->transform().rotation());
        if (!o) continue;
        // The spartan must be in this list while it lives; Wrog takes itself off again when it
        // dies or is removed.
        if (Master* run = Master::instance.get()) run->Wrogowie.push_back(&o->transform());
        // Set after the spawn, because Wrog clears the flag whenever it goes back to the pool.
        if (Wrog* w = o->getComponent<Wrog>()) w->RunOnStart = true;
    }
}

void Rycerz::animators(bool on) {
    if (sky::Animator* a = Anim.get()) a->setEnabled(on);
    for (const sky::Ref<sky::Animator>& rider : Anims)
        if (sky::Animator* a = rider.get()) a->setEnabled(on);
}

void Rycerz::whitePuff() {
    Master* m = Master::instance.get();
    ObiektyManager* registry = ObiektyManager::instance.get();
    sky::SpawnPool* pool = poolP();
    if (!m || !registry || !pool) return;
    // Colour and size are shared settings on Master that other effects overwrite too, so they are
    // written right before the spawn.
    m->PartKol = sky::Color::white();
    m->PartSize = 60;
    if (registry->PartDSmal()) pool->spawn(registry->PartDSmal(), horsePosition());
}

void Rycerz::Frozen(bool isFrozen) {
    AudioManager* sound = AudioManager::instance.get();
    if (isFrozen) {
        if (sky::SceneObject* ice = SprajkLud.get()) ice->setActive(true);
        // Stops both kinds at once, since a knight fills Anim and a chariot fills Anims.
        animators(false);
        whitePuff();
        if (sound) sound->Audio2FromString("IceFroz", sky::Random::range(0.89f, 1.22f), 1);
        return;
    }
    animators(true);
    if (sky::SceneObject* ice = SprajkLud.get()) ice->setActive(false);
    if (const AudioKontener* names = AudioKontener::instance.get();
        sound && names && !names->IceChrup.empty()) {
        // Draws from the first four sounds at most: a list of six uses indexes 0 to 3, a list of
        // two uses 0 and 1.
        const int n = std::min(4, static_cast<int>(names->IceChrup.size()));
        sound->Audio2S(names->IceChrup[sky::Random::range(0, n)], sky::Random::range(0.78f, 1.23f), 1);
    }
    whitePuff();
}

// These names are how the engine reaches the members, so a renamed string cuts off whatever refers
// to it. SpamPocisk is among them because the attack clip calls it.
SKY_COMPONENT(Rycerz) {
    t.field("CarSkr", &Rycerz::CarSkr)
        .field("KonSkr", &Rycerz::KonSkr)
        .field("Anim", &Rycerz::Anim)
        .field("Anims", &Rycerz::Anims)
        .field("Skwaki", &Rycerz::Skwaki)
        .field("Spamownik", &Rycerz::Spamownik)
        .field("Pocisk", &Rycerz::Pocisk)
        .field("Ryc_Hurt", &Rycerz::Ryc_Hurt)
        .field("Ryc_AtakLong", &Rycerz::Ryc_AtakLong)
        .field("Ryc_AtakShort", &Rycerz::Ryc_AtakShort)
        .field("SprajkLud", &Rycerz::SprajkLud)
        .method("Killed", &Rycerz::Killed)
        .method("Frozen", &Rycerz::Frozen)
        .method("SpamPocisk", &Rycerz::SpamPocisk);
}
