/*
 * Runs a boss's attack cycle, its reactions to damage and its long death, and adds sounds and
 * shots for the fire boss. A half-second poll starts an attack when the boss is in view and ahead
 * of the player, and wAtaku blocks the next until the pause is over. Damage arrives through two
 * events of CarSkr: KillEvent for hits and the kill, MegaBossKill for the drawn-out death. The
 * bosskit helpers do nothing when a clip, source, template, pool or camera is missing.
 */
#include "enemies/Boss.h"

#include "enemies/Car_.h"
#include "engine/anim/Animator.h"
#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "run/Camera_T.h"
#include "run/Master.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"

namespace bosskit {

// Replaces the source's clip, so a new sound takes the place of the one before it on that source.
void playRandom(sky::Component& on, const std::vector<sky::AudioClipPtr>& clips) {
    if (clips.empty()) return;
    sky::AudioSource* source = on.getComponent<sky::AudioSource>();
    if (!source) return;
    source->clip = clips[static_cast<size_t>(sky::Random::range(0, static_cast<int>(clips.size())))];
    source->play();
}

sky::SceneObject* spawnP(const sky::TemplateRef& t, sky::Vec3 at) {
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    if (!pool || !t) return nullptr;
    return pool->spawn(t, at);
}

void shake(float time, float force) {
    if (Camera_T* camera = Camera_T::instance.get()) camera->Shake(time, force);
}

}  // namespace bosskit

// Attack checks, pieces and blasts all measure from this point: BosObj when set, otherwise the
// component's own place.
sky::Vec3 Boss::body() const {
    const sky::Transform* b = BosObj.get();
    return b ? b->position() : transform().position();
}

void Boss::onEnable() {
    wAtaku = false;
    bursts_ = 0;
    if (Car_* c = CarSkr.get()) {
        // Paired with the removals in onDisable, so repeated switching on and off does not add the
        // listeners twice.
        c->KillEvent.add(this, &Boss::Killed);
        c->MegaBossKill.add(this, &Boss::MegaBossKill);
    } else {
        sky::logWarning("Boss ", object().path(), ": no hit points (CarSkr); it never reacts or dies");
    }
    startRoutine(CoJakisCzas());
    if (sky::Animator* anim = BossAnim.get()) anim->play("Idle");
}

void Boss::onDisable() {
    if (Car_* c = CarSkr.get()) {
        c->KillEvent.remove(this, &Boss::Killed);
        c->MegaBossKill.remove(this, &Boss::MegaBossKill);
    }
}

sky::Routine Boss::CoJakisCzas() {
    while (enabled()) {
        co_await sky::Wait{0.5};
        // Checked again because the component may have been disabled during the wait.
        if (!enabled()) break;
        MojUpdate();
    }
}

void Boss::MojUpdate() {
    const Master* m = Master::instance.get();
    if (!m || !m->Player || !m->StartBoss) return;
    if (wAtaku) return;
    if (const Car_* c = CarSkr.get(); c && c->zabity) return;
    const std::optional<float> f = Master::screenFraction(body());
    if (!f) return;
    // The upper limit is above 1, so a fraction of 1.3 still lets the boss attack. It must also be
    // to the right of the player, so one that has been passed stops attacking.
    if (*f < 1.4f && *f > 0.2f && body().x > m->Player->position().x) startRoutine(Atak());
}

sky::Routine Boss::Atak() {
    wAtaku = true;
    if (sky::Animator* anim = BossAnim.get()) anim->crossFade("Atak", 0.3f);
    // With OdstepPoAtaku 3 the pause lasts between 2.5 and 3.8 s; the next attack then waits for
    // the next poll, up to 0.5 s later.
    co_await sky::Wait{OdstepPoAtaku + sky::Random::range(-0.5f, 0.8f)};
    wAtaku = false;
}

void Boss::Killed(bool isKilled) {
    // False means a hit that the boss survives: it flinches, cries out and returns. True goes on
    // to throw the pieces.
    if (!isKilled) {
        if (sky::Animator* anim = BossAnim.get()) anim->play("Hit");
        if (sky::AudioSource* source = Audio.get(); source && !HurthSound.empty()) {
            source->clip =
                HurthSound[static_cast<size_t>(sky::Random::range(0, static_cast<int>(HurthSound.size())))];
            source->play();
        }
        return;
    }
    const sky::Vec3 at = body();
    const Master* m = Master::instance.get();
    const float oldVel = m ? m->OldVel : 0;
    for (const sky::TemplateRef& t : Skwaki) {
        sky::SceneObject* piece =
            bosskit::spawnP(t, {at.x, at.y + static_cast<float>(sky::Random::range(0, 90)), 0});
        sky::Rigidbody* rb = piece ? piece->getComponent<sky::Rigidbody>() : nullptr;
        // An entry that gives no object, or one without a body, is passed over and the remaining
        // pieces still fly.
        if (!rb) continue;
        // The sideways speed follows the run: with OldVel 150 pieces fly at 0 to 300 to the right,
        // without a Master straight up.
        rb->setVelocity(
            {sky::Random::range(0.0f, 2 * oldVel), static_cast<float>(sky::Random::range(100, 500))});
        rb->setAngularVelocity(static_cast<float>(sky::Random::range(-400, 400)));
    }
}

