/*
 * Drives a foot soldier through pooled lives. State picks a behaviour routine that only sets
 * speed, direction and clips; onFrame turns the stored speed into body velocity, and a half-second
 * check tilts the soldier to the slope and removes it when it is left behind. Contacts choose
 * between freezing and death and store the corpse's launch velocity in wektor before calling
 * Zabij. Zabij pays the reward, swaps the soldier for its corpse and tells its crew, while Usun
 * takes it away without any of that. onEnable and onDespawned reset what a life has changed.
 */
#include "enemies/Wrog.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "dragon/KulaOgon.h"
#include "dragon/Kulka.h"
#include "enemies/Armia.h"
#include "enemies/Kills.h"
#include "engine/anim/Animator.h"
#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "run/Master.h"
#include "run/Wykrywacz.h"
#include "services/AudioKontener.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"

namespace {

// The spare lengths of the ground lookup at a spawn: from this far above the spawn point, this far
// down.
constexpr float kLookUp = 150;
// Counted from the raised start, so the ray ends 250 below the spawn point: a spawn at height 100
// searches from 250 down to -150.
constexpr float kLookDown = 400;

sky::SpawnPool* poolP() {
    return sky::PoolManager::get("P");
}

float pitch(float from, float to) {
    return sky::Random::range(from, to);
}

// r: a whole number from -20 to 19, drawn anew at each use.
float noise() {
    return static_cast<float>(sky::Random::range(-20, 20));
}

// A whole number from a to b, both included.
float whole(int a, int b) {
    return static_cast<float>(sky::Random::range(a, b + 1));
}

// A zero vector comes back as zero instead of dividing by zero, which happens when both positions
// coincide.
sky::Vec2 unit(sky::Vec2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 0 ? sky::Vec2{v.x / len, v.y / len} : sky::Vec2{0, 0};
}

Kulka* liveDragon() {
    Kulka* k = Kulka::instance.get();
    return k && !k->destroying() ? k : nullptr;
}

// A template that does not load is reported once by its path; the soldier goes on without it.
const sky::Template* loaded(const sky::TemplateRef& ref, const char* what, const sky::SceneObject& o) {
    // An unset reference is a normal setting and returns quietly; only one that names something
    // and fails is reported.
    if (!ref) return nullptr;
    const sky::Template* t = ref.get();
    static std::set<std::string> reported;
    if (!t && reported.insert(ref.path()).second)
        sky::logWarning("Wrog ", o.name(), ": its ", what, " \"", ref.path(),
                        "\" does not load; it goes without");
    return t;
}

// Drops every entry that points at t, so a soldier listed twice is gone after one call.
void removeFrom(std::vector<sky::Ref<sky::Transform>>& list, const sky::Transform* t) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const sky::Ref<sky::Transform>& e) { return e.get() == t; }),
               list.end());
}

}  // namespace

// ---- properties ----

void Wrog::setSpeed(float value) {
    // Stored even while frozen; onFrame is what applies it to the body.
    SpeedTemp = value;
    if (!ZamrozonyT)
        if (sky::Animator* a = Anim.get()) a->setBool("Run", value != 0);
    // Turns only when the sign disagrees with the facing: 150 while facing -1 turns to 1. A speed
    // of 0 keeps the facing, so routines that stop and want to look back call setKierunek
    // themselves.
    if (SpeedTemp < 0 && KierunekTemp >= 0)
        setKierunek(-1);
    else if (SpeedTemp > 0 && KierunekTemp <= 0)
        setKierunek(1);
}

void Wrog::setKierunek(int value) {
    KierunekTemp = value;
    if (ZamrozonyT) return;
    // The figure faces left at 0 degrees and right at 180. Only the animator's transform turns, so
    // the root keeps the slope angle that onFrame gives it.
    if (sky::Animator* a = Anim.get()) a->transform().setLocalEulerAngles({0, value == 1 ? 180.0f : 0.0f, 0});
}

