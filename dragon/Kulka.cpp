/*
 * Drives the player's dragon from one held-finger flag, TOUCHtemp. The physics step tests the
 * ground around the dragon, calls setunderGround when it enters or leaves, and applies the forces
 * for air or ground. The frame update reads those results to choose facing, sounds, animations and
 * trails, and hands DotykaPowierzchni back to the physics step. At its start the dragon registers
 * itself as `instance` and builds the chain of KulaOgon segments that follows it. Finger and
 * ground state together decide between the flight layer and the press layer, so a change to one
 * path has to be checked against the other.
 */
#include "dragon/Kulka.h"

#include <algorithm>
#include <cmath>

#include "dragon/KulaOgon.h"
#include "dragon/Miny.h"
#include "dragon/Pancerz.h"
#include "dragon/Strzelado.h"
#include "engine/core/Register.h"
#include "engine/input/Input.h"
#include "engine/pool/Pool.h"
#include "engine/ui/UIWidget.h"
#include "publisher/SystemManager.h"
#include "run/Camera_T.h"
#include "run/Master.h"
#include "run/TrigerDragon.h"
#include "services/AudioKontener.h"
#include "services/AudioManager.h"
#include "services/DataCR.h"
#include "services/ObiektyManager.h"
#include "services/PlayerManager.h"
#include "services/SortingLayers.h"

sky::Ref<Kulka> Kulka::instance;
// Static, so a listener subscribes without knowing a particular dragon and stays subscribed when
// another dragon takes over.
sky::Event<bool> Kulka::JestDotyk;

namespace {

// The fixed numbers of the dragon's physics step (the tuning a template may change is in Kulka's
// fields). Speeds are in world units per second; TimeG counts 40 a second underground.
namespace tuning {
// Speed limits, first in every step.
constexpr float kLimitDamping = 0.99f;  // factor on a speed beyond its limit
constexpr float kMinSpeedRaise = 1;     // added to x below MinSpeedX, towards +x whatever the direction
// The finger held.
constexpr float kStandingSpeed = 10;    // at most this along the run direction, a press gives a kick
constexpr float kPressKick = 20;        // that kick along x; the vertical speed is dropped
constexpr float kPressDamping = 0.99f;  // factor on x while the finger pushes down above the ground
constexpr float kSensorRadius = 4;      // the layer-16 sensor's circle
// Above the ground.
constexpr float kRiseFrom = 2;       // Skocznosc damps a rise faster than this
constexpr float kAirDragFrom = 150;  // faster than this the air slows x
constexpr float kAirDrag = 0.999f;   // factor on x for that
// Underground.
constexpr float kGroundDragFrom = 200;      // faster than this, either way, the ground slows x
constexpr float kGroundDrag = 0.999f;       // factor on x for that
constexpr float kMinSpeedAfter = 10;        // TimeG from which the minimum speed is restored
constexpr float kDiveRiseDamping = 0.89f;   // finger down: factor on a rise
constexpr float kDiveFallFrom = -100;       // finger down: a fall faster than this is damped
constexpr float kDiveFallDamping = 0.95f;   // factor on that fall
constexpr float kClimbRiseDamping = 0.98f;  // finger up: factor on a rise
constexpr float kClimbFloor = 50;           // finger up: the push grows with TimeG, from this at least
constexpr float kClimbPerSpeed = 3;         // and by this for each unit of forward speed
// At this rate the TimeG limits read as times: 10 is a quarter of a second underground, 40 is one
// second.
constexpr float kTimeGPerSecond = 40;
// Oxygen.
constexpr float kFullOxygen = 2;          // on every ground entry and exit
// A full 2 lasts 5 seconds at this rate; the bar appears at 1 or less, after 2.5 seconds.
constexpr float kOxygenPerSecond = 0.4f;  // used underground
constexpr float kGasp = 0.05f;            // out of oxygen: life lost and oxygen given back each step
constexpr float kLastLife = 1;            // the health offer opens at this life or less (above 0)
constexpr float kHalfLifeWithin = 0.01f;  // and within this of half the starting life
// Ground entry and exit.
constexpr float kHardPlunge = 350;     // |v.y| of an entry that stains the ground and bursts more
constexpr float kNukeBlastFrom = 100;  // |v.y| from which the nuke kind blasts in and out
constexpr float kLongDive = 40;        // TimeG after which an exit stains the ground
constexpr float kThrowAfter = 10;      // TimeG after which the exit throws the dragon out
constexpr float kThrowBase = 10;       // the throw's impulse: TimeG / kThrowTimeGPerUnit + this
constexpr float kThrowTimeGPerUnit = 20;
constexpr int kBurst = 10;     // dirt particles at a ground edge
constexpr int kBigBurst = 20;  // at a hard plunge or a long dive
}  // namespace tuning

float randomPitch(float a, float b) {
    return sky::Random::range(a, b);
}

// This lookup and the two after it can give null when the service or pool is not there, so callers
// test the result before using it.
AudioManager* audio() {
    return AudioManager::instance.get();
}

AudioKontener* soundLists() {
    return AudioKontener::instance.get();
}

sky::SpawnPool* poolP() {
    return sky::PoolManager::get("P");
}

void setTrailEmitting(const sky::Ref<sky::Trail>& trail, bool on) {
    if (sky::Trail* t = trail.get()) t->setEmitting(on);
}

// The audio source that rides with a trail (the super-speed and boost roars).
void setTrailSound(const sky::Ref<sky::Trail>& trail, bool on) {
    if (sky::Trail* t = trail.get())
        if (sky::AudioSource* s = t->object().getComponent<sky::AudioSource>()) s->setEnabled(on);
}

// Sets the local X angle and keeps the other two. A rotation has two Euler triples; the one with the
// smaller Y and Z is kept, so writing 180 and then -180 leaves the look as the first write made it.
void setLocalAngleX(sky::Transform* t, float x) {
    if (!t) return;
    const sky::Vec3 e = t->localEulerAngles();
    // Example: angles that read back as 0, 180, 180 have the twin 180, 360, 360. Its Y and Z count
    // as 0 through deltaAngle, so the twin's pair is kept and only X decides how the look is
    // turned.
    const sky::Vec3 twin{180 - e.x, e.y + 180, e.z + 180};
    auto size = [](const sky::Vec3& v) {
        return std::abs(sky::math::deltaAngle(0, v.y)) + std::abs(sky::math::deltaAngle(0, v.z));
    };
    const sky::Vec3& keep = size(twin) < size(e) ? twin : e;
    t->setLocalEulerAngles({x, keep.y, keep.z});
}

}  // namespace

