/*
 * An attack here takes one of two paths, chosen in LawaSpam() by Blyskawica. The plain path is
 * over within the call: one ray down from the aim, then patch, sound and shake. The lightning path
 * starts BlyskawicaE(), which works frame by frame and finishes through strike() and
 * endLightning(). lightning_ ties the parts together: the routine raises it, LawaSpam() refuses a
 * second lightning while it is up, and endLightning() lowers it. onDisable() cleans up with the
 * same helpers, so a lightning cut short leaves the scene much as a finished one does, only
 * without the strike.
 */
#include "enemies/BossLawa.h"

#include <cmath>
#include <numbers>

#include "dragon/Kulka.h"
#include "enemies/Boss.h"
#include "engine/anim/Animator.h"
#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "run/GradientBackground.h"
#include "run/Hazards.h"
#include "run/Master.h"
#include "services/AudioManager.h"

namespace {

constexpr float kRayAbove = 1000;  // the lightning looks for the ground from this high above the dragon
constexpr float kRayLength = 5000;
constexpr float kLavaReach = 150;  // how far below its aim the lava strike finds the ground
constexpr float kBallRise = 200;   // the top of the ball's arc above the straight line
constexpr float kFlash = 0.5f;     // seconds the strike is seen

void bank2(const char* clip) {
    if (AudioManager* sound = AudioManager::instance.get()) sound->Audio2FromString(clip, 1, 1);
}

// The ground under the dragon, looked for from high above it; an empty hit without a dragon.
sky::RaycastHit groundUnderDragon(sky::LayerMask ground) {
    const Kulka* dragon = Kulka::instance.get();
    if (!dragon) return {};
    const sky::Vec3 at = dragon->transform().position();
    // Starting high up finds the surface even when the dragon is beneath it. With the dragon at y
    // 50 the ray runs from y 1050 down to y -3950.
    return sky::Physics::raycast({at.x, at.y + kRayAbove}, {0, -1}, kRayLength, ground);
}

sky::Vec3 flat(sky::Vec2 p) {
    return {p.x, p.y, 0};
}

}  // namespace

// An unset reference is passed over, so a boss may lack any of these objects.
void BossLawa::show(sky::Ref<sky::SceneObject>& o, bool on) {
    if (sky::SceneObject* x = o.get()) x->setActive(on);
}

void BossLawa::Ryk() {
    bosskit::playRandom(*this, RykDzwiek);
    // The plain variant only roars. For the lightning variant the aura and the particles stay on
    // after this call, until strike() switches them off.
    if (!Blyskawica) return;
    show(Elektro, true);
    bank2("WElektro");
    show(PartikleBzz, true);
}

void BossLawa::LawaSpam() {
    if (Blyskawica) {
        // One lightning at a time: a second call while one runs would leave the sky to two routines.
        if (!lightning_) startRoutine(BlyskawicaE());
        return;
    }
    bosskit::playRandom(*this, Atak);
    if (const sky::Transform* aim = Celownik.get()) {
        const sky::Vec3 from = aim->position();
        // Only ground close under the aim counts: with the aim at y 400 the ray ends at y 250.
        // Without a hit the attack is heard, but no patch, shake or "Exp2" follows.
        if (const sky::RaycastHit hit = sky::Physics::raycast(from.xy(), {0, -1}, kLavaReach, MaskaZiemi)) {
            bank2("Exp2");
            bosskit::shake(0.5f, 10.5f);
            bosskit::spawnP(LawaZiemia, flat(hit.point));
        }
    } else {
        sky::logWarning("BossLawa ", object().path(), ": no Celownik; the lava strike finds no ground");
    }
    // This draw belongs to the plain path; the lightning path has returned above and draws its own
    // laugh when its routine ends.
    if (sky::Random::chance(30, 70)) Smiech();
}

void BossLawa::Smiech() {
    bosskit::playRandom(*this, SmiechDzwi);
    if (sky::Animator* anim = BossAnim.get()) anim->play("Smiech");
}