void Wrog::setZamrozony(bool value) {
    if (!value) {
        ZamrozonyT = false;
        if (sky::SceneObject* ice = Lud.get()) {
            ice->setActive(false);
            // Enabled again only together with the ice, matching the freeze below, which disables
            // the animator only when there is ice to show.
            if (sky::Animator* a = Anim.get()) a->setEnabled(true);
        }
        return;
    }
    ZamrozonyT = true;
    Master* m = Master::instance.get();
    ObiektyManager* registry = ObiektyManager::instance.get();
    if (m && registry) {
        m->PartKol = sky::Color::white();
        m->PartSize = 40;
        if (sky::SpawnPool* pool = poolP(); pool && registry->PartDSmal().get())
            pool->spawn(*registry->PartDSmal().get(), transform().position());
    }
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio2FromString("IceFroz", pitch(0.89f, 1.22f), 1);
    if (m) ++m->IloscZamrozonych;
    if (sky::SceneObject* ice = Lud.get()) {
        ice->setActive(true);
        if (sky::Animator* a = Anim.get()) a->setEnabled(false);
    }
    // Thawing does not bring this part back; onEnable does, at the start of the next life.
    if (sky::Transform* part = Zabijak.get()) part->object().setActive(false);
}

// ---- life cycle ----

void Wrog::onCreate() {
    // Kept as a reference because Master's enemy list is searched for this transform when the
    // soldier leaves.
    trans = &transform();
    // A name such as "Axe" becomes "Prefab/Axe". An empty name must stay an empty reference, or
    // the prefix alone would count as a template that fails to load.
    Nabuj = NabujNazwa.empty() ? sky::TemplateRef() : sky::TemplateRef("Prefab/" + NabujNazwa);
    Rig = getComponent<sky::Rigidbody>();
}

void Wrog::onEnable() {
    // Comes first because setSpeed and setKierunek leave the animator alone while the soldier is
    // frozen.
    setZamrozony(false);
    // One that froze in an earlier life comes back whole.
    if (sky::Transform* part = Zabijak.get()) part->object().setActive(true);
    setSpeed(0);
    StateId = 0;
    // throwProjectile hides the weapon in the hand, so each life starts with it shown again.
    if (sky::Transform* hand = Trzymak.get()) hand->object().setActive(true);
    setKierunek(-1);
    if (Wykrywacz* w = WykrSkr.get()) w->Poczekaj = false;
    // The corpse's launch velocity for deaths that set none of their own, such as water. Without
    // the reset it would keep the value of an earlier death.
    wektor = {0.5f, 0.7f, 0};
    startRoutine(Sprawdzaj());
    PodWoda = false;
}

void Wrog::onSpawned() {
    standOnGround();
}

void Wrog::onDespawned() {
    // Gives the pool back a soldier that stands on its own: solid, moved by physics and with its
    // detector on. onFrame does nothing while the body is disabled, so a body left off would keep
    // the next life from moving.
    if (sky::Collider* c = getComponent<sky::Collider>()) c->setTrigger(false);
    if (sky::Rigidbody* body = Rig.get()) {
        body->setKinematic(false);
        body->setEnabled(true);
    }
    if (Wykrywacz* w = WykrSkr.get()) w->object().setActive(true);
    // Otherwise the next soldier made from this object could inherit a charge without its battle
    // cry.
    RunOnStart = false;
}

void Wrog::standOnGround() {
    // A soldier a crew spawns on its vehicle jumps to its seat instead.
    if (ArmiaSkr || PodlozeMAska == sky::LayerMask::none() || object().getComponentInParent<Armia>()) return;
    const sky::Vec3 p = transform().position();
    // The first crossing at a positive distance wins. For a spawn at height 100 with ground at 90,
    // the ray starts at 250, hits after 160 and the soldier is set down at 90.
    for (const sky::RaycastHit& hit : sky::Physics::raycastAll({p.x, p.y + kLookUp}, {0, -1}, kLookDown,
                                                               PodlozeMAska, sky::QueryTriggers::Ignore)) {
        if (hit.distance <= 0) continue;  // started inside a hill: look for where the surface crosses
        transform().setPosition({p.x, hit.point.y, p.z});
        // Clears any fall speed, so the soldier does not start by sinking into the ground it was
        // just put on.
        if (sky::Rigidbody* body = Rig.get()) body->setVelocity({0, 0});
        return;
    }
}