// ---- small helpers ----

sky::Vec2 Kulka::velocity() const {
    // Without a body the speed reads as zero, and setVelocity and force do nothing, so callers
    // need no null check of their own.
    const sky::Rigidbody* body = Rig.get();
    return body ? body->velocity() : sky::Vec2{};
}

void Kulka::setVelocity(sky::Vec2 v) {
    if (sky::Rigidbody* body = Rig.get()) body->setVelocity(v);
}

void Kulka::force(sky::Vec2 f) {
    if (sky::Rigidbody* body = Rig.get()) body->addForce(f);
}

bool Kulka::groundOverlaps(sky::Vec2 at, float radius) const {
    // The radius decides what is asked: the physics step passes RadiiusKol to learn whether the
    // dragon is in the ground, and Dzwieki passes 1.1 times RadiousKolSet to learn whether it
    // touches the surface.
    return sky::Physics::overlapCircle(at, radius, whatIsGround) != nullptr;
}

bool Kulka::riderBool(const char* name) const {
    // A missing rider reads as false, so the "not diving yet" tests still pass without one and the
    // wings are still told.
    const sky::Animator* rider = Anim.get();
    return rider && rider->getBool(name);
}

bool Kulka::wingsLive() const {
    // Callers use AnimWings directly after this test, so it has to cover both a missing animator
    // and wings that are inactive in the hierarchy.
    const sky::Animator* wings = AnimWings.get();
    return wings && wings->object().activeInHierarchy();
}

void Kulka::setRiderBool(const char* name, bool on, bool wings) {
    // Rider and wings share their parameter names. An entry into the ground passes false for
    // `wings`, while a press, a release and an exit pass true.
    if (sky::Animator* rider = Anim.get()) rider->setBool(name, on);
    if (wings && wingsLive()) AnimWings->setBool(name, on);
}

// ---- creation, enable, start ----

void Kulka::onCreate() {
    // The run model's life-loss gate: the registered dragon takes a loss unless it is of kind 2.
    PlayerManager::hurtDragon = [] {
        // The dragon is looked up at each loss instead of being captured, so the hook serves
        // whichever one is registered at that moment. This dragon becomes the target only when
        // startRoutineBody sets `instance`.
        Kulka* dragon = instance.get();
        if (!dragon || dragon->RodzajSmoka == 2) return false;
        dragon->Hurt();
        return true;
    };
    sky::Engine& engine = sky::Engine::current();
    // The rider is made here, before the start routine runs, because StworzenieWagonow needs Anim
    // to put her on her seat.
    if (const sky::Template* t = engine.loadTemplate("Prefab/PrincesAnim")) {
        if (sky::SceneObject* rider = engine.instantiate(*t, transform().position(), sky::Quat::identity()))
            Anim = rider->getComponentInChildren<sky::Animator>(true);
    }
    Rig = getComponent<sky::Rigidbody>();
}

void Kulka::gestureHandlers(bool on) {
    // Removing first means that calling this with true twice in a row still leaves one
    // subscription for each gesture.
    sky::Gestures::swipe().remove(this, &Kulka::On_Swipe);
    sky::Gestures::touchUp().remove(this, &Kulka::On_TouchUp);
    if (!on) return;
    sky::Gestures::swipe().add(this, &Kulka::On_Swipe);
    sky::Gestures::touchUp().add(this, &Kulka::On_TouchUp);
}

void Kulka::onEnable() {
    gestureHandlers(true);
}

void Kulka::onDisable() {
    gestureHandlers(false);
}

void Kulka::onDestroy() {
    gestureHandlers(false);
}

void Kulka::On_Swipe(const sky::Gesture&) {}

void Kulka::On_TouchUp(const sky::Gesture&) {
    // Only this flag is cleared; the held state TOUCHtemp is left as it was.
    touchUpFlag_ = false;
}

void Kulka::onStart() {
    startRoutine(startRoutineBody());
}

sky::Routine Kulka::startRoutineBody() {
    Master* master = Master::instance.get();
    // A magnet of this run still on carries over to this dragon's collector.
    if (master) {
        const double now = sky::Time::time();
        master->MamMagnez = std::any_of(master->coinMagnets.begin(), master->coinMagnets.end(),
                                        [now](const Master::CoinMagnet& m) { return m.until > now; });
    }
    // A dragon that starts inside the ground takes the press layer at once. RadiiusKol still holds
    // its configured value here, because the collider's radius is read further down, and into
    // RadiousKolSet.
    if (groundOverlaps(transform().position().xy(), RadiiusKol)) object().setLayer(kPressLayer);
    if (OnStartRozwalacz) setRozwalacz(true);
    if (const PlayerManager* run = PlayerManager::instance.get()) {
        static constexpr float kSwordPower[] = {3, 5, 8, 15, 20, 30, 40};
        // KtoryMiecz is an index into the table: 2 gives a power of 8. An index outside 0 to 6
        // leaves MocMiecza as it was.
        if (run->KtoryMiecz >= 0 && run->KtoryMiecz < 7) MocMiecza = kSwordPower[run->KtoryMiecz];
    }
    PartOwca = sky::TemplateRef("Prefab/PExploOwca");
    // The collider's radius replaces the configured one. From here on RadiiusKol is derived from
    // it: the full radius while the finger is held, nine tenths of it after a release.
    if (const sky::CircleCollider* body = getComponent<sky::CircleCollider>()) RadiousKolSet = body->radius();
    StworzKoszDoSkaowania();
    if (master) {
        TlenPrel = master->PrelTlen;
        if (sky::AudioListener* ears = master->CamAudioListener.get()) ears->setEnabled(false);
    }
    instance = this;
    if (sky::ParticleSystem* dirt = PartikleGround.get()) dirt->emissionEnabled = false;
    // The dragon's own hurt sprites go in first and StworzenieWagonow appends those of the
    // segments. The loop that hides them has to come after both, or the body's hurt sprites would
    // stay visible.
    for (const sky::Ref<sky::SceneObject>& o : Ranny) RannySprite.push_back(o);
    trans = &transform();
    if (sky::Trail* smoke = Trail__Dym.get()) {
        smoke->sortingLayer = sortinglayers::id("Plan3");
        smoke->sortingOrder = 5;
    }
    StworzenieWagonow();
    for (const sky::Ref<sky::SceneObject>& o : RannySprite)
        if (o) o->setActive(false);
    co_await sky::Wait{0.5};
}