void BossLawa::Hurt() {
    bosskit::playRandom(*this, HurthSound);
}

// A straight line from start to end with half a sine wave added to y, so the bulge is nil at both
// ends and greatest in the middle. From y 100 to y 0 with fYFactor 200, fraction 0.5 gives 50 +
// 200 = 250. z stays that of the start.
sky::Vec3 BossLawa::MoveObject(float fFraction, sky::Vec3 v3StartPos, sky::Vec3 v3EndPos, float fYFactor) {
    return {v3StartPos.x + (v3EndPos.x - v3StartPos.x) * fFraction,
            v3StartPos.y + (v3EndPos.y - v3StartPos.y) * fFraction +
                std::sin(fFraction * std::numbers::pi_v<float>) * fYFactor,
            v3StartPos.z};
}

// One whole lightning. The counter runs from 80 to 0: for the first 50 frames only the marker
// moves, on the 51st the ball is thrown, and over the remaining 29 it flies, landing as the
// counter reaches 0.
sky::Routine BossLawa::BlyskawicaE() {
    lightning_ = true;
    counter_ = kFrames;
    show(Swiatlo, true);
    if (GradientBackground* sky = GradientBackground::instance.get()) {
        sky->Grzmot = true;
        sky->ZmianaTla(kThunderSky, 1.2f);
    }
    ballTemplate_ = sky::Engine::current().loadTemplate("Prefab/PociskPiorun");
    // These members outlive a lightning, so the last one's ball and flag are cleared before the
    // loop reads them.
    ball_ = nullptr;
    thrown_ = false;

    while (counter_ > 0) {
        co_await sky::EndOfFrame{};
        if (!lightning_) co_return;  // the boss was switched off meanwhile and cleaned up
        --counter_;
        const sky::RaycastHit hit = groundUnderDragon(MaskaZiemi);
        // The counter has already gone down, so frames without a dragon or ground under it still
        // count and the lightning cannot hang; marker and ball just stay where they were. Past
        // this line the dragon exists, because a hit is only returned for one.
        if (!hit) continue;
        const Kulka* dragon = Kulka::instance.get();
        sky::SceneObject* marker = Swiatlo.get();
        if (marker) {
            // An underground dragon is marked at the surface point of the ray, one above ground at
            // its own position.
            marker->transform().setPosition(dragon->underGroundTemp ? flat(hit.point)
                                                                    : dragon->transform().position());
            marker->transform().setRotation(sky::Quat::identity());
        }
        // Counter values 79 to 30 end here; 29 is the first to reach the throw.
        if (counter_ >= kBallFrames + 1) continue;
        sky::SceneObject* ball = ball_.get();
        if (!thrown_) {
            // Set before the spawn is tried, so a missing pool or template costs the ball only,
            // and clip and sounds still play just once.
            thrown_ = true;
            if (sky::SpawnPool* pool = sky::PoolManager::get("P"); pool && ballTemplate_) {
                const sky::Transform* from = CelBron.get();
                ball_ = pool->spawn(*ballTemplate_, from ? from->position() : transform().position());
            }
            if (sky::Animator* anim = BossAnim.get()) anim->play("Atak2");
            bosskit::playRandom(*this, Atak);
            bank2("WElektro2");
        } else if (const sky::Transform* from = CelBron.get();
                   from && marker && ball && ball->activeInHierarchy()) {
            // Counter 28 gives 1/29, counter 0 gives 1. The fraction comes from the counter and
            // both end points are read afresh, so the ball still lands on time on a marker that
            // moves.
            const float f = static_cast<float>(kBallFrames - counter_) / kBallFrames;
            ball->transform().setPosition(
                MoveObject(f, from->position(), marker->transform().position(), kBallRise));
        }
    }
    strike();
    endLightning();
    if (sky::Random::chance(30, 70)) Smiech();
}