void Wrog::onFrame() {
    sky::Rigidbody* body = Rig.get();
    if (!body || !body->enabled()) return;  // seated: the vehicle carries it
    // Sideways speed is forced every frame while the vertical part is left to gravity and jumps.
    // Frozen, both are held at 0, so the soldier also hangs still in the air.
    body->setVelocity(ZamrozonyT ? sky::Vec2{0, 0} : sky::Vec2{SpeedTemp, body->velocity().y});
    // Angle jumps every half second when GroundCheck measures it; the smoothing spreads that jump
    // over several frames.
    AngleSmoth = sky::math::smoothDampAngle(AngleSmoth, Angle, Vel, 0.1f, sky::Time::deltaTime());
    body->setRotation(AngleSmoth);
}

// ---- checks ----

sky::Routine Wrog::Sprawdzaj() {
    // Measured once before the first wait, so the slope is known from the start and not half a
    // second later.
    GroundCheck();
    while (true) {
        co_await sky::Wait{0.5};
        const float x = transform().position().x;
        Master* m = Master::instance.get();
        if (m && m->Player) {
            // With the player at 1000, a soldier left of 700 is removed.
            if (x < m->Player->position().x - 300) Usun();
            // The line above may already have sent the soldier back, so it is tested again before
            // the check against the end of the level.
            if (object().activeInHierarchy() && x > m->PozKoniec.x - 100) Usun();
        }
        // Ends the routine once the soldier is gone. Crew members come through here still active,
        // because Usun refuses them.
        if (!object().activeInHierarchy()) co_return;
        GroundCheck();
    }
}

void Wrog::GroundCheck() {
    const sky::Vec3 p = transform().position();
    // Two short rays, 3 to either side, give two points on the surface. Heights of 10 on the left
    // and 13 on the right over a width of 6 make atan2(3, 6), about 26.6 degrees.
    const sky::RaycastHit left = sky::Physics::raycast({p.x - 3, p.y}, {0, -1}, 20, PodlozeMAska);
    const sky::RaycastHit right = sky::Physics::raycast({p.x + 3, p.y}, {0, -1}, 20, PodlozeMAska);
    // If either ray misses, as in a jump, the last angle stays.
    if (left && right)
        Angle = std::atan2(right.point.y - left.point.y, right.point.x - left.point.x) * 57.29578f;
}

bool Wrog::CheckIfNotStuck() {
    // The result is true when the soldier IS stuck. Standing still or moving left does not count
    // and clears the counter.
    if (!(SpeedTemp > 0)) {
        Naliczanie = 0;
        return false;
    }
    // Compares the positions stored by the two previous calls, so time is measured in calls, not
    // seconds. A walker held at 500 first stores it twice, then counts 1, 2, 3, and is reported at
    // 4, on the sixth call.
    if (LastPozXNew == LastPozXOld) ++Naliczanie;
    bool stuck = false;
    // While frozen the count may go on, but the report waits until the thaw.
    if (Naliczanie > 3 && !ZamrozonyT) {
        Naliczanie = 0;
        stuck = true;
    }
    // Shifts the samples by one: despite its name, LastPozXNew holds the older one.
    LastPozXNew = LastPozXOld;
    LastPozXOld = transform().position().x;
    return stuck;
}

// ---- behaviour states ----

void Wrog::State(int id) {
    StateId = id;
    // Ids outside 3 to 7 are only recorded. An inactive soldier gets no routine either.
    if (id >= 3 && id <= 7 && object().activeInHierarchy()) startRoutine(StateE(id));
}