// The bin for the dragon's remains: every dragon makes a new one and throws the old one away with
// whatever lies under it (a dead dragon, its segments, revive effects).
void Kulka::StworzKoszDoSkaowania() {
    sky::SceneObject* bin = sky::Engine::current().createObject("DoSkaowania");
    Master* master = Master::instance.get();
    if (!master) return;
    if (master->DoSakowania) sky::destroy(master->DoSakowania.get());
    master->DoSakowania = bin;
}

void Kulka::StworzenieWagonow() {
    // The body is built from front to back, each segment linked to the one made before it. A
    // missing template, or one without a KulaOgon, ends the body there, because the next segment
    // would have nothing to follow; the dragon then runs with a shorter body.
    sky::Engine& engine = sky::Engine::current();
    const sky::Vec3 at = transform().position();
    Pancerz* dresser = Pancerz::instance.get();
    KulaOgon* previous = nullptr;
    bool seated = false;
    for (int i = 0; i < IleWagonow; ++i) {
        const sky::Template* t =
            i < static_cast<int>(Wagon.size()) ? Wagon[static_cast<size_t>(i)].get() : nullptr;
        sky::SceneObject* o = t ? engine.instantiate(*t, at, sky::Quat::identity()) : nullptr;
        KulaOgon* seg = o ? o->getComponent<KulaOgon>() : nullptr;
        if (!seg) {
            sky::logError("Kulka: ", object().path(), " has no segment template with a KulaOgon for segment ",
                          i, "; the body stops there");
            if (o) sky::destroy(o);
            break;
        }
        seg->KulkaSkr = this;
        seg->setEnabled(true);
        // KulaOgon's physics step walks WagonLista from id + 1, so the id has to equal the index
        // at which the segment is stored. Stopping at the first failure keeps the two in step.
        seg->id = i;
        WagonLista.push_back(seg);
        if (seg->KontPancerz && dresser) dresser->PancKont.push_back(seg->KontPancerz);
        // On a power-up dragon the segments grow in one after another: the delay is i / 15
        // seconds, so segment 3 starts 0.2 seconds after segment 0. The small scale is set first,
        // as the starting point of the tween.
        if (JestemPoerUp && seg->SprajktKont) {
            sky::Transform& look = *seg->SprajktKont;
            look.setLocalScale({0.1f, 0.1f, 0.1f});
            sky::Tweens::defaultEase = sky::Ease::OutElastic;
            sky::Tweens::scale(look, {1, 1, 1}, 0.9f).delay(static_cast<float>(i) / 15.0f);
        }
        for (const sky::Ref<sky::SceneObject>& r : seg->Ranny) RannySprite.push_back(r);
        if (seg->Siodlo) Siodelka.push_back(seg);
        if (i == GdzieKsiezniczka) {
            if (sky::Animator* rider = Anim.get(); rider && seg->SiedzDlaKsiezni) {
                rider->transform().setParent(seg->SiedzDlaKsiezni.get(), false);
                rider->transform().setLocalPosition({0, 0, 0});
                seated = true;
            }
        }
        // Segment 0 follows the head's position but takes its angle from Srodek, since onFrame
        // turns that centre along the flight direction and not the dragon's own transform.
        if (i == 0) {
            seg->target = &transform();
            seg->targetRot = Srodek;
        } else {
            // This runs from segment 1 on, so with GdzieWings at 0 the wings are not moved to a
            // segment.
            if (i == GdzieWings && myWings) {
                myWings->setParent(&seg->transform(), false);
                myWings->setLocalPosition({0, 0, 0});
                myWings->setLocalScale({2, 2, 2});
            }
            seg->target = &previous->transform();
            seg->targetRot = &previous->transform();
        }
        // This is a starting value: while a Master exists, the segment's own physics step replaces
        // it with one that depends on the player's speed.
        seg->TimeDamp = Opoznienie;
        previous = seg;
        LastWagon = seg;
    }
    if (Anim && !seated && IleWagonow > 0)
        sky::logWarning("Kulka: ", object().path(), " has no seat for the princess on segment ",
                        GdzieKsiezniczka);
    // The armour is chosen after the loop, when PancKont holds the mounts of the segments just
    // built. Without saved upgrades armour 0 is asked for.
    if (dresser) {
        const DataCR* data = DataCR::instance.get();
        dresser->KtoryPancerz(data && !data->UgradeItems.empty() ? data->UgradeItems[0] : 0);
    }
}

// ---- the finger ----

