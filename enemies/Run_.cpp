/*
 * Decides when a mounted runner or boss rider gallops, stops or leaves, from its distance to the
 * dragon and its place across the screen. In both classes WPetli ticks every 0.1 seconds, sets
 * Start once the dragon is near and then calls MojUpdate, which sets the speed of the horse (Kon).
 * Car_'s KillEvent reaches Killed: a hit makes the rider gallop at once, a death takes its root
 * off Master.Wozy. They differ at the left edge, where a Run_ is despawned and a Run_Boss is put
 * back into view. MaxSpeed wears down during a chase, so onEnable restores it from SetMaxSpeed.
 */
#include "enemies/Run_.h"

#include <algorithm>
#include <optional>
#include <set>

#include "enemies/Car_.h"
#include "enemies/Kon.h"
#include "engine/anim/Animator.h"
#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "engine/render/Camera.h"
#include "run/Master.h"
#include "run/effects/RigSpawnSetup.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"

namespace {

void logOnce(const sky::SceneObject& o, const char* what) {
    static std::set<std::string> reported;
    if (reported.insert(o.path() + what).second) sky::logWarning(o.path(), ": ", what);
}

// The runner's root: the parent of the object that carries the behaviour.
sky::Transform& rootOf(const sky::Component& c) {
    sky::Transform* parent = c.transform().parent();
    return parent ? *parent : c.transform();
}

// Does nothing when the root is not on the list, so it may be called more than once for the same
// runner.
void leaveWozy(const sky::Transform& root) {
    Master* m = Master::instance.get();
    if (!m) return;
    auto& list = m->Wozy;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const sky::Ref<sky::Transform>& t) { return t.get() == &root; }),
               list.end());
}

// The dragon's x, when there is a dragon.
std::optional<float> dragonX() {
    const Master* m = Master::instance.get();
    const sky::Transform* player = m ? m->Player.get() : nullptr;
    if (!player) return std::nullopt;
    return player->position().x;
}

void setRun(Kon& horse, bool on) {
    if (sky::Animator* a = horse.Anim.get()) a->setBool("Run", on);
}

}  // namespace

// ---- Run_ ----

void Run_::onEnable() {
    Start = false;
    MaxSpeed = SetMaxSpeed;
    startRoutine(WPetli());
    // Paired with the remove in onDisable, so a pooled runner does not listen while it is
    // inactive.
    if (Car_* c = CarSkr.get()) c->KillEvent.add(this, &Run_::Killed);
}

void Run_::onDisable() {
    if (Car_* c = CarSkr.get()) c->KillEvent.remove(this, &Run_::Killed);
}

sky::Routine Run_::WPetli() {
    while (true) {
        // The wait stands at the top of the loop, so the continue below still yields instead of
        // spinning within one frame.
        co_await sky::Wait{0.1};
        Kon* horse = KonSkr.get();
        if (!horse) {
            logOnce(object(), "a runner without its horse stands still");
            continue;
        }
        if (const std::optional<float> px = dragonX()) {
            // Start is never cleared here: a runner once woken stays awake even if the dragon
            // falls back.
            if (horse->transform().position().x < *px + OdlOdKtorejWidzi) Start = true;
            // A tired runner loses 0.5 a tick, or 5 a second: from 100 it takes about 10 seconds
            // to come down to 50.
            if (Start && MaxSpeed > 50 && horse->SpeedT > 0) MaxSpeed -= 0.5f;
        }
        if (Start) MojUpdate();
    }
}

void Run_::MojUpdate() {
    Kon* horse = KonSkr.get();
    if (!horse) return;
    const std::optional<float> fraction = Master::screenFraction(horse->transform().position());
    // Without a screen fraction there is nothing to compare, so the speed stays as it was.
    if (!fraction) return;
    const float f = *fraction;
    // Each rule is tested in turn: one that has fallen behind the edge also gallops on its way out.
    if (f > 0.8f && horse->getSpeed() != 0) {
        horse->setSpeed(0);
        setRun(*horse, false);
    }
    // Between 0.5 and 0.8 no rule applies and the horse keeps its speed; the gap stops it from
    // switching between gallop and halt at one edge.
    if (f < 0.5f) {
        horse->setSpeed(MaxSpeed);
        setRun(*horse, true);
    }
    if (f < -0.1f) {
        // Called directly, since this exit does not go through Car_'s death: the runner leaves the
        // list without a payout or a counted kill.
        Killed(true);
        sky::Transform& root = rootOf(*this);
        if (sky::SpawnPool* pool = sky::PoolManager::get("P"))
            pool->despawn(&root.object());
        else
            root.object().setActive(false);
    }
}