float Wrog::pace(float m) const {
    const Master* master = Master::instance.get();
    const float dragonSpeed = master ? master->OldVel : 0;
    // Follows the dragon as long as it is slower than MaxSpeed. With a MaxSpeed of 300, a dragon
    // at 200 and m at 1.1 give 220; a dragon at 300 gives 280 to 319, and m plays no part.
    return dragonSpeed < MaxSpeed ? dragonSpeed * m : MaxSpeed + noise();
}

float Wrog::volumeByDistance() const {
    const float d = ObiektyManager::OdlegloscOdP(transform().position());
    // Full volume up to a distance of 100, then falling with it: 400 gives 0.25. The test for 0
    // avoids a division by zero.
    return d > 0 ? std::min(1.0f, 100 / d) : 1.0f;
}

void Wrog::say(const std::string& path) const {
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio1FromString(path, pitch(0.89f, 1.12f), volumeByDistance());
}

void Wrog::play(const char* state) const {
    if (sky::Animator* a = Anim.get()) a->play(state, 0, 0);
}

// The behaviour routine of a state (3 to 7); it runs at once up to its first wait.
sky::Routine Wrog::StateE(int id) {
    switch (id) {
        case 3:
            return spearThrower();
        case 5:
            return shieldBearer();
        case 6:
            return pursuer();
        case 7:
            return charger();
        // Of the ids State lets through, only 4 lands here.
        default:
            return walker();
    }
}

sky::Routine Wrog::walker() {
    // Positive, so setSpeed also turns the soldier right. The routine can end at once because
    // onFrame keeps applying the stored speed.
    setSpeed(whole(120, 249));
    co_return;
}

sky::Routine Wrog::spearThrower() {
    setSpeed(0);
    play("Atack");
    say("A_Wlucz");
    // Leaves time for the throwing clip before state 4 sets the soldier walking. Nothing in this
    // routine throws; Atak is registered by name for that.
    co_await sky::Wait{0.7};
    State(4);
}

sky::Routine Wrog::shieldBearer() {
    // A random delay keeps bearers started together from moving in step.
    co_await sky::Wait{sky::Random::range(0.0f, 0.9f)};
    const AudioKontener* sounds = AudioKontener::instance.get();
    auto any = [](const std::vector<std::string>& list) {
        return list.empty() ? std::string() : list[sky::Random::range(0, static_cast<int>(list.size()))];
    };
    while (true) {
        // Looked up again after each wait, since the instance may have changed or gone in the
        // meantime.
        sounds = AudioKontener::instance.get();
        if (sounds) say(any(sounds->AAA));
        setSpeed(pace(0.9f));
        // Needed beside the speed: with the dragon standing still the pace is 0, and a speed of 0
        // does not turn the soldier.
        setKierunek(1);
        co_await sky::Wait{sky::Random::range(0.9f, 1.2f)};
        // The strike is a short burst. With the dragon at 200 and below MaxSpeed, one round runs
        // at 180, 220 and 180, then stands for 3.5 seconds facing back.
        setSpeed(pace(1.1f));
        play("Atack");
        co_await sky::Wait{2};
        setSpeed(pace(0.9f));
        sounds = AudioKontener::instance.get();
        if (sounds) say(any(sounds->TarczownikAtak));
        co_await sky::Wait{1};
        sounds = AudioKontener::instance.get();
        if (AudioManager* sound = AudioManager::instance.get(); sound && sounds)
            sound->Audio2FromString(sounds->Metal_Pac, pitch(0.89f, 1.12f), volumeByDistance());
        setSpeed(0);
        setKierunek(-1);
        co_await sky::Wait{3.5};
        setKierunek(1);
    }
}