void Kulka::setTOUCH(bool touch) {
    // Death freezes TOUCHtemp. If the finger was down at that moment, later calls change nothing;
    // if it was up, they run the release part below, whatever `touch` says.
    if (!Zabity) {
        TOUCHtemp = touch;
        if (touch) {
            JestDotyk.raise(true);
            Dotyk = true;
            object().setLayer(kPressLayer);
            if (!wAtakuTemp) setwAtaku(true);
            return;
        }
    }
    if (TOUCHtemp) return;  // a dead dragon whose finger was down
    Dotyk = false;
    // The smaller circle makes a released dragon count as out of the ground a little earlier: with
    // a collider radius of 10 the test uses 9, and the physics step goes back to 10 while the
    // finger is held.
    RadiiusKol = 0.9f * RadiousKolSet;
    // A release underground leaves the dive pose, the layer and the attack face alone;
    // setunderGround(false) resets them when the dragon comes out.
    if (!underGroundTemp) {
        if (riderBool("Nurkuj")) setRiderBool("Nurkuj", false, true);
        object().setLayer(kFlightLayer);
        if (wAtakuTemp) setwAtaku(false);
    }
}

// ---- each frame ----

void Kulka::onFrame() {
    if (sky::Input::keyDown(sky::Key::Space)) setTOUCH(true);
    if (sky::Input::keyUp(sky::Key::Space)) setTOUCH(false);

    const sky::Vec2 v = velocity();
    // Between -1 and 1 the facing is kept, so a dragon almost at rest does not flip back and
    // forth. In flight it is kept as well.
    if (v.x < -1 && !LataT && KierT != -1) setKier(-1);
    if (v.x > 1 && !LataT && KierT != 1) setKier(1);
    // Near a standstill the direction means little, so the last angle stays. Otherwise a velocity
    // of (100, 100) turns the centre to 45 degrees; the factor converts radians to degrees.
    if (v.length() > 1)
        if (sky::Transform* centre = Srodek.get()) {
            const sky::Vec3 e = centre->localEulerAngles();
            centre->setLocalEulerAngles({e.x, e.y, std::atan2(v.y, v.x) * 57.29578f});
        }
    Dzwieki();
    SprWjakimObJest();
    SprawdzajPredkosc();

    // PodZiemiaOld outlasts PodZiemiaNew: klatki counts the frames since the ground was left, and
    // the fourth one clears it. PodZiemiaNew is updated last, so it lags one frame behind
    // PodZiemiaBool.
    if (PodZiemiaNew) {
        klatki = 0;
        PodZiemiaOld = true;
    } else if (PodZiemiaOld) {
        if (++klatki > 3) PodZiemiaOld = false;
    }
    PodZiemiaNew = PodZiemiaBool;
}

void Kulka::Dzwieki() {
    // Sorts the dragon into one of three states: in the ground, on it or in the air. NaZiemi and
    // PodZiemiaB remember which one has been handled, so a landing or an entry starts its clip and
    // animation once and not every frame. The contact found here is also what the following
    // physics steps use for lift and air drag.
    DotykaPowierzchni = groundOverlaps(transform().position().xy(), 1.1f * RadiousKolSet);
    if (DotykaPowierzchni && !underGroundTemp) {
        const Master* master = Master::instance.get();
        force({SpeedPoZiemi + (master ? master->Przyspieszenie : 0), 0});
        if (LataT) setLata(false);
    }
    sky::AudioSource* source = getComponent<sky::AudioSource>();
    bool inAir = !DotykaPowierzchni;
    if (!inAir) {
        SuszujeTemp = true;
    } else if (SuszujeTemp) {
        // Leaving the surface by running or bouncing off it plays the take-off sound through
        // setSuszuje. After a dive BylPodZiemia is still set and holds it back, as the exit has a
        // sound of its own.
        if (!BylPodZiemia) setSuszuje(false);
    }
    if (!inAir) {
        if (source) source->mute = false;
        if (PodZiemiaBool) {
            // A landing clears this flag. If the dragon leaps out and dives in again before a
            // frame sees it land, the underground clip simply goes on, since it was muted in the
            // air and not stopped.
            if (PodZiemiaB) return;
            if (wingsLive()) AnimWings->setBool("Biegnie", false);
            NaZiemi = false;
            PodZiemiaB = true;
            if (source) {
                source->clip = PozZiemiaA;
                source->play();
            }
            return;
        }
        if (NaZiemi) return;
        // Landing.
        BylPodZiemia = false;
        if (AudioManager* sound = audio(); sound && soundLists())
            sound->Audio3S(AudioKontener::drawClip(soundLists()->SnowHit, 3), randomPitch(0.89f, 1.22f),
                           0.3f);
        const int r = sky::Random::range(0, 3);
        if (!Atak)
            if (sky::Animator* rider = Anim.get())
                rider->crossFade(r == 0 ? "Uderzenie" : r == 1 ? "Uderzenie2" : "Uderzenie3", 0.2f);
        // For listeners false means a landing and true a press, sent by setTOUCH. Lifting the
        // finger raises nothing.
        JestDotyk.raise(false);
        if (wingsLive()) AnimWings->setBool("Biegnie", true);
        NaZiemi = true;
        PodZiemiaB = false;
        if (source) {
            source->clip = Snow;
            source->play();
        }
        return;
    }
    if (!PodZiemiaBool) {
        if (!LataT) setLata(true);
        if (source) source->mute = true;
        NaZiemi = false;
    }
}

void Kulka::SprWjakimObJest() {
    const sky::Vec3 at = transform().position();
    // LastPoz also moves on away from layer 16, so a mark needs more than 8 units since the last
    // stored position, not since the last mark.
    if (sky::Vec3::distance(at, LastPoz) > 8) {
        LastPoz = at;
        if (KolizjaTeren16) {
            const Master* master = Master::instance.get();
            sky::SpawnPool* pool = poolP();
            if (master && pool && !master->Plamki.empty() && master->Plamki[0].get())
                if (sky::SceneObject* mark = pool->spawn(master->Plamki[0], at, sky::Quat::identity())) {
                    const sky::Vec3 e = mark->transform().eulerAngles();
                    mark->transform().setEulerAngles(
                        {e.x, e.y, static_cast<float>(sky::Random::range(-360, 360))});
                }
        }
    }
    if (KolizjaTeren16) {
        setTrailEmitting(Trail__, false);
        // The object lookup runs every eleventh frame on this layer. On arrival the physics step
        // sets the counter to 8, so the first lookup comes in the third frame: 9, 10, 11.
        if (++Naliczanie > 10) {
            Naliczanie = 0;
            const sky::Vec2 p = Czujka16 ? Czujka16->position().xy() : at.xy();
            obietky = sky::Physics::overlapPoint(p, Layer16);
        }
        return;
    }
    if (obietky) {
        obietky = nullptr;
        setTrailEmitting(Trail__, true);
    }
}

