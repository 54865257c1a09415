// The dragon's contacts and its end: the bite of sheep and birds, slowing obstacles, the princess's
// sword on vehicles, the hurt blink, rescued princes in the saddles, the death with its break-up and
// leaving the run.
#include <algorithm>

#include "dragon/Ksiaze.h"
#include "dragon/KulaOgon.h"
#include "dragon/Kulka.h"
#include "dragon/Princes.h"
#include "enemies/Car_.h"
#include "enemies/Ptak.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "engine/ui/UIWidget.h"
#include "run/Camera_T.h"
#include "run/Master.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"

namespace {

namespace tuning {
// The bite.
constexpr float kFastBite = 600;           // x speed from which a sheep slows the dragon more
constexpr float kBiteSlowing = 0.8f;       // factor on the velocity for a sheep below that speed
constexpr float kFastBiteSlowing = 0.75f;  // and from it up
constexpr float kMouthful = 0.1f;          // seconds the sheep shows in the mouth
// Slowing obstacles.
constexpr float kObstacleFrom = 100;  // x speed above which an obstacle slows the dragon
constexpr float kObstacleSlowing = 0.8f;
// The sword.
constexpr size_t kSwordSegment = 3;  // the segment whose position the hit takes
constexpr float kSwingUp = 0.15f;    // seconds from the shout to the hit
constexpr float kSwingDown = 0.35f;  // and from the hit to the end of the attack
constexpr sky::Vec2 kRecoil{-50, 100};
// The hurt blink: the sprites show for the first of each pair and hide for the second.
constexpr float kBlink[] = {0.05f, 0.05f, 0.03f, 0.03f, 0.03f};
// The break-up.
constexpr float kBeforeHead = 0.05f;    // from the death to the head's loss
constexpr float kBeforeFirst = 0.08f;   // from there to the roar and the first segment
constexpr float kPerSegment = 0.085f;   // between segments, and after the last
constexpr float kPrincessGravity = 50;  // she drops like a stone
constexpr float kPrincessThrowUp = 300;
constexpr float kLastBoneLift = 200;  // added to the death velocity's y for the head's bone
constexpr float kLastBoneSpin = 190;
constexpr float kSlowBoneSpin = 250;
}  // namespace tuning

constexpr const char* kBoneTemplates[] = {"Prefab/Kosc0", "Prefab/Kosc1", "Prefab/Kosc2"};

float randomPitch(float a, float b) {
    return sky::Random::range(a, b);
}

AudioManager* audio() {
    return AudioManager::instance.get();
}

sky::SpawnPool* poolP() {
    return sky::PoolManager::get("P");
}

// Spawns from pool "P"; a template that is missing skips the spawn.
sky::SceneObject* spawnP(const sky::Template* t, sky::Vec3 at, sky::Quat rotation = sky::Quat::identity()) {
    sky::SpawnPool* pool = poolP();
    return t && pool ? pool->spawn(*t, at, rotation) : nullptr;
}

sky::SceneObject* bin() {
    const Master* master = Master::instance.get();
    return master ? master->DoSakowania.get() : nullptr;
}

// Under the bin object, where it stays until the next dragon throws the bin away.
void putAway(sky::SceneObject& o) {
    if (sky::SceneObject* b = bin()) o.transform().setParent(&b->transform(), true);
}

// Turns an object about z to a whole number of degrees drawn from [from, to).
void turnRandomly(sky::Transform& t, int from, int to) {
    const sky::Vec3 e = t.eulerAngles();
    t.setEulerAngles({e.x, e.y, static_cast<float>(sky::Random::range(from, to))});
}

// A ground stain of the size `size`, turned at random.
void stain(float size, sky::Vec3 at, sky::Quat rotation) {
    Master* master = Master::instance.get();
    const ObiektyManager* registry = ObiektyManager::instance.get();
    if (!master || !registry) return;
    master->SizePlamka = size;
    if (sky::SceneObject* mark = spawnP(registry->Plamka.get(), at, rotation))
        turnRandomly(mark->transform(), 0, 360);
}

// Waits measured from one start, so that a run of short waits keeps its total however the frames
// fall (each wait alone ends on the first frame past it, and the overshoots would add up).
class Timeline {
public:
    Timeline() : start_(sky::Time::time()) {}
    sky::Wait after(double seconds) {
        at_ += seconds;
        return sky::Wait{std::max(0.0, start_ + at_ - sky::Time::time())};
    }

private:
    double start_;
    double at_ = 0;
};

}  // namespace

// ---- contacts ----