sky::Routine Wrog::pursuer() {
    // Without a dragon the pursuit holds still and looks again on its next pass.
    auto dragonX = [](float& x) {
        const Master* m = Master::instance.get();
        if (!m || !m->Player) return false;
        x = m->Player->position().x;
        return true;
    };
    auto oldVel = [] {
        const Master* m = Master::instance.get();
        return m ? m->OldVel : 0.0f;
    };
    play("Atack_GdyStoi");
    if (!ChargeA.empty())
        if (AudioManager* sound = AudioManager::instance.get())
            sound->Audio3FromString(ChargeA[sky::Random::range(0, static_cast<int>(ChargeA.size()))],
                                    pitch(0.89f, 1.12f), volumeByDistance());
    co_await sky::Wait{sky::Random::range(0.26f, 0.6f)};
    // Tiredness, raised by 0.1 at the end of each full pass. With the dragon at 200 and below
    // MaxSpeed, the first three passes open at 220, 200 and 180. A pass cut short for lack of a
    // dragon does not tire.
    float s = 0;
    while (true) {
        setSpeed(pace(1.1f - s));
        co_await sky::Wait{1};
        // The stuck test stands first because it also records the position; behind the speed test
        // it would miss samples whenever the soldier is slow.
        if (CheckIfNotStuck() && SpeedTemp > 50) {
            setSpeed(whole(80, 239));
            co_await sky::Wait{sky::Random::range(0.56f, 1.12f)};
            setSpeed(0);
            play("Atack_GdyStoi");
            co_await sky::Wait{2.5};
        }
        float px = 0;
        if (!dragonX(px)) {
            setSpeed(0);
            co_await sky::Wait{1};
            continue;
        }
        // Handles a dragon that has almost stopped with the soldier more than 20 past it: the
        // soldier looks back, strikes, then runs on to the right.
        if (oldVel() < 100 && transform().position().x > px + 20) {
            setSpeed(0);
            setKierunek(-1);
            play("Atack_GdyStoi");
            co_await sky::Wait{0.5};
            setSpeed(whole(100, 149));
            co_await sky::Wait{0.5};
        } else {
            setSpeed(pace(1));
        }
        // The two distances differ on purpose of the wait: with the dragon at 1000, a soldier
        // beyond 1500 stops and moves again only once the gap is 200 or less.
        if (dragonX(px) && transform().position().x > px + 500) {
            setSpeed(0);
            setKierunek(-1);
            while (true) {
                if (!dragonX(px)) break;
                if (transform().position().x <= px + 200) break;
                co_await sky::Wait{0.1};
                // Repeated at each look, so a speed set from elsewhere during the wait does not
                // last.
                setSpeed(0);
                setKierunek(-1);
            }
            play("Atack_GdyStoi");
            co_await sky::Wait{1};
            setKierunek(1);
            setSpeed((1.1f - s) * whole(100, 199));
        }
        play("Atack");
        // Taken straight from the dragon's speed, without the MaxSpeed limit that pace applies.
        setSpeed(oldVel() * (1 - s));
        co_await sky::Wait{1.5};
        if (CheckIfNotStuck() && SpeedTemp > 50) {
            setSpeed(whole(80, 239));
            sky::log("Cofam");
            co_await sky::Wait{sky::Random::range(0.56f, 1.12f)};
            setSpeed(0);
            play("Atack_GdyStoi");
            co_await sky::Wait{2.5};
        }
        setSpeed(pace(1.1f - s));
        co_await sky::Wait{1.5};
        s += 0.1f;
    }
}