void Kulka::SprawdzajPredkosc() {
    const float speed = velocity().length();
    // The flag is compared as well, so the setter runs on a change and not every frame. A speed of
    // exactly 400 keeps the present state.
    if (speed > 400 && !SuperSpeedT) setSuperSpeed(true);
    if (speed < 400 && SuperSpeedT) setSuperSpeed(false);
}

// ---- each physics step ----

void Kulka::LimityPredkosci() {
    // The limit is soft and takes off one percent a step instead of cutting the speed. With
    // MaxSpeedX at 300, an x speed of 400 becomes 396 and then 392.04.
    sky::Vec2 v = velocity();
    if (std::abs(v.x) > MaxSpeedX) v.x *= tuning::kLimitDamping;
    if (std::abs(v.y) < MaxSpeedY) v.y *= tuning::kLimitDamping;  // below, not above: by default never
    if (std::abs(v.x) < MinSpeedX) v.x += tuning::kMinSpeedRaise;
    setVelocity(v);
}

void Kulka::onPhysicsStep() {
    // The order matters: limits, ground tests, finger, ground edges, and then the forces for
    // either air or ground. The edges come before the air branch because setunderGround(false)
    // needs the length of the dive in TimeG, which that branch sets to zero.
    if (!Rig) return;
    const float dt = sky::Time::deltaTime();
    LimityPredkosci();
    const sky::Vec2 at = transform().position().xy();
    PodZiemiaBool = groundOverlaps(at, RadiiusKol);
    KolizjaTeren16 = sky::Physics::overlapCircle(Czujka16 ? Czujka16->position().xy() : at,
                                                 tuning::kSensorRadius, Layer16) != nullptr;

    if (TOUCHtemp) {
        sky::Vec2 v = velocity();
        // The kick repeats each step until the speed along the run direction is above 10. Other
        // forces aside, a dragon moving at -50 with KierunekP at 1 goes through -30, -10 and 10 to
        // 30.
        if (KierunekP == 1 && v.x <= tuning::kStandingSpeed) setVelocity({v.x + tuning::kPressKick, 0});
        if (KierunekP == -1 && v.x >= -tuning::kStandingSpeed) setVelocity({v.x - tuning::kPressKick, 0});
        RadiiusKol = RadiousKolSet;
        if (!riderBool("Nurkuj")) setRiderBool("Nurkuj", true, true);
        bool pushDown = true;
        // An exit sets the flight layer even with the finger down. The next step finds it here
        // and, above the ground, goes back to the press layer.
        if (object().layer() == kFlightLayer) {
            if (underGroundTemp) {
                pushDown = false;
            } else {
                Dotyk = true;
                object().setLayer(kPressLayer);
            }
        }
        if (pushDown && !underGroundTemp) {
            force({0, SilaTouchWDolwLot});
            v = velocity();
            setVelocity({v.x * tuning::kPressDamping, v.y});
        }
    }

    // Kolizja16Temp has to be current before the ground edges below, because an exit keeps the
    // press layer while it is set.
    if (Kolizja16Temp && !KolizjaTeren16) Kolizja16Temp = false;
    if (!Kolizja16Temp && KolizjaTeren16) {
        Naliczanie = 8;
        Kolizja16Temp = true;
    }

    if (PodZiemiaBool && !underGroundTemp) {
        setunderGround(true);
        setTrailEmitting(Trail__, true);
    }
    if (!PodZiemiaBool && underGroundTemp) setunderGround(false);

    // PodZiemiaBool is from this step, but DotykaPowierzchni is from the last frame.
    if (sky::Vec2 v = velocity(); !PodZiemiaBool && v.y > tuning::kRiseFrom && !DotykaPowierzchni)
        setVelocity({v.x, v.y * Skocznosc});

    if (!underGroundTemp) {
        if (!DotykaPowierzchni) {
            if (sky::Vec2 v = velocity(); v.x > tuning::kAirDragFrom)
                setVelocity({v.x * tuning::kAirDrag * SpowalniaczXgdyWlocie, v.y});
            force({0, SilaUpGdyWLotcie});
        }
        TimeG = 0;
        return;
    }

    if (sky::Vec2 v = velocity(); std::abs(v.x) > tuning::kGroundDragFrom)
        setVelocity({v.x * tuning::kGroundDrag, v.y});
    BylPodZiemia = true;
    if (velocity().x < MinSpeedXPodZiem && TimeG > tuning::kMinSpeedAfter)
        force({KierunekP == 1 ? MinSpeedXPodZiem : -MinSpeedXPodZiem, 0});
    // Forward speed feeds the dive: with SilaNurka at 2, an x speed of 150 gives a downward force
    // of 300, and a standstill gives none.
    if (Dotyk) {
        sky::Vec2 v = velocity();
        if (v.y > 0) setVelocity(v = {v.x, v.y * tuning::kDiveRiseDamping});
        if (v.y < tuning::kDiveFallFrom) setVelocity(v = {v.x, v.y * tuning::kDiveFallDamping});
        force({0, -SilaNurka * velocity().x});
    } else {
        const sky::Vec2 v = velocity();
        if (v.y > 0) setVelocity({v.x, v.y * tuning::kClimbRiseDamping});
        // With SilaWybicZZiem at 100 and an x speed of 150, a fresh dive pushes up with 50 + 100 +
        // 450 = 600. After two seconds TimeG is 80 and replaces the floor of 50, which makes 630.
        force({ExtraSpeedUnderGr, std::max(TimeG, tuning::kClimbFloor) + SilaWybicZZiem +
                                      tuning::kClimbPerSpeed * velocity().x});
    }
    TimeG += tuning::kTimeGPerSecond * dt;
    useOxygen(dt);
}

