/*
 * Runs a floating package from its spawn to its removal. onEnable starts AnimStart, which arms the
 * collider after a delay and starts Wadadlo; that loop picks target speeds, onFrame smooths
 * towards them and onPhysicsStep hands the result to the body. A touch goes through Zebrany to
 * ZebranyE, which applies the effect for RodzajT and ends in Usun. The collider's enabled flag
 * doubles as the lock on picking up, so the order in which it is switched matters.
 */
#include "dragon/PowerUp.h"

#include <algorithm>
#include <cmath>

#include "dragon/DragonSwap.h"
#include "dragon/Kulka.h"
#include "dragon/ZbieraczMonet.h"
#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "run/Camera_T.h"
#include "run/Master.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"
#include "services/PlayerManager.h"

namespace {

constexpr int kSegmentLayer = 11;    // the dragon's body segments pick packages up
constexpr float kBobBand = 40;       // within this of the ground the bob keeps its direction
constexpr float kGroundRay = 25000;  // how far down the ground is looked for
constexpr float kSteerEvery = 0.2f;  // seconds between steering checks
constexpr float kArming = 0.5f;      // seconds before a new package can be picked up

void playOnBank4(const char* name) {
    if (AudioManager* sound = AudioManager::instance.get()) sound->Audio4FromString(name, 1, 1);
}

// The registered dragon while it is not being destroyed.
Kulka* liveDragon() {
    Kulka* dragon = Kulka::instance.get();
    return dragon && !dragon->destroying() ? dragon : nullptr;
}

// The dragon is dead or its death is being handled: a package does nothing then.
bool dragonDying() {
    const Master* master = Master::instance.get();
    if (master && master->KoniezZyciaB) return true;
    const Kulka* dragon = dragonswap::currentDragon();
    return !dragon || dragon->Zabity;
}

// Without the pool nothing spawns; without the registry only the second effect is left out.
void spawnBlast(const sky::TemplateRef& blast, sky::Vec3 at) {
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    ObiektyManager* registry = ObiektyManager::instance.get();
    if (!pool) return;
    pool->spawn(blast, at);
    if (registry) pool->spawn(registry->PartDym(), at);
}

}  // namespace

// RodzajT changes even when the kind has no look, so the effect follows the number asked for while
// the old look stays. A look needs an entry in both lists: with 9 packages and 7 colours, only
// kinds 0 to 6 have one.
void PowerUp::setRodzaj(int kind) {
    RodzajT = kind;
    const bool known =
        kind >= 0 && static_cast<size_t>(kind) < Paczki.size() && static_cast<size_t>(kind) < Kolory.size();
    if (!known) {
        sky::log("PowerUp: ", object().path(), " has no look for kind ", kind, "; it keeps the one it shows");
        return;
    }
    for (size_t i = 0; i < Paczki.size(); ++i)
        if (Paczki[i]) Paczki[i]->setActive(static_cast<int>(i) == kind);
    if (sky::ParticleSystem* glow = Partikle.get()) glow->startColor = Kolory[static_cast<size_t>(kind)];
}

void PowerUp::setCollider(bool on) {
    if (sky::Collider* collider = getComponent<sky::Collider>()) collider->setEnabled(on);
}

// A pooled package can be enabled many times, so what the last use left is reset before the
// coroutine starts.
void PowerUp::onEnable() {
    trans = &transform();
    Statyczny = false;
    Vel1 = Vel2 = 0;
    if (const Master* master = Master::instance.get()) PozZiemiY = master->PozKoniec.y;
    startRoutine(AnimStart());
}

sky::Routine PowerUp::AnimStart() {
    if (!Statyczny) {
        const Master* master = Master::instance.get();
        const float v = master ? std::abs(master->OldVel) : 0;
        // The package starts at twice OldVel and settles towards OldVel itself: 400 starts it at
        // 800. At 100 or less it starts at 100.
        SmothX = v > 100 ? 2 * v : 100;
        SpeedX = v;
    }
    SmothY = 0;
    // Off while arming, so that a package appearing on top of the dragon is not taken at once.
    setCollider(false);
    co_await sky::Wait{kArming};
    setCollider(true);
    startRoutine(Wadadlo());
}

