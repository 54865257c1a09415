/*
 * Turns a contact into destruction: smash() sorts the struck object by layer and then by tag,
 * hides it, counts it, and sets off the matching particles, debris, sound and score. Hiding the
 * object is also what stops a second contact from counting it again. Master's particle colour and
 * size are shared by all smashes, so each branch writes them just before the spawn they go with.
 * Houses and destroyer-only objects end by raising HitEvent; fences and trees do not.
 */
#include "run/TrigerDragon.h"

#include "dragon/Kulka.h"
#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "run/Camera_T.h"
#include "run/Master.h"
#include "services/AudioKontener.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"

namespace {

// The collision layers that smash() knows. An object on another layer, or with a tag its layer
// does not expect, is left standing and uncounted.
constexpr int kScenery = 23;
constexpr int kSecondGround = 16;
constexpr int kDestroyerOnly = 28;

// Shared by all triggers, so it outlives each of them and goes back to 0 only through
// resetTotalSmashed; smashed_ counts for one trigger.
int g_smashed = 0;

float pitch() {
    return sky::Random::range(0.89f, 1.22f);
}

float spin() {
    return static_cast<float>(sky::Random::range(-300, 300));
}

// The dragon's velocity; none (after the dragon is gone at the end of a run) throws debris still.
sky::Vec2 dragonVelocity() {
    const Kulka* dragon = Kulka::instance.get();
    const sky::Rigidbody* body = dragon ? dragon->Rig.get() : nullptr;
    return body ? body->velocity() : sky::Vec2{0, 0};
}

// Returns nullptr when the pool or the template is missing. throwBody accepts that, so the two can
// be nested without a check between them.
sky::SceneObject* spawnP(const sky::TemplateRef& t, sky::Vec3 at) {
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    if (!pool || !t) return nullptr;
    return pool->spawn(t, at);
}

// Sets the velocity outright instead of adding a force, so the debris flies at the given speed
// whatever its mass. A piece without a body stays where it was spawned.
void throwBody(sky::SceneObject* o, sky::Vec2 velocity, float angular) {
    if (!o) return;
    if (sky::Rigidbody* body = o->getComponent<sky::Rigidbody>()) {
        body->setVelocity(velocity);
        body->setAngularVelocity(angular);
    }
}

void shake() {
    if (Camera_T* camera = Camera_T::instance.get()) camera->Shake(0.5f, 5.5f);
}

void play3(const char* name) {
    if (AudioManager* sound = AudioManager::instance.get()) sound->Audio3FromString(name, pitch(), 1);
}

const sky::Color kRed{1, 0, 0, 1};

}  // namespace

int TrigerDragon::totalSmashed() {
    return g_smashed;
}

void TrigerDragon::resetTotalSmashed() {
    g_smashed = 0;
}

// Lets a blast that hurt an enemy count as a hit for whoever listens to HitEvent, without any
// smash being counted.
void TrigerDragon::Dostal() {
    if (!HitEvent.empty()) HitEvent.raise(true);
}

// The registry's splinters replace a template set on the field; without a registry that one stays.
void TrigerDragon::onStart() {
    if (const ObiektyManager* registry = ObiektyManager::instance.get())
        PartikleDrewn = registry->PartDrewno_;
}

void TrigerDragon::onTriggerEnter(sky::Collider& other) {
    smash(other.object());
}