// The oxygen runs out underground; out of it the dragon loses life until it comes up.
void Kulka::useOxygen(float dt) {
    Tlen -= tuning::kOxygenPerSecond * dt;
    sky::UISprite* bar = TlenPrel.get();
    if (bar) bar->setFillAmount(Tlen);
    // A dead dragon still breathes until its controller stops; its bar stays hidden.
    if (Tlen <= 1 && bar && !Zabity && !bar->object().activeSelf()) bar->object().setActive(true);
    if (Tlen > 0) return;

    // The 0.05 given back lasts 0.125 seconds at the normal use, so staying down costs about 0.4
    // life a second, with a roar and a camera shake at each loss.
    PlayerManager* run = PlayerManager::instance.get();
    if (run) run->setLife(run->getLife() - tuning::kGasp);
    Tlen += tuning::kGasp;
    if (AudioManager* sound = audio(); sound && soundLists())
        sound->Audio2StringArrayRand(soundLists()->RykSmoka, randomPitch(0.89f, 1.22f), 0.7f);
    if (Camera_T* camera = Camera_T::instance.get()) camera->Shake(0.5f, 5);
    if (!run) return;
    // Both conditions can hold in one step (half the starting life is 1 life): one request is enough.
    const float life = run->getLife();
    const bool nearlyDead = life <= tuning::kLastLife && life > 0;
    // Life falls by 0.05 at a time, so on the way down at most one loss lands within 0.01 of the
    // half. The tolerance is there because repeated float subtraction rarely hits it exactly.
    const bool atHalf = std::abs(life - 0.5f * run->StartLife) <= tuning::kHalfLifeWithin;
    if (nearlyDead || atHalf)
        if (SystemManager* panels = SystemManager::_Instance.get()) panels->ShowHealthPackage();
}

// ---- ground entry and exit ----

void Kulka::spawnPlamka(float size, const char* logTag) {
    Master* master = Master::instance.get();
    if (!master) return;
    // The spawn call takes no size, so the value is passed through the Master and has to be
    // written before the mark is spawned.
    master->SizePlamka = size;
    if (logTag) sky::log(logTag, size);
    const ObiektyManager* registry = ObiektyManager::instance.get();
    sky::SpawnPool* pool = poolP();
    if (!registry || !pool || !registry->Plamka) return;
    const sky::Vec3 at = transform().position();
    if (sky::SceneObject* mark = pool->spawn(registry->Plamka, {at.x, at.y, -20}, sky::Quat::identity())) {
        const sky::Vec3 e = mark->transform().eulerAngles();
        mark->transform().setEulerAngles({e.x, e.y, static_cast<float>(sky::Random::range(0, 360))});
    }
}

// The nuke kind's blast where it plunges in (entry) or bursts out (exit).
void Kulka::nukeBlast(bool entry) {
    Master* master = Master::instance.get();
    ObiektyManager* registry = ObiektyManager::instance.get();
    sky::SpawnPool* pool = poolP();
    const sky::Vec3 at = transform().position();
    // The blast's settings travel through the shared Master too: BSkala and BTime are written
    // before the bomb is spawned, PartKol and PartSize before the particles. Moving a spawn ahead
    // of its values would let it start with those of an earlier effect.
    if (master) {
        master->BSkala = 300;
        master->BTime = 1;
    }
    if (registry && pool && registry->BombaNuke())
        pool->spawn(registry->BombaNuke(), at, sky::Quat::identity());
    if (Camera_T* camera = Camera_T::instance.get()) {
        if (entry) {
            camera->Hit(1.1f, 0, -70);
        } else {
            camera->Shake(0.4f, 10);
            camera->Hit(1, 0, 50);
        }
    }
    if (AudioManager* sound = audio())
        sound->Audio3FromString(entry ? "Exp2" : "explo2",
                                entry ? randomPitch(0.29f, 0.52f) : randomPitch(0.59f, 0.72f), 1);
    if (master) {
        master->PartKol = sky::Color::yellow();
        master->PartSize = 250;
    }
    if (registry && pool && registry->PartDSmal())
        pool->spawn(registry->PartDSmal(), at, sky::Quat::identity());
    spawnPlamka(entry ? 60.0f : 50.0f, nullptr);
}