void Run_::Killed(bool isitKill) {
    if (isitKill) {
        leaveWozy(rootOf(*this));
        return;
    }
    if (Kon* horse = KonSkr.get()) {
        // A hit wakes the runner even when the dragon is still out of its sight range.
        horse->setSpeed(MaxSpeed);
        setRun(*horse, true);
    }
    Start = true;
}

// ---- Run_Boss ----

void Run_Boss::onEnable() {
    // A whole-number offset drawn for each life, so riders with the same SetMaxSpeed do not all
    // move alike: 150 with an offset of -12 runs at 138.
    RandomLiczba = static_cast<float>(sky::Random::range(-20, 20));
    Start = false;
    MaxSpeed = SetMaxSpeed;
    startRoutine(WPetli());
    if (Car_* c = CarSkr.get()) c->KillEvent.add(this, &Run_Boss::Killed);
    if (!Dzwieki.empty()) startRoutine(DZwiekCoJAkisCZas());
}

void Run_Boss::onDisable() {
    if (Car_* c = CarSkr.get()) c->KillEvent.remove(this, &Run_Boss::Killed);
}

void Run_Boss::fullSpeed() {
    // Also undoes the speed lost to tiring and to the slow-down on screen.
    MaxSpeed = SetMaxSpeed + RandomLiczba;
    if (Kon* horse = KonSkr.get()) {
        horse->setSpeed(MaxSpeed);
        setRun(*horse, true);
    }
}

sky::Routine Run_Boss::WPetli() {
    while (true) {
        co_await sky::Wait{0.1};
        Kon* horse = KonSkr.get();
        if (!horse) {
            logOnce(object(), "a boss rider without its horse stands still");
            continue;
        }
        const std::optional<float> px = dragonX();
        // The range matters only until Start is set; after that this branch runs wherever the
        // dragon is.
        if (px && (horse->transform().position().x < *px + OdlOdKtorejWidzi || Start)) {
            if (!Start) {
                MaxSpeed = SetMaxSpeed + RandomLiczba;
                // The rider sets off at half pace, 69 for a MaxSpeed of 138, until a rule in
                // MojUpdate or a hit changes it.
                horse->setSpeed(MaxSpeed * 0.5f);
                setRun(*horse, true);
                Start = true;
            }
            if (MaxSpeed > 50 && horse->getSpeed() > 0) MaxSpeed -= 0.5f;
        }
        if (Start) MojUpdate();
    }
}

void Run_Boss::MojUpdate() {
    Kon* horse = KonSkr.get();
    if (!horse) return;
    const std::optional<float> fraction = Master::screenFraction(horse->transform().position());
    if (!fraction) return;
    const float f = *fraction;
    // Each rule is tested in turn, so one put back this tick has already been set to full speed.
    if (f > KiedyZatrzymac && horse->getSpeed() != 0) {
        horse->setSpeed(0);
        setRun(*horse, false);
    }
    // MaxSpeed is tested before the cut, so it can end up to one step below MinSpeed: with a
    // minimum of 60 and a step of 4, 62 becomes 58.
    if (f > KiedyZwalNaEkj && f < KiedyZatrzymac && horse->getSpeed() != 0 && MaxSpeed > MinSpeed) {
        MaxSpeed -= MocZwalnianiaa;
        horse->setSpeed(MaxSpeed);
    }
    if (f < 0.2f) fullSpeed();
    // One that has fallen through the ground could never be reached again: it goes back into view
    // as one left behind does.
    if (f < -0.1f || underGround(horse->transform().position())) putBack();
}

bool Run_Boss::underGround(sky::Vec3 at) const {
    // The ray starts 5000 above the height at.y + kBuried and ends on it, so ground lower than
    // that is not hit. Trigger colliders are ignored.
    const sky::RaycastHit hit = sky::Physics::raycast({at.x, at.y + kBuried + 5000}, {0, -1}, 5000, Ground,
                                                      sky::QueryTriggers::Ignore);
    return hit && hit.point.y > at.y + kBuried;
}

void Run_Boss::putBack() {
    // Used here only to take the root off Master.Wozy; the rider is not dead and its hit points
    // stay.
    Killed(true);
    RigSpawnSetup* rig = RigSpawnSetupSkr.get();
    if (rig) rig->Resetuj();
    const Master* m = Master::instance.get();
    const sky::Camera* cam = m ? m->Kamera2d.get() : nullptr;
    // Without a camera the rider stays where it is, although it has already left the list and its
    // rig has been reset.
    if (!cam) return;
    // Viewport x 0 and y 1 is the top-left corner of the view.
    sky::Vec3 point = cam->viewportToWorldPoint({0, 1, 0});
    // Up past whatever ground covers the corner, but not for ever: a column of ground with no top
    // leaves the rider at the last point tried.
    int raises = 0;
    while (sky::Physics::overlapPoint(point.xy(), Ground) && raises < kMaxRaises) {
        point.y += 100;
        ++raises;
    }
    // Tested once more because the last raise may just have cleared the ground.
    if (raises == kMaxRaises && sky::Physics::overlapPoint(point.xy(), Ground))
        logOnce(object(),
                "no free point above the view's top left corner: the boss rider is put in the ground");
    // What moves is the parent of the rig, or the rider's root when there is no rig or it has no
    // parent. The old depth is kept, as the corner point gives only x and y.
    sky::Transform* mover = rig ? rig->transform().parent() : nullptr;
    if (!mover) mover = &rootOf(*this);
    const sky::Vec3 was = mover->position();
    mover->setPosition({point.x, point.y, was.z});
}