sky::Routine Wrog::charger() {
    auto oldVel = [] {
        const Master* m = Master::instance.get();
        return m ? m->OldVel : 0.0f;
    };
    setSpeed(0);
    // A soldier flagged to run at once, such as a spartan from a fallen chariot, skips the cry and
    // the 1.5 seconds.
    if (!RunOnStart) {
        play("Atack");
        say(sky::Random::split() ? "A_Atak1" : "A_Atak2");
        co_await sky::Wait{1.5};
        say(sky::Random::split() ? "A_Charge1" : sky::Random::split() ? "A_Charge2" : "A_Charge3");
    }
    while (true) {
        const float v = oldVel();
        // With a MaxSpeed of 300, before the noise: a dragon at 0 gives 150, at 100 gives 140, at
        // 250 gives 350, and at 300 or more gives 300.
        setSpeed(noise() + (v < MaxSpeed ? (v < 50 ? MaxSpeed * 0.5f : v * 1.4f) : MaxSpeed));
        while (true) {
            // A position without a screen fraction counts as the left edge, so the soldier keeps
            // running.
            const float fraction = Master::screenFraction(transform().position()).value_or(0);
            // Drawn anew every frame, so chargers stop at different places, at the latest just
            // past 80 % of the screen.
            const float threshold = sky::Random::range(0.7f, 0.8f);
            // Catches a dragon that sped up after the charge began. With a MaxSpeed of 300, a
            // soldier at 140 and a dragon at 160 pass both tests, and the soldier goes up to 280
            // to 319.
            if (SpeedTemp < oldVel() && SpeedTemp < MaxSpeed * 0.5f) setSpeed(MaxSpeed + noise());
            if (CheckIfNotStuck()) {
                // A push upwards to hop over whatever holds the soldier back.
                if (sky::Rigidbody* body = Rig.get())
                    body->addForce({0, whole(50, 59)}, sky::ForceMode::Impulse);
                if (sky::Random::split())
                    say(sky::Random::split() ? "Jump_1" : sky::Random::split() ? "Jump_2" : "Jump_3");
            }
            if (fraction > threshold) break;
            co_await sky::NextFrame{};
        }
        setSpeed(0);
        setKierunek(-1);
        // Waits for the dragon; without one it holds and looks again.
        while (true) {
            const Kulka* dragon = liveDragon();
            // Also true once the dragon has passed the soldier, so the wait cannot outlast an
            // overtaking dragon.
            if (dragon && transform().position().x <= dragon->transform().position().x + 400) break;
            co_await sky::Wait{0.1};
        }
        play("Atack");
        say(sky::Random::split() ? "A_Atak1" : "A_Atak2");
        co_await sky::Wait{0.1};
        co_await sky::Wait{1};
    }
}

// ---- attacks ----

void Wrog::throwProjectile(sky::Vec2 velocity) {
    sky::Transform* from = WluczniaKont.get();
    const sky::Template* t = loaded(Nabuj, "projectile", object());
    sky::SpawnPool* pool = poolP();
    // Leaves before the hand is emptied, so a soldier that cannot throw keeps its weapon in view.
    if (!from || !t || !pool) return;
    sky::SceneObject* shot = pool->spawn(*t, from->position(), from->rotation());
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio1FromString(DzwiekStrzalu, pitch(0.87f, 1.34f), volumeByDistance());
    if (shot)
        if (sky::Rigidbody* body = shot->getComponent<sky::Rigidbody>()) body->setVelocity(velocity);
    if (sky::Transform* hand = Trzymak.get()) hand->object().setActive(false);
    if (Dym) {
        Master* m = Master::instance.get();
        ObiektyManager* registry = ObiektyManager::instance.get();
        if (m && registry && registry->PartDSmal().get()) {
            m->PartKol = sky::Color::white();
            m->PartSize = 50;
            pool->spawn(*registry->PartDSmal().get(), from->position());
        }
    }
}

void Wrog::Atak() {
    // The facing, 1 or -1, gives the sideways sign: a force of 300 facing left throws at -300.
    throwProjectile({NabujForceX * static_cast<float>(KierunekTemp), NabujForceY});
}

void Wrog::AtakLucznik() {
    const float d = ObiektyManager::OdlegloscOdP(transform().position());
    // Adds half the distance to the sideways force: 200 at a distance of 400 gives 400. The upward
    // speed is fixed here, so NabujForceY has no effect on this throw.
    throwProjectile({(NabujForceX + 0.5f * d) * static_cast<float>(KierunekTemp), 280});
}