void Kulka::onTriggerEnter(sky::Collider& other) {
    // Contacts reach a disabled component too: a dead dragon eats nothing.
    if (Zabity) return;
    sky::SceneObject& prey = other.object();
    switch (prey.layer()) {
        case kSheepLayer: {
            setwAtaku(true);
            // A pooled sheep goes back to its pool, or the pool would keep every sheep eaten.
            if (sky::SpawnPool* pool = sky::PoolManager::get("P"))
                pool->despawn(&prey);
            else
                prey.setActive(false);
            if (sky::SceneObject* mouth = OwcaWMordzie.get()) mouth->setActive(true);
            if (AudioManager* sound = audio())
                sound->Audio1FromString("BloodP", randomPitch(0.89f, 1.22f), 2);
            if (Master* master = Master::instance.get()) {
                master->PartDymKol = sky::Color::white();
                master->PartSize = 10;
                master->PartSpeed = 900;
                spawnP(PartOwca.get(), prey.transform().position());
                ++master->ileOwiec;
            }
            startRoutine(ChrupSound());
            if (!prey.compareTag("N")) {
                const sky::Vec2 v = velocity();
                setVelocity(v * (v.x < tuning::kFastBite ? tuning::kBiteSlowing : tuning::kFastBiteSlowing));
            }
            break;
        }
        case kSlowingLayer:
            if (velocity().x > tuning::kObstacleFrom) setVelocity(velocity() * tuning::kObstacleSlowing);
            break;
        case kBirdLayer:
            startRoutine(ChrupSound());
            if (Ptak* bird = prey.getComponentInParent<Ptak>()) bird->Zabij();
            break;
        default:
            break;
    }
}

sky::Routine Kulka::ChrupSound() {
    co_await sky::Wait{tuning::kMouthful};
    if (sky::SceneObject* mouth = OwcaWMordzie.get()) mouth->setActive(false);
    setwAtaku(false);
}

// ---- the sword ----

void Kulka::AtakF(Car_* vehicle) {
    if (object().activeInHierarchy()) startRoutine(AtakE(vehicle));
}

sky::Routine Kulka::AtakE(sky::Ref<Car_> vehicle) {
    Atak = true;
    if (sky::Animator* rider = Anim.get()) rider->play("Atak", 0, 0);
    princessShout();
    co_await sky::Wait{tuning::kSwingUp};

    if (AudioManager* sound = audio()) sound->Audio1FromString("U4", randomPitch(0.89f, 1.22f), 1);
    sky::Rigidbody* body = Rig.get();
    if (Car_* target = vehicle.get(); target && target->object().activeInHierarchy() && body) {
        // The sword's point is segment 3; a shorter body strikes with its last segment.
        sky::Vec3 point = transform().position();
        if (!WagonLista.empty())
            if (const KulaOgon* seg =
                    WagonLista[std::min(tuning::kSwordSegment, WagonLista.size() - 1)].get())
                point = seg->transform().position();
        target->Dostal(point, MocMiecza);
        body->addForce(tuning::kRecoil, sky::ForceMode::Impulse);
        if (AudioManager* sound = audio()) sound->Audio3FromString("MonstArgh", randomPitch(0.89f, 1.22f), 1);
    }
    co_await sky::Wait{tuning::kSwingDown};
    Atak = false;
}

// ---- hurt ----

void Kulka::Hurt() {
    if (AudioManager* sound = audio()) sound->Audio1FromString("HurtArgh", randomPitch(0.78f, 1.22f), 1);
    if (object().activeInHierarchy()) startRoutine(HurtE());
}

sky::Routine Kulka::HurtE() {
    Timeline timeline;
    bool shown = true;
    for (float seconds : tuning::kBlink) {
        for (const sky::Ref<sky::SceneObject>& sprite : RannySprite)
            if (sprite) sprite->setActive(shown);
        co_await timeline.after(seconds);
        shown = !shown;
    }
    for (const sky::Ref<sky::SceneObject>& sprite : RannySprite)
        if (sprite) sprite->setActive(false);
}

// ---- rescued princes ----

void Kulka::KsiazeZlapany() {
    KulaOgon* saddle = nullptr;
    for (const sky::Ref<KulaOgon>& s : Siodelka)
        if (s && !s->Zajete) {
            saddle = s.get();
            break;
        }
    if (!saddle) {
        sky::log("NieMaWiecejMiejsc");
        return;
    }
    const sky::Template* t = KsiazeNaSmoku.get();
    sky::Transform& seat = saddle->transform();
    sky::SceneObject* o =
        t ? sky::Engine::current().instantiate(*t, seat.position(), seat.rotation()) : nullptr;
    Ksiaze* prince = o ? o->getComponentInChildren<Ksiaze>(true) : nullptr;
    if (!prince) {
        sky::logWarning("Kulka: ", object().path(), " has no prince template with a Ksiaze (KsiazeNaSmoku \"",
                        KsiazeNaSmoku.path(), "\")");
        if (o) sky::destroy(o);
        return;
    }
    saddle->Zajete = true;
    zebrKsiazeta.push_back(prince);
    prince->KulaOgon = saddle;
    prince->KulkaSkr = this;
    prince->WlaczLudka();
    sky::Transform& hook = saddle->Zaczep ? *saddle->Zaczep : seat;
    prince->transform().setParent(&hook, true);
    prince->transform().setLocalPosition({0, 0, 0});
    saddle->KsiazeWsiodle = prince;
}