void Run_Boss::Killed(bool isitKill) {
    if (isitKill) {
        leaveWozy(rootOf(*this));
        return;
    }
    if (HitParticle) {
        Master* m = Master::instance.get();
        const ObiektyManager* registry = ObiektyManager::instance.get();
        if (m) {
            // Colour and size are shared values on Master, so they are set before the splinters
            // spawn.
            m->PartKol = m->Brazowy;
            m->PartSize = 10;
        }
        const sky::Transform* at = HitPartTrans.get();
        const sky::Template* splinters = registry ? registry->PartiklePExplo2.get() : nullptr;
        sky::SpawnPool* pool = sky::PoolManager::get("P");
        if (splinters && pool) pool->spawn(*splinters, at ? at->position() : transform().position());
    }
    // Start is set along with full speed, so WPetli skips its half-speed start for a rider that
    // was hit before it saw the dragon.
    fullSpeed();
    Start = true;
}

sky::Routine Run_Boss::DZwiekCoJAkisCZas() {
    while (true) {
        co_await sky::Wait{static_cast<double>(sky::Random::range(2, 8))};
        // The list is tested again on each round: an empty one would leave no valid index for the
        // pick below.
        if (!sky::Random::chance(30, 70) || Dzwieki.empty()) continue;
        const std::string& cry =
            Dzwieki[static_cast<std::size_t>(sky::Random::range(0, static_cast<int>(Dzwieki.size())))];
        const Kon* horse = KonSkr.get();
        const sky::Vec3 at = horse ? horse->transform().position() : transform().position();
        // A value of 400 from OdlegloscOdP gives 0.25; 100 or less gives full volume.
        const float volume = std::min(1.0f, 100 / ObiektyManager::OdlegloscOdP(at));
        if (AudioManager* sound = AudioManager::instance.get())
            sound->Audio1FromString(cry, sky::Random::range(0.69f, 0.82f), volume);
    }
}

// Start and MaxSpeed are registered, but onEnable overwrites both; SetMaxSpeed is the value that
// lasts.
SKY_COMPONENT(Run_) {
    t.field("KonSkr", &Run_::KonSkr)
        .field("RigSpawnSetupSkr", &Run_::RigSpawnSetupSkr)
        .field("SetMaxSpeed", &Run_::SetMaxSpeed)
        .field("MaxSpeed", &Run_::MaxSpeed)
        .field("OdlOdKtorejWidzi", &Run_::OdlOdKtorejWidzi)
        .field("CarSkr", &Run_::CarSkr)
        .field("Start", &Run_::Start)
        .method("Killed", &Run_::Killed)
        .method("MojUpdate", &Run_::MojUpdate);
}

// Start, MaxSpeed and RandomLiczba are set anew by onEnable, so values stored for them do not
// survive it.
SKY_COMPONENT(Run_Boss) {
    t.field("KonSkr", &Run_Boss::KonSkr)
        .field("RigSpawnSetupSkr", &Run_Boss::RigSpawnSetupSkr)
        .field("SetMaxSpeed", &Run_Boss::SetMaxSpeed)
        .field("MaxSpeed", &Run_Boss::MaxSpeed)
        .field("OdlOdKtorejWidzi", &Run_Boss::OdlOdKtorejWidzi)
        .field("CarSkr", &Run_Boss::CarSkr)
        .field("Ground", &Run_Boss::Ground)
        .field("KiedyZwalNaEkj", &Run_Boss::KiedyZwalNaEkj)
        .field("MocZwalnianiaa", &Run_Boss::MocZwalnianiaa)
        .field("KiedyZatrzymac", &Run_Boss::KiedyZatrzymac)
        .field("MinSpeed", &Run_Boss::MinSpeed)
        .field("RandomLiczba", &Run_Boss::RandomLiczba)
        .field("Start", &Run_Boss::Start)
        .field("Dzwieki", &Run_Boss::Dzwieki)
        .field("HitParticle", &Run_Boss::HitParticle)
        .field("HitPartTrans", &Run_Boss::HitPartTrans)
        .method("Killed", &Run_Boss::Killed)
        .method("MojUpdate", &Run_Boss::MojUpdate);
}