void Kulka::setunderGround(bool under) {
    // The physics step calls this only when the state changes. `v` tells how hard the crossing is:
    // at a vertical speed of -400 an entry bursts 20 dirt particles instead of 10, and a dragon of
    // kind 0 leaves a ground mark as well.
    const sky::Vec2 v = velocity();
    int n = tuning::kBurst;
    if (under) {
        underGroundTemp = true;
        Tlen = tuning::kFullOxygen;
        if (!riderBool("Nurkuj")) setRiderBool("Nurkuj", true, false);
        if (LataT) setLata(false);
        setTrailEmitting(Trail__, true);
        if (sky::ParticleSystem* dirt = PartikleGround.get()) dirt->emissionEnabled = true;
        if (Strzelado* breath = StrzeladSkr.get()) breath->setFireOn(false);
        if (std::abs(v.y) > tuning::kHardPlunge) {
            n = tuning::kBigBurst;
            if (RodzajSmoka == 0) spawnPlamka(0, "Master.instance.SizePlamka>>>>>>>>>>>>");
        }
        if (RodzajSmoka == 2 && std::abs(v.y) > tuning::kNukeBlastFrom) nukeBlast(true);
        if (sky::ParticleSystem* burst = PartEmiter.get()) burst->emit(n);
        return;
    }

    underGroundTemp = false;
    // The entry put the fire out; it is lit again here only if the breath has its PartFire1.
    if (Strzelado* breath = StrzeladSkr.get(); breath && breath->PartFire1) breath->setFireOn(true);
    if (sky::UISprite* bar = TlenPrel.get()) bar->object().setActive(false);
    Tlen = tuning::kFullOxygen;
    if (sky::ParticleSystem* dirt = PartikleGround.get()) dirt->emissionEnabled = false;
    if (wAtakuTemp) setwAtaku(false);
    if (TimeG > tuning::kLongDive && RodzajSmoka == 0) {
        spawnPlamka(20, "Master.instance.SizePlamka????????????????");
        n = tuning::kBigBurst;
    }
    if (RodzajSmoka == 2 && std::abs(v.y) > tuning::kNukeBlastFrom) nukeBlast(false);
    if (sky::ParticleSystem* burst = PartEmiter.get()) burst->emit(n);
    if (AudioManager* sound = audio(); sound && soundLists())
        sound->Audio3S(AudioKontener::drawClip(soundLists()->IceChrup, 4), randomPitch(0.89f, 1.22f), 0.3f);
    // The dive pose ends here even while the finger is held; in that case the next physics step
    // sets it again.
    setRiderBool("Nurkuj", false, true);
    if (!Atak) {
        if (sky::Animator* rider = Anim.get()) rider->crossFade("Wyskok", 0.1f);
        if (wingsLive()) AnimWings->crossFade("Wyskok", 0.1f);
    }
    if (sky::Random::chance(30, 70)) princessShout();
    setTrailEmitting(Trail__, false);
    if (!Kolizja16Temp) object().setLayer(kFlightLayer);
    // The throw grows with the time underground, not with speed, since the velocity only gives its
    // direction. Two seconds give a TimeG of 80 and an impulse of 80 / 20 + 10 = 14; a dip of a
    // quarter of a second or less gives none.
    if (TimeG > tuning::kThrowAfter)
        if (sky::Rigidbody* body = Rig.get())
            body->addForce(
                velocity().normalized() * (TimeG / tuning::kThrowTimeGPerUnit + tuning::kThrowBase),
                sky::ForceMode::Impulse);
}

// Never the same cry twice in a row; a list of one always gives that one, an empty list nothing.
void Kulka::princessShout() {
    const AudioKontener* lists = soundLists();
    if (!lists || lists->PrincesArack.empty()) return;
    const int count = static_cast<int>(lists->PrincesArack.size());
    int id = 0;
    // With a single cry the redraw loop could never find a different one and would not end, so it
    // runs from two cries up.
    if (count > 1) {
        do id = sky::Random::range(0, count);
        while (id == LastSoundId);
    }
    LastSoundId = id;
    if (AudioManager* sound = audio())
        sound->Audio1FromString(lists->PrincesArack[static_cast<size_t>(id)], 1, 0.5f);
}

// ---- the other setters ----

void Kulka::setBoostOn(bool on) {
    BoostOnT = on;
    PokonajLawe = on;
    setTrailEmitting(TrailGrrrOgien, on);
    setTrailSound(TrailGrrrOgien, on);
    // PowerUp ends the boost by calling this setter with false, so the routine may be started only
    // when switching on.
    if (on) startRoutine(PowerUp(400));
}

sky::Routine Kulka::PowerUp(float speed) {
    // Liczba falls by 10 a second, so the boost lasts 10 seconds. Every physics step writes x anew
    // and leaves y alone, so drag, limits and kicks have no lasting effect on x while it runs.
    Liczba = 100;
    for (;;) {
        co_await sky::NextPhysicsStep{};
        Liczba -= 10 * sky::Time::fixedDeltaTime();
        setVelocity({speed, velocity().y});
        if (Liczba <= 0) {
            setBoostOn(false);
            co_return;
        }
    }
}

void Kulka::setSuperSpeed(bool on) {
    SuperSpeedT = on;
    if (on) {
        // A boost holds x at 400, so any real vertical speed lifts the total above 400 and super
        // speed comes on as well. Its own trail then stays off, because the boost is already
        // showing TrailGrrrOgien.
        if (!BoostOnT) {
            setTrailEmitting(TrailGrrr, true);
            setTrailSound(TrailGrrr, true);
        }
    } else {
        setTrailEmitting(TrailGrrr, false);
        setTrailSound(TrailGrrr, false);
    }
}

void Kulka::AddSpeed() {
    if (sky::Rigidbody* body = Rig.get())
        body->addForce(velocity().normalized() * 70, sky::ForceMode::Impulse);
    // Part of the push is taken back a tenth of a second later by Hamuj; the routine is started
    // only while the object is active.
    if (object().activeInHierarchy()) startRoutine(Hamuj(0.1f));
}

sky::Routine Kulka::Hamuj(float seconds) {
    co_await sky::Wait{seconds};
    const Master* master = Master::instance.get();
    // The brake works on the velocity found after the wait. At a speed of 500 it leaves 400 if
    // OldVel is 300 or more, and 495 if it is lower or there is no Master.
    const float k = master && master->OldVel >= 300 ? 0.8f : 0.99f;
    setVelocity(velocity() * k);
}

void Kulka::setLata(bool on) {
    LataT = on;
    setRiderBool("Lata", on, true);
}

void Kulka::setwAtaku(bool on) {
    // The flag is stored even when there are no faces to change, because setTOUCH and
    // setunderGround test it.
    wAtakuTemp = on;
    Miny* faces = MinySkr.get();
    if (!faces) return;
    const int face = on ? 1 : 0;
    if (faces->MinaTemp != face) faces->ZmienTwarz(face);
}

void Kulka::setSuszuje(bool on) {
    SuszujeTemp = on;
    // Only the change to false, the take-off, makes a sound.
    if (on) return;
    if (AudioManager* sound = audio(); sound && soundLists())
        sound->Audio2S(soundLists()->SnowImpact, randomPitch(0.89f, 1.22f), 0.3f);
}

void Kulka::setKier(int direction) {
    KierT = direction;
    // The rider's transform is taken at the first turn that finds an Anim and kept from then on.
    if (!AnimKont && Anim) AnimKont = &Anim->transform();
    const float x = direction == 1 ? 180.0f : -180.0f;
    setLocalAngleX(AnimKont.get(), x);
    setLocalAngleX(Glowa.get(), x);
    // The segments' looks have to turn together with the head and the rider. A segment without a
    // Kontener is passed over inside setLocalAngleX.
    for (const sky::Ref<KulaOgon>& seg : WagonLista)
        if (seg) setLocalAngleX(seg->Kontener.get(), x);
}