// ---- death ----

// A kinematic body goes on at its velocity: a dying dragon stops where it dies.
void Kulka::stopBody() {
    if (sky::Rigidbody* body = Rig.get()) {
        body->setKinematic(true);
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
    }
}

void Kulka::KoniecZycia() {
    if (Zabity) return;
    Master* master = Master::instance.get();
    if (master) {
        if (sky::UISprite* bar = master->PrelTlen.get()) bar->object().setActive(false);
        if (sky::SceneObject* b = master->DoSakowania.get())
            b->transform().setPosition(transform().position());
    }
    Zabity = true;
    if (Camera_T* camera = Camera_T::instance.get()) {
        camera->wycentrujKAm = true;
        camera->target = &transform();
        camera->ZoomInG = 20;
        camera->dampTime = 0.1f;
        camera->SpeedXOffset = 0.1f;
    }
    OstatniaPredkosc = velocity();
    if (sky::Trail* trail = Trail__.get()) {
        putAway(trail->object());
        trail->setEmitting(false);
    }
    stopBody();
    for (const sky::Ref<KulaOgon>& seg : WagonLista)
        if (seg) seg->setEnabled(false);
    if (object().activeInHierarchy()) startRoutine(AnimZabity());
}

// The princess falls off, onto the ground or, where her seat was in it, through it.
void Kulka::dropPrincess() {
    sky::Animator* rider = Anim.get();
    const KulaOgon* seat = WagonLista.size() > 1 ? WagonLista[1].get() : nullptr;
    if (!rider || !seat) return;
    sky::SceneObject& her = rider->object();
    putAway(her);
    Princes* princess = her.getComponent<Princes>();
    if (sky::Physics::overlapPoint(seat->transform().position().xy(), whatIsGround)) {
        if (princess) princess->PodZiemia = true;
    } else if (sky::Collider* body = her.getComponent<sky::Collider>()) {
        body->setEnabled(true);
    }
    sky::Rigidbody* fall = her.getComponent<sky::Rigidbody>();
    if (!fall) fall = her.addComponent<sky::Rigidbody>();
    fall->setGravityScale(tuning::kPrincessGravity);
    fall->setFixedRotation(true);
    // Half the speed the dragon died at (its body has stopped since).
    fall->setVelocity({0.5f * OstatniaPredkosc.x, tuning::kPrincessThrowUp});
    if (princess) princess->setEnabled(true);
}