void Wrog::Okrzyk() {
    if (ChargeA.empty()) return;
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio3FromString(ChargeA[sky::Random::range(0, static_cast<int>(ChargeA.size()))],
                                pitch(0.89f, 1.12f), volumeByDistance());
}

// ---- contacts and death ----

void Wrog::onTriggerEnter(sky::Collider& other) {
    // Contacts reach inactive components' objects only through the engine's own checks; a soldier
    // that died earlier in the same dispatch is gone.
    if (!object().activeInHierarchy()) return;
    const sky::Vec3 me = transform().position();
    const sky::Vec3 them = other.transform().position();
    Master* m = Master::instance.get();
    // The other object's layer decides the outcome. Each case that sets wektor does so before
    // Zabij, which hands it to the corpse.
    switch (other.object().layer()) {
        case kDragonBodyLayer: {
            // Thrown away from the middle of the body (segment 2), or from the dragon itself.
            sky::Vec3 from = them;
            if (const Kulka* dragon = liveDragon()) {
                from = dragon->transform().position();
                if (dragon->WagonLista.size() > 2)
                    if (const KulaOgon* seg = dragon->WagonLista[2].get()) from = seg->transform().position();
            }
            const sky::Vec2 n = unit((me - from).xy());
            const float v = m ? m->OldVel : 0;
            // The absolute value sends the corpse upwards even when the soldier is below the
            // dragon. At a speed of 200 with a direction of (0.6, -0.8) it gets (240, 320).
            wektor = {2 * v * n.x, 2 * v * std::fabs(n.y), 0};
            Zabij();
            break;
        }
        case kBlastLayer: {
            const sky::Vec2 n = unit((me - them).xy());
            wektor = {300 * n.x, 600 * std::fabs(n.y), 0};
            Zabij();
            break;
        }
        case kFireLayer:
            // Fire-layer objects with this tag freeze the soldier; the others kill it.
            if (other.object().compareTag("F")) {
                setZamrozony(true);
                break;
            }
            {
                const sky::Vec2 n = unit((me - them).xy());
                wektor = {350 * n.x, 350, 0};
            }
            Zabij();
            break;
        case kWaterLayer:
            // Sets no launch velocity, so the corpse gets the default from onEnable.
            PodWoda = true;
            Zabij();
            break;
        case kLethalLayer: {
            ObiektyManager* registry = ObiektyManager::instance.get();
            if (m) {
                m->PartDymKol = sky::Color::black();
                m->PartSize = 10;
                m->PartSpeed = 500;
            }
            if (sky::SpawnPool* pool = poolP(); pool && registry && registry->PartOwca_.get())
                pool->spawn(*registry->PartOwca_.get(), me);
            Zabij();
            break;
        }
        default:
            break;
    }
}

void Wrog::Zabij() {
    // A soldier already back in the pool cannot die again, so reward, combo and kill count are
    // given once per life.
    if (!object().activeInHierarchy()) return;
    // Read before SpamujDeth, which puts the soldier away; the combo below still needs the place
    // of death.
    const sky::Vec3 at = transform().position();
    SpamujDeth();
    Master* m = Master::instance.get();
    if (m) removeFrom(m->Wrogowie, trans.get());
    if (AudioManager* sound = AudioManager::instance.get()) {
        const AudioKontener* sounds = AudioKontener::instance.get();
        // The frozen flag is still valid after the soldier was put away, because it is cleared
        // only by onEnable. A frozen soldier breaks with an ice sound instead of its own.
        const std::vector<sky::AudioClipPtr>* clips =
            ZamrozonyT ? (sounds ? &sounds->IceChrup : nullptr) : &SKiled;
        if (clips && !clips->empty())
            sound->Audio2S((*clips)[sky::Random::range(0, static_cast<int>(clips->size()))],
                           pitch(0.78f, 1.23f), 1);
    }
    if (m) m->ZliczanieKombo(at);
    enemykills::count();
    if (Armia* crew = ArmiaSkr.get()) crew->Zabity(IdArm);
    // Cleared after the crew was told, so the object's next life is not taken for a crew member.
    ArmiaSkr = nullptr;
}