void BossLawa::strike() {
    // Marker, aura, particles and ball go before the ground is looked for, so they vanish even
    // when no strike can fall.
    show(Swiatlo, false);
    show(Elektro, false);
    show(PartikleBzz, false);
    // The ball has landed: it goes back to the pool with the strike.
    returnBall();
    const sky::RaycastHit hit = groundUnderDragon(MaskaZiemi);
    if (!hit) return;
    bosskit::shake(0.5f, 10.5f);
    sky::SceneObject* bolt = nullptr;
    if (const sky::Template* t = sky::Engine::current().loadTemplate("Prefab/Blyskawica"))
        bolt = sky::Engine::current().instantiate(*t, flat(hit.point), sky::Quat::identity());
    const Kulka* dragon = Kulka::instance.get();
    // Being underground spares the dragon the direct life loss: the bolt stays at the surface and
    // a lava patch appears there. Above ground the bolt is moved onto the dragon and one life is
    // taken.
    if (dragon->underGroundTemp) {
        bank2("Exp2");
        bosskit::spawnP(LawaZiemia, flat(hit.point));
    } else {
        if (bolt) bolt->transform().setPosition(dragon->transform().position());
        hazardLifeLoss(1);
        bank2("Wray");
    }
    // The bolt is only the picture of the strike; without its template the damage, sound and shake
    // above have still happened.
    if (!bolt) return;
    if (const Master* m = Master::instance.get(); m && m->DoSakowania)
        bolt->transform().setParent(&m->DoSakowania->transform());
    sky::destroy(bolt, kFlash);
}

void BossLawa::endLightning() {
    lightning_ = false;
    if (GradientBackground* sky = GradientBackground::instance.get()) {
        sky->Grzmot = false;
        // The sky goes to the first entry of Zestaw, not to whatever was showing before the
        // thunder. With an empty list only the thunder flag is cleared.
        if (!sky->Zestaw.empty()) sky->ZmianaTla(sky->Zestaw[0], 0.2f);
    }
}

void BossLawa::returnBall() {
    sky::SceneObject* ball = ball_.get();
    // Forgetting the ball first makes a second call harmless. A ball that is already inactive
    // counts as gone and is not handed to the pool again.
    ball_ = nullptr;
    if (!ball || !ball->activeInHierarchy()) return;
    if (sky::SpawnPool* pool = sky::PoolManager::get("P"))
        pool->despawn(ball);
    else
        ball->setActive(false);
}

void BossLawa::onDisable() {
    if (!lightning_) return;
    // Cut short: no strike falls, but the sky, the marker and the ball must not stay as they were.
    show(Swiatlo, false);
    show(Elektro, false);
    show(PartikleBzz, false);
    returnBall();
    // Lowering lightning_ here also stops the routine at its check after the wait, and lets
    // LawaSpam() start a new lightning once the boss is back.
    endLightning();
}

// BlyskawicaE is not registered by name; LawaSpam() starts it, behind the check for a running one.
SKY_COMPONENT(BossLawa) {
    t.field("MaskaZiemi", &BossLawa::MaskaZiemi)
        .field("Celownik", &BossLawa::Celownik)
        .field("LawaZiemia", &BossLawa::LawaZiemia)
        .field("RykDzwiek", &BossLawa::RykDzwiek)
        .field("Atak", &BossLawa::Atak)
        .field("SmiechDzwi", &BossLawa::SmiechDzwi)
        .field("HurthSound", &BossLawa::HurthSound)
        .field("BossAnim", &BossLawa::BossAnim)
        .field("Blyskawica", &BossLawa::Blyskawica)
        .field("Swiatlo", &BossLawa::Swiatlo)
        .field("Swiatlo2", &BossLawa::Swiatlo2)
        .field("Elektro", &BossLawa::Elektro)
        .field("CelBron", &BossLawa::CelBron)
        .field("PartikleBzz", &BossLawa::PartikleBzz)
        .field("Vel", &BossLawa::Vel)
        .method("Ryk", &BossLawa::Ryk)
        .method("LawaSpam", &BossLawa::LawaSpam)
        .method("Smiech", &BossLawa::Smiech)
        .method("Hurt", &BossLawa::Hurt);
}