void PowerUp::onFrame() {
    if (Statyczny) return;
    const float dt = sky::Time::deltaTime();
    // GoraDol is 1 for up and -1 for down, so the target jumps between SpeedY and -SpeedY; the
    // smoothing rounds those jumps into a bob.
    SmothY = sky::math::smoothDamp(SmothY, SpeedY * static_cast<float>(GoraDol), Vel1, 0.5f, dt);
    SmothX = sky::math::smoothDamp(SmothX, SpeedX, Vel2, 1, dt);
}

void PowerUp::onPhysicsStep() {
    if (sky::Rigidbody* body = getComponent<sky::Rigidbody>())
        body->setVelocity(Statyczny ? sky::Vec2{} : sky::Vec2{SmothX, SmothY});
}

sky::Routine PowerUp::Wadadlo() {
    for (;;) {
        co_await sky::Wait{kSteerEvery};
        if (const Kulka* dragon = liveDragon()) {
            // Slower than OldVel, so the dragon can catch up: 500 gives a target of 300.
            if (const Master* master = Master::instance.get()) SpeedX = 0.6f * master->OldVel;
            if (transform().position().x < dragon->transform().position().x - kLeftBehind) {
                Usun();
                // The object is back in its pool by now, so the loop must end here.
                co_return;
            }
        }
        if (!Statyczny) steer();
    }
}

// Chooses only the direction, and leaves it alone near the surface so that the package swings
// through. With ground at 0, a package at 60 is sent down, keeps falling at 30, turns up once
// below -40 and rises until it is above 40.
void PowerUp::steer() {
    const sky::Vec2 at = transform().position().xy();
    PodZiemia = sky::Physics::overlapPoint(at, GroundLayer) != nullptr;
    if (PodZiemia) {
        // No ray is cast from inside the ground, so PozZiemiY still holds the height found
        // earlier.
        if (std::abs(at.y - PozZiemiY) > kBobBand) GoraDol = 1;
        return;
    }
    const sky::RaycastHit hit = sky::Physics::raycast(at, {0, -1}, kGroundRay, GroundLayer);
    if (hit) {
        OdlOdZiemi = hit.distance;
        PozZiemiY = hit.point.y;
        if (OdlOdZiemi > kBobBand) GoraDol = -1;
        return;
    }
    // No ground below: the end of the newest piece stands in for it.
    if (const Master* master = Master::instance.get()) PozZiemiY = master->PozKoniec.y;
    if (at.y - PozZiemiY > kBobBand) GoraDol = -1;
    if (at.y - PozZiemiY < -kBobBand) GoraDol = 1;
}

void PowerUp::onTriggerEnter(sky::Collider& other) {
    if (other.object().layer() != kSegmentLayer || !object().activeInHierarchy()) return;
    Zebrany();
}

// Only an enabled collider lets a pickup through. It is switched off before any wait, so several
// segments touching together start one pickup, and calls during arming are refused.
void PowerUp::Zebrany() {
    sky::Collider* collider = getComponent<sky::Collider>();
    if (!collider || !collider->enabled()) return;
    collider->setEnabled(false);
    // A dying dragon picks nothing up: the package only goes.
    if (dragonDying()) {
        Usun();
        return;
    }
    startRoutine(ZebranyE());
}