sky::Routine Kulka::AnimZabity() {
    Timeline timeline;
    sky::Engine& engine = sky::Engine::current();
    const sky::Template* blood = engine.loadTemplate("Prefab/GKrew");
    const sky::Template* bones[3];
    for (size_t i = 0; i < 3; ++i) bones[i] = engine.loadTemplate(kBoneTemplates[i]);
    const ObiektyManager* registry = ObiektyManager::instance.get();
    const sky::Template* bigBlood = registry ? registry->KrewBigSprite.get() : nullptr;
    co_await timeline.after(tuning::kBeforeHead);

    const sky::Template* burnt = engine.loadTemplate("Prefab/ExploBlack");
    const sky::Template* scorch = engine.loadTemplate("Prefab/BSpBig");
    for (const sky::Ref<KulaOgon>& seg : WagonLista)
        if (seg) seg->setEnabled(false);
    stopBody();
    if (sky::Transform* head = Glowa.get()) head->object().setActive(false);
    setEnabled(false);
    co_await timeline.after(tuning::kBeforeFirst);

    if (AudioManager* sound = audio()) sound->Audio3FromString("MonstDeth", 1, 1);
    stain(static_cast<float>(sky::Random::range(5, 20)), transform().position(), transform().rotation());

    const float bodyLength = static_cast<float>(std::max<int>(1, IleWagonow));
    for (size_t x = 0; x < WagonLista.size(); ++x) {
        KulaOgon* seg = WagonLista[x].get();
        if (seg) {
            if (x == 1) dropPrincess();
            sky::SceneObject& piece = seg->object();
            sky::Transform& t = piece.transform();
            putAway(piece);
            piece.setActive(false);
            const sky::Vec3 at = t.position();
            spawnP(blood, at, t.rotation());
            turnRandomly(t, -360, 360);
            const sky::Quat turned = t.rotation();
            Master* master = Master::instance.get();
            if (Spalony) {
                spawnP(scorch, at, turned);
                if (master) master->PartDymKol = sky::Color::black();
                spawnP(burnt, at);
            }
            // The pitch rises along the body.
            if (AudioManager* sound = audio())
                sound->Audio2FromString("Burn_Jump", static_cast<float>(x) / bodyLength + 0.5f, 1);
            if (master && master->Blood) spawnP(bigBlood, at, turned);
            const bool inGround = groundOverlaps(at.xy(), RadiiusKol);
            const bool first = sky::Random::split();
            if (sky::SceneObject* bone = spawnP(bones[first ? 1 : 2], at, turned)) {
                sky::Rigidbody* body = bone->getComponent<sky::Rigidbody>();
                sky::Collider* shape = bone->getComponent<sky::Collider>();
                // A pooled bone comes back as its last death left it.
                if (body) body->setKinematic(false);
                if (shape) shape->setEnabled(!inGround);
                if (body) {
                    if (first || inGround) {
                        body->setVelocity({0, static_cast<float>(sky::Random::range(50, 500))});
                        body->setAngularVelocity(static_cast<float>(sky::Random::range(-300, 300)));
                    } else {
                        body->setVelocity({0, static_cast<float>(sky::Random::range(50, 150))});
                        body->setAngularVelocity(tuning::kSlowBoneSpin);
                    }
                }
                if (!first && inGround) stain(static_cast<float>(sky::Random::range(10, 30)), at, turned);
            }
        }
        co_await timeline.after(tuning::kPerSegment);
    }

    object().setActive(false);
    if (Master* master = Master::instance.get())
        if (sky::AudioListener* ears = master->CamAudioListener.get()) ears->setEnabled(true);
    putAway(object());
    if (sky::SceneObject* bone = spawnP(bones[0], transform().position())) {
        sky::Rigidbody* body = bone->getComponent<sky::Rigidbody>();
        if (sky::Collider* shape = bone->getComponent<sky::Collider>()) shape->setEnabled(true);
        if (body && !groundOverlaps(transform().position().xy(), RadiiusKol)) {
            body->setKinematic(false);
            body->setVelocity({0.5f * OstatniaPredkosc.x, OstatniaPredkosc.y + tuning::kLastBoneLift});
            body->setAngularVelocity(tuning::kLastBoneSpin);
        } else if (body) {
            body->setKinematic(true);
            body->setVelocity({0, 0});
            body->setAngularVelocity(0);
        }
    }
    if (Camera_T* camera = Camera_T::instance.get()) camera->SpeedXOffset = 0.3f;
}

// ---- leaving the run ----

void Kulka::WyjscieZgry() {
    object().setActive(false);
    putAway(object());
    for (auto it = WagonLista.rbegin(); it != WagonLista.rend(); ++it)
        if (KulaOgon* seg = it->get()) {
            putAway(seg->object());
            seg->object().setActive(false);
        }
}

// ---- operations no code calls ----

void Kulka::Fire() {
    const ObiektyManager* registry = ObiektyManager::instance.get();
    const sky::Transform* barrel = Lufa.get();
    if (registry && barrel) spawnP(registry->PociskPref.get(), barrel->position(), barrel->rotation());
}

sky::Routine Kulka::Strzelanie() {
    for (;;) co_await sky::Wait{0.3};
}

sky::Routine Kulka::ResetujWykrywacz() {
    for (;;) {
        co_await sky::Wait{0.5};
        if (sky::SceneObject* sensor = WykyrwaczMiecz.get(); sensor && !Atak) sensor->setActive(false);
        co_await sky::Wait{0.01};
        if (sky::SceneObject* sensor = WykyrwaczMiecz.get(); sensor && !Atak) sensor->setActive(true);
    }
}

void Kulka::On_TouchStart(const sky::Gesture&) {
    Dotyk = true;
    object().setLayer(kPressLayer);
}

void Kulka::On_TouchDown(const sky::Gesture&) {
    RadiiusKol = RadiousKolSet;
    if (object().layer() == kFlightLayer) {
        if (underGroundTemp) return;
        Dotyk = true;
        object().setLayer(kPressLayer);
    }
    if (underGroundTemp) return;
    if (sky::Rigidbody* body = Rig.get()) body->addForce({0, SilaTouchWDolwLot}, sky::ForceMode::Impulse);
    const sky::Vec2 v = velocity();
    setVelocity({v.x * 0.99f, v.y});
}