void Kulka::setRozwalacz(bool) {
    // This is a one-way switch: the argument is not read, and the smashing state is passed on to
    // the trigger if there is one.
    RozwalaczT = true;
    if (TrigerDragon* smash = TrigerDragonSkr.get()) smash->Rozwalacz = true;
}

// Properties go through their setters, so writing underGround runs the whole entry or exit with
// its effects, while writing the field underGroundTemp changes just the flag.
SKY_COMPONENT(Kulka) {
    t.field("SilaUpGdyWLotcie", &Kulka::SilaUpGdyWLotcie)
        .field("SilaWybicZZiem", &Kulka::SilaWybicZZiem)
        .field("SilaTouchWDolwLot", &Kulka::SilaTouchWDolwLot)
        .field("SilaNurka", &Kulka::SilaNurka)
        .field("Skocznosc", &Kulka::Skocznosc)
        .field("SpeedPoZiemi", &Kulka::SpeedPoZiemi)
        .field("MaxSpeedX", &Kulka::MaxSpeedX)
        .field("MaxSpeedY", &Kulka::MaxSpeedY)
        .field("MinSpeedX", &Kulka::MinSpeedX)
        .field("MinSpeedXPodZiem", &Kulka::MinSpeedXPodZiem)
        .field("GdzieKsiezniczka", &Kulka::GdzieKsiezniczka)
        .field("OnStartRozwalacz", &Kulka::OnStartRozwalacz)
        .field("ExtraSpeedUnderGr", &Kulka::ExtraSpeedUnderGr)
        .field("SpowalniaczXgdyWlocie", &Kulka::SpowalniaczXgdyWlocie)
        .field("IleWagonow", &Kulka::IleWagonow)
        .field("Opoznienie", &Kulka::Opoznienie)
        .field("Tlen", &Kulka::Tlen)
        .field("whatIsGround", &Kulka::whatIsGround)
        .field("RadiousKolSet", &Kulka::RadiousKolSet)
        .field("RadiiusKol", &Kulka::RadiiusKol)
        .field("Layer16", &Kulka::Layer16)
        .field("KierunekP", &Kulka::KierunekP)
        .field("GdzieWings", &Kulka::GdzieWings)
        .field("RodzajSmoka", &Kulka::RodzajSmoka)
        .field("Liczba", &Kulka::Liczba)
        .field("Srodek", &Kulka::Srodek)
        .field("Glowa", &Kulka::Glowa)
        .field("Lufa", &Kulka::Lufa)
        .field("Czujka16", &Kulka::Czujka16)
        .field("AnimWings", &Kulka::AnimWings)
        .field("myWings", &Kulka::myWings)
        .field("MinySkr", &Kulka::MinySkr)
        .field("StrzeladSkr", &Kulka::StrzeladSkr)
        .field("TrigerDragonSkr", &Kulka::TrigerDragonSkr)
        .field("PartHit", &Kulka::PartHit)
        .field("PartEmiter", &Kulka::PartEmiter)
        .field("PartikleGround", &Kulka::PartikleGround)
        .field("Trail__", &Kulka::Trail__)
        .field("Trail__Dym", &Kulka::Trail__Dym)
        .field("TrailGrrr", &Kulka::TrailGrrr)
        .field("TrailGrrrOgien", &Kulka::TrailGrrrOgien)
        .field("Snow", &Kulka::Snow)
        .field("PozZiemiaA", &Kulka::PozZiemiaA)
        .field("Wagon", &Kulka::Wagon)
        .field("KsiazeNaSmoku", &Kulka::KsiazeNaSmoku)
        .field("OwcaWMordzie", &Kulka::OwcaWMordzie)
        .field("WykyrwaczMiecz", &Kulka::WykyrwaczMiecz)
        .field("Ranny", &Kulka::Ranny)
        // run state, for the developer panels
        .field("underGroundTemp", &Kulka::underGroundTemp)
        .field("NaZiemi", &Kulka::NaZiemi)
        .field("TimeG", &Kulka::TimeG)
        .field("Zabity", &Kulka::Zabity)
        .field("JestemPoerUp", &Kulka::JestemPoerUp)
        .property("TOUCH", &Kulka::getTOUCH, &Kulka::setTOUCH)
        .property("underGround", &Kulka::getunderGround, &Kulka::setunderGround)
        .property("BoostOn", &Kulka::getBoostOn, &Kulka::setBoostOn)
        .property("SuperSpeed", &Kulka::getSuperSpeed, &Kulka::setSuperSpeed)
        .property("Lata", &Kulka::getLata, &Kulka::setLata)
        .property("wAtaku", &Kulka::getwAtaku, &Kulka::setwAtaku)
        .property("Kier", &Kulka::getKier, &Kulka::setKier)
        .property("Suszuje", &Kulka::getSuszuje, &Kulka::setSuszuje)
        .property("Kolizja16", &Kulka::getKolizja16, &Kulka::setKolizja16)
        .property("Rozwalacz", &Kulka::getRozwalacz, &Kulka::setRozwalacz)
        .method("AddSpeed", &Kulka::AddSpeed)
        .method("Hurt", &Kulka::Hurt)
        .method("KsiazeZlapany", &Kulka::KsiazeZlapany)
        .method("KoniecZycia", &Kulka::KoniecZycia)
        .method("WyjscieZgry", &Kulka::WyjscieZgry)
        .method("Fire", &Kulka::Fire)
        .method("Strzelanie", &Kulka::Strzelanie)
        .method("ResetujWykrywacz", &Kulka::ResetujWykrywacz)
        .method("On_TouchStart", [](Kulka& k, const sky::Value&) { k.On_TouchStart({}); })
        .method("On_TouchDown", [](Kulka& k, const sky::Value&) { k.On_TouchDown({}); });
}