// The flag is not read; the event itself starts the death sequence.
void Boss::MegaBossKill(bool) {
    startRoutine(SlowDeth());
}

sky::Routine Boss::SlowDeth() {
    if (sky::Animator* anim = BossAnim.get()) anim->play("Deth");
    if (sky::AudioSource* source = Audio.get(); source && DethDZweik) {
        source->clip = DethDZweik;
        source->play();
    }
    bursts_ = 0;
    if (Master* m = Master::instance.get()) m->SlowMotion(0.3f, 0.2f, 0.2f, 0.8f);
    // Ends early when the body goes back to the pool: the routine stops with its object.
    while (bursts_ < kMaxBursts) {
        co_await sky::Wait{sky::Random::range(0.005f, 0.15f)};
        if (Master* m = Master::instance.get()) {
            // These fields are shared with other spawners, such as the nugget and the coin magnet,
            // so they are written again before each burst rather than once before the loop.
            m->PartKol = MojKolor;
            m->PartSize = SizePartikli * 3;
        }
        // Read anew each time, so the blasts follow the body if it moves while dying.
        const sky::Vec3 at = body();
        // Each pass spawns one of two effects: the small particles above and to the right of the
        // body, or Explozja spread to both sides.
        if (sky::Random::split()) {
            if (ObiektyManager* registry = ObiektyManager::instance.get())
                bosskit::spawnP(registry->PartDSmal(), {at.x + sky::Random::range(0.0f, 50.5f),
                                                        at.y + sky::Random::range(10.0f, 90.5f), at.z});
        } else {
            bosskit::spawnP(Explozja, {at.x + sky::Random::range(-30.5f, 30.5f),
                                       at.y + sky::Random::range(-0.5f, 60.5f), at.z});
        }
        bosskit::shake(0.5f, 5.5f);
        if (AudioManager* sound = AudioManager::instance.get())
            sound->Audio3FromString("explo2", sky::Random::range(0.89f, 1.22f), 1);
        ++bursts_;
    }
}

// ---- the fire boss's kit ----

void BossFire::Ryk() {
    bosskit::playRandom(*this, RykDzwiek);
}

void BossFire::PociskSpam() {
    // Atak here is the fire boss's list of shot sounds, not the attack routine of Boss.
    bosskit::playRandom(*this, Atak);
    // Without an aim point only the shot is left out; the sound has already started and the laugh
    // may still follow.
    if (const sky::Transform* aim = Celownik.get())
        bosskit::spawnP(Pocisk, aim->position());
    else
        sky::logWarning("BossFire ", object().path(), ": no Celownik; the shot is not fired");
    if (sky::Random::chance(10, 90)) Smiech();
}

// The laugh uses the same playRandom source as the shot, so when it follows a shot it replaces
// that clip.
void BossFire::Smiech() {
    bosskit::playRandom(*this, SmiechDzwi);
    if (sky::Animator* anim = BossAnim.get()) anim->play("Smiech");
}

SKY_COMPONENT(Boss) {
    t.field("CarSkr", &Boss::CarSkr)
        .field("BosObj", &Boss::BosObj)
        .field("BossAnim", &Boss::BossAnim)
        .field("Audio", &Boss::Audio)
        .field("Skwaki", &Boss::Skwaki)
        .field("HurthSound", &Boss::HurthSound)
        .field("DethDZweik", &Boss::DethDZweik)
        .field("OdstepPoAtaku", &Boss::OdstepPoAtaku)
        .field("Explozja", &Boss::Explozja)
        .field("MojKolor", &Boss::MojKolor)
        .field("SizePartikli", &Boss::SizePartikli)
        .method("Killed", &Boss::Killed)
        .method("MegaBossKill", &Boss::MegaBossKill)
        .method("MojUpdate", &Boss::MojUpdate);
}

// The registered names are the link to code that looks members up by name, so renaming a method
// means checking the string beside it too.
SKY_COMPONENT(BossFire) {
    t.field("Celownik", &BossFire::Celownik)
        .field("Pocisk", &BossFire::Pocisk)
        .field("RykDzwiek", &BossFire::RykDzwiek)
        .field("Atak", &BossFire::Atak)
        .field("SmiechDzwi", &BossFire::SmiechDzwi)
        .field("BossAnim", &BossFire::BossAnim)
        .method("Ryk", &BossFire::Ryk)
        .method("PociskSpam", &BossFire::PociskSpam)
        .method("Smiech", &BossFire::Smiech);
}