void TrigerDragon::smash(sky::SceneObject& x) {
    // A second contact in the same step (two colliders of one house) finds it already hidden.
    if (!x.activeInHierarchy()) return;
    // These three may be null and are checked at each use, so an object is still hidden and
    // counted when a service is absent.
    Master* master = Master::instance.get();
    ObiektyManager* registry = ObiektyManager::instance.get();
    AudioManager* sound = AudioManager::instance.get();
    const sky::Vec3 at = x.transform().position();
    const int layer = x.layer();

    if (layer == kScenery) {
        if (x.compareTag("Plot")) {
            x.setActive(false);
            ++smashed_;
            ++g_smashed;
            if (master) {
                master->PartKol = master->Brazowy;
                master->PartSize = 10;
            }
            spawnP(PartikleDrewn, at);
            const AudioKontener* names = AudioKontener::instance.get();
            if (sound && names && !names->Destruct.empty()) {
                // n limits the draw to the first two names, or to the single name of a one-entry
                // list.
                const int n = std::min<int>(2, static_cast<int>(names->Destruct.size()));
                sound->Audio2FromString(names->Destruct[static_cast<size_t>(sky::Random::range(0, n))],
                                        pitch(), 1);
            }
        } else if (x.compareTag("Tree")) {
            x.setActive(false);
            ++smashed_;
            ++g_smashed;
            if (sound) sound->Audio1FromString("Brr", pitch(), 1);
            const sky::Vec2 v = dragonVelocity();
            // The tree flies a little faster than the dragon and is tossed upwards: a dragon
            // moving at {100, -50} throws it at {110, 250}.
            if (registry) throwBody(spawnP(registry->ChoinkaP, at), {v.x * 1.1f, v.y + 300}, spin());
        } else if (x.compareTag("Domek")) {
            if (const Kulka* dragon = Kulka::instance.get(); dragon && dragon->RodzajSmoka == 3 && master)
                ++master->IleDomRozLatajacym;
            x.setActive(false);
            ++smashed_;
            ++g_smashed;
            // Roughly one house in nineteen (5 of 95) brings a moment of slow motion.
            if (master && sky::Random::range(0, 95) < 5) master->SlowMotion(0.25f, 0.1f, 0.01f, 0.25f);
            if (master) master->PartDymKol = sky::Color::white();
            if (registry) spawnP(registry->PartiklePExplo2, at);
            shake();
            play3("explo1");
            if (master) master->Score(1, at);
            const sky::Vec2 v = dragonVelocity();
            if (registry) {
                // Two pieces: one carried along at one and a half times the dragon's velocity, the
                // other thrown to the right and up regardless of how the dragon moves.
                throwBody(spawnP(registry->CzDomek, at), v * 1.5f, spin());
                throwBody(spawnP(registry->CzDomek, at),
                          {static_cast<float>(sky::Random::range(200, 500)), 300}, spin());
            }
            if (master) {
                master->PartKol = kRed;
                master->PartSize = 250;
            }
            if (registry) spawnP(registry->PartDSmal(), at);
            // Gold needs a level of at least 2 and then about one chance in ten. The template is
            // loaded only after the draw succeeds.
            if (master && sky::Random::range(0, 100) < 10 && master->TempLewelExp >= 2) {
                if (const sky::Template* gold = sky::Engine::current().loadTemplate("Prefab/Zloto")) {
                    if (sky::SpawnPool* pool = sky::PoolManager::get("P")) pool->spawn(*gold, at);
                }
            }
            if (master) master->ZliczanieDestuction(at);
            // Raised last, when the house is already hidden, counted and scored, so a listener
            // finds the smash complete.
            HitEvent.raise(true);
        }
        return;
    }

    if (layer == kDestroyerOnly && Rozwalacz) {
        // On this layer only the tag "K" breaks. Such an object gives red smoke and one piece of
        // debris and feeds the combo, but it brings no score of its own here.
        if (!x.compareTag("K")) return;
        ++smashed_;
        ++g_smashed;
        if (master) master->ZliczanieDestuction(at);
        if (master) master->PartDymKol = kRed;
        if (registry) spawnP(registry->PartiklePExplo2, at);
        shake();
        play3("Exp2");
        if (registry) throwBody(spawnP(registry->CzDomek, at), dragonVelocity() * 1.5f, spin());
        x.setActive(false);
        HitEvent.raise(true);
        return;
    }

    // A house of the second ground scores 25 against 1 for an ordinary one, and it has no slow
    // motion and no gold.
    if (layer == kSecondGround && Rozwalacz && x.compareTag("Domek")) {
        ++smashed_;
        ++g_smashed;
        if (master) master->ZliczanieDestuction(at);
        x.setActive(false);
        if (master) master->PartDymKol = sky::Color::white();
        if (registry) spawnP(registry->PartiklePExplo2, at);
        if (const sky::Template* blast = sky::Engine::current().loadTemplate("Prefab/Bomba")) {
            // The blast appears at this trigger's own position, while the smoke and debris appear
            // at the house.
            if (sky::SpawnPool* pool = sky::PoolManager::get("P"))
                pool->spawn(*blast, transform().position());
        }
        shake();
        play3("explo2");
        if (master) master->Score(25, at);
        if (registry) {
            throwBody(spawnP(registry->CzDomek, at), dragonVelocity() * 1.5f, spin());
            throwBody(spawnP(registry->CzDomek, at), {static_cast<float>(sky::Random::range(200, 500)), 300},
                      spin());
        }
        HitEvent.raise(true);
    }
}

// Dostal is registered by name so that it can be reached as a message.
SKY_COMPONENT(TrigerDragon) {
    t.field("PartikleDrewn", &TrigerDragon::PartikleDrewn)
        .field("Rozwalacz", &TrigerDragon::Rozwalacz)
        .method("Dostal", &TrigerDragon::Dostal);
}