sky::Routine PowerUp::ZebranyE() {
    Master* master = Master::instance.get();
    // Place and kind are copied first, since some cases wait while the package moves on.
    const sky::Vec3 here = transform().position();
    const int kind = RodzajT;
    switch (kind) {
        case 0:
            if (ZbieraczMonet* collector = ZbieraczMonet::instance.get();
                collector && !collector->destroying())
                collector->Powieksz(150, 10);
            break;
        case 1:
            playOnBank4("ExploIce");
            if (master) {
                master->SlowMotion(0.3f, 0.1f, 0.01f, 0.6f);
                master->BTime = 1;
                master->BSkala = 600;
            }
            if (const sky::Template* blast = sky::Engine::current().loadTemplate("Prefab/BombaFroz"))
                spawnBlast(sky::TemplateRef(blast), here);
            break;
        case 2: {
            const Kulka* current = master ? master->PlayerSkr.get() : nullptr;
            if (!current) current = dragonswap::currentDragon();
            if (current && current->RodzajSmoka != 2) co_await becomeForm("Prefab/Kulka_2");
            break;
        }
        case 3:
            // Adds one life but stops at StartLife: 2.5 of 3 becomes 3.
            if (PlayerManager* run = PlayerManager::instance.get())
                run->setLife(std::min(static_cast<float>(run->StartLife), run->getLife() + 1));
            if (Kulka* dragon = liveDragon(); dragon && dragon->PartHit) {
                dragon->PartHit->startColor = {1, 0, 0, 1};
                dragon->PartHit->emit(25);
            }
            playOnBank4("Cymb1");
            break;
        case 4:
            if (master) master->NalotMeteo();
            break;
        case 5: {
            auto request = sky::Engine::current().loadTemplateAsync("Prefab/BombaGold");
            sky::WaitAsync wait{request};
            co_await wait;
            // The load can span frames, so the dragon is checked again; a failed load or a dying
            // dragon gets no blast.
            if (!request->result || dragonDying()) break;
            if (master) {
                master->SlowMotion(0.25f, 0.1f, 0.01f, 0.25f);
                master->BTime = 1.2f;
                master->BSkala = 800;
            }
            spawnBlast(sky::TemplateRef(request->result), here);
            playOnBank4("ExploIce");
            break;
        }
        default:
            break;
    }
    // The dragon forms keep the collider off until they are in, so that the next body segment to
    // touch the package cannot start a second swap.
    if (kind < 6 || kind > 8) setCollider(true);
    if (kind == 6) co_await becomeForm("Prefab/Kulka_3");
    if (kind == 7) co_await becomeForm("Prefab/Kulka_4");
    if (kind == 8) co_await becomeForm("Prefab/Kulka_5");
    // Every kind ends here, including unknown ones and swaps that did not happen.
    Usun();
}

// Sound, shake and slow motion start before the load, so they play even when no form comes in.
// Callers await the whole routine, which keeps the package from being removed mid-load.
sky::Routine PowerUp::becomeForm(const char* form) {
    playOnBank4("ExploIce");
    if (Camera_T* camera = Camera_T::instance.get()) camera->Shake(0.4f, 6);
    if (Master* master = Master::instance.get()) master->SlowMotion(0.1f, 0.1f, 0.01f, 0.25f);
    auto request = sky::Engine::current().loadTemplateAsync(form);
    sky::WaitAsync wait{request};
    co_await wait;
    if (!request->result) co_return;
    if (dragonDying()) {
        sky::log("PowerUp: the dragon died before ", form, " came in");
        co_return;
    }
    dragonswap::swap(*request->result);
}

void PowerUp::Usun() {
    // Leaves the list before going back to the pool, so the list does not keep a resting package;
    // entries whose package is gone are dropped too.
    if (Master* master = Master::instance.get())
        std::erase_if(master->PowerUpy, [this](const sky::Ref<PowerUp>& p) { return !p || p.get() == this; });
    if (sky::SpawnPool* pool = sky::PoolManager::get("P"))
        pool->despawn(&object());
    else
        object().setActive(false);
}

// Rodzaj is registered as a property, so setting it by name runs setRodzaj and changes the look as
// well.
SKY_COMPONENT(PowerUp) {
    t.field("SpeedY", &PowerUp::SpeedY)
        .field("SpeedX", &PowerUp::SpeedX)
        .field("GoraDol", &PowerUp::GoraDol)
        .field("GroundLayer", &PowerUp::GroundLayer)
        .field("Partikle", &PowerUp::Partikle)
        .field("Kolory", &PowerUp::Kolory)
        .field("Paczki", &PowerUp::Paczki)
        .field("Statyczny", &PowerUp::Statyczny)
        .property("Rodzaj", &PowerUp::getRodzaj, &PowerUp::setRodzaj)
        .method("Usun", &PowerUp::Usun)
        .method("Zebrany", &PowerUp::Zebrany)
        .method("SetupOnGround", &PowerUp::SetupOnGround);
}