void Wrog::SpamujDeth() {
    // Position and rotation are copied before the soldier goes back to the pool, as the corpse
    // takes its exact place.
    const sky::Vec3 at = transform().position();
    const sky::Quat turn = transform().rotation();
    if (Master* m = Master::instance.get()) {
        m->PodajMonety = IleMamKasy;
        m->Score(Nagroda, at);
    }
    // The soldier leaves before the corpse is spawned, so the two do not stand in the same spot.
    // Without a pool it is only switched off and no corpse follows.
    if (sky::SpawnPool* pool = poolP())
        pool->despawn(&object());
    else
        object().setActive(false);
    const sky::Template* corpse = loaded(RycerzDeth, "corpse", object());
    sky::SpawnPool* pool = poolP();
    if (!corpse || !pool) return;
    if (sky::SceneObject* body = pool->spawn(*corpse, at, turn))
        if (sky::Rigidbody* rb = body->getComponent<sky::Rigidbody>()) {
            // A corpse reused from the pool could still carry the spin of its last use.
            rb->setAngularVelocity(0);
            rb->setVelocity({wektor.x, wektor.y});
        }
}

void Wrog::Usun() {
    // Crew members are refused, because their crew has to hear of a loss through Zabij.
    if (!object().activeInHierarchy() || ArmiaSkr) return;
    if (sky::SpawnPool* pool = poolP())
        pool->despawn(&object());
    else
        object().setActive(false);
    if (Master* m = Master::instance.get()) removeFrom(m->Wrogowie, trans.get());
}

// Speed, Kierunek and Zamrozony are registered with their setters, so writing them by name also
// turns the figure, switches clips or starts the freeze effects, just as a call from code does.
SKY_COMPONENT(Wrog) {
    t.field("RunOnStart", &Wrog::RunOnStart)
        .field("IdArm", &Wrog::IdArm)
        .field("PodlozeMAska", &Wrog::PodlozeMAska)
        .field("Trzymak", &Wrog::Trzymak)
        .field("WluczniaKont", &Wrog::WluczniaKont)
        .field("Dym", &Wrog::Dym)
        .field("NabujForceX", &Wrog::NabujForceX)
        .field("NabujForceY", &Wrog::NabujForceY)
        .field("Anim", &Wrog::Anim)
        .field("StateId", &Wrog::StateId)
        .field("RycerzDeth", &Wrog::RycerzDeth)
        .field("SKiled", &Wrog::SKiled)
        .field("WykrSkr", &Wrog::WykrSkr)
        .field("NabujNazwa", &Wrog::NabujNazwa)
        .field("DzwiekStrzalu", &Wrog::DzwiekStrzalu)
        .field("MaxSpeed", &Wrog::MaxSpeed)
        .field("IleMamKasy", &Wrog::IleMamKasy)
        .field("Zabijak", &Wrog::Zabijak)
        .field("Lud", &Wrog::Lud)
        .field("Nagroda", &Wrog::Nagroda)
        .field("ChargeA", &Wrog::ChargeA)
        .method("State", &Wrog::State)
        .method("Zabij", &Wrog::Zabij)
        .method("Usun", &Wrog::Usun)
        .method("Atak", &Wrog::Atak)
        .method("AtakLucznik", &Wrog::AtakLucznik)
        .method("Okrzyk", &Wrog::Okrzyk)
        .property("Speed", &Wrog::getSpeed, &Wrog::setSpeed)
        .property("Kierunek", &Wrog::getKierunek, &Wrog::setKierunek)
        .property("Zamrozony", &Wrog::getZamrozony, &Wrog::setZamrozony);
}
