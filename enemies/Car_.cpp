/*
 * Turns trigger contacts into damage, knock-back and death, told apart by the layer of the other
 * object. onTriggerEnter picks the strength, Dostal subtracts it and starts the timed parts as
 * routines: DostalE for the knock-back, OdliczIWylaczPrel for the bar, and Zabij for the death,
 * with ZabijMegaBoss ahead of it for a mega boss. The flag zabity keeps Dostal from starting a
 * second death, and the horse's Stop flag lets fire and blasts pass without effect during a
 * knock-back. The object is pooled, so onEnable puts back the state an earlier life left behind.
 */
#include "enemies/Car_.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "dragon/Kulka.h"
#include "enemies/Kills.h"
#include "enemies/Kon.h"
#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "run/Camera_T.h"
#include "run/Master.h"
#include "run/Prel.h"
#include "services/AudioKontener.h"
#include "services/AudioManager.h"
#include "services/DataCR.h"
#include "services/ObiektyManager.h"

namespace {

constexpr int kFireLayer = 24;
constexpr int kBlastLayer = 22;
constexpr int kLethalLayer = 30;

sky::SpawnPool* poolP() {
    return sky::PoolManager::get("P");
}

void spawnP(const sky::TemplateRef& t, sky::Vec3 at) {
    sky::SpawnPool* pool = poolP();
    if (const sky::Template* tt = t ? t.get() : nullptr; tt && pool) pool->spawn(*tt, at);
}

// The key joins name and message, so copies that share a name give one warning between them for
// the whole run of the program.
void logOnce(const sky::SceneObject& o, const char* what) {
    static std::set<std::string> reported;
    if (reported.insert(o.name() + what).second) sky::logWarning("Car_ ", o.path(), ": ", what);
}

}  // namespace

bool Car_::stopped() const {
    const Kon* horse = KonSkr.get();
    return horse && horse->Stop;
}

sky::Vec3 Car_::horsePosition() const {
    const Kon* horse = KonSkr.get();
    return horse ? horse->transform().position() : transform().position();
}

sky::Vec3 Car_::puffPosition() const {
    if (!MegaBoss) return horsePosition();
    if (const sky::Transform* p = PartKont.get()) return p->position();
    logOnce(object(), "a mega boss without PartKont puffs at its horse");
    return horsePosition();
}

void Car_::bar(bool on) {
    if (Prel* p = PrelSkr.get(); p && p->object().activeSelf() != on) p->object().setActive(on);
}

void Car_::onEnable() {
    // A despawn in the middle of DostalE can leave the collider off, and the next life would then
    // take no contacts.
    if (sky::Collider* c = getComponent<sky::Collider>()) c->setEnabled(true);
    bar(false);
    zabity = false;
    Life = LifeSetup;
    if (Kon* horse = KonSkr.get()) horse->setSpeed(0);
    FrozenBool = false;
    // A countdown a despawn cut short starts over, so the bar of this life hides again.
    LiczbaDoWylPrel = 0;
    countdown_ = false;
}

void Car_::onSpawned() {
    // Balanced by the decrement in Zabij; the count reaching 0 there ends the fight.
    if (Boss)
        if (Master* m = Master::instance.get()) ++m->IloscBosowNaScenie;
}

void Car_::onTriggerEnter(sky::Collider& other) {
    // Contacts reach a component whatever its state; one that died in this dispatch takes no more.
    if (!object().activeInHierarchy()) return;
    sky::SceneObject& o = other.object();
    const sky::Vec3 at = other.transform().position();
    const int layer = o.layer();
    if (layer == kFireLayer && !stopped()) {
        if (o.compareTag("Player")) {
            int named = 0;
            const std::string& name = o.name();
            const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), named);
            // The whole name must parse as an integer: "12" hits for 12, while "12a" stops early
            // and is only logged.
            if (ec == std::errc() && end == name.data() + name.size())
                Dostal(at, static_cast<float>(named));
            else
                logOnce(o, "a fire object tagged Player without a number for a name: its hit is skipped");
        }
        // Reached after the Player branch too, so a Player object named "6" costs 6 + 2 = 8 hit
        // points in all.
        if (!o.compareTag("F")) {
            Dostal(at, 2);
        } else if (CanBeFreez) {
            // Freezing fire costs no hit points. Any later Dostal raises Frozen(false) again, but
            // FrozenBool stays set until the next onEnable.
            Frozen.raise(true);
            FrozenBool = true;
        }
    } else if (layer == kBlastLayer && !stopped()) {
        Dostal(at, 4);
        if (o.activeInHierarchy() && !o.compareTag("N") && !o.compareTag("G")) o.sendMessage("Dostal");
    } else if (layer == kLethalLayer && !zabity && !Boss) {
        // Goes past Dostal and the hit points straight to the death, so zabity has to be tested
        // here.
        startRoutine(Zabij());
    } else if (layer == Kulka::kSegmentLayer) {
        Kulka* dragon = Kulka::instance.get();
        if (dragon && !dragon->destroying() && !dragon->Atak) dragon->AtakF(this);
    }
}

void Car_::Dostal(sky::Vec3 Poz, float Moc) {
    if (CanBeFreez) Frozen.raise(false);
    // Started before the hit points are cut, so the killing hit pushes the horse as well.
    if (!zabity && object().activeInHierarchy()) startRoutine(DostalE(Poz, Moc));
    Life -= Moc;
    // Exactly 0 is dead: with 10 left, a hit of 10 takes the death branch.
    if (Life > 0) {
        bar(true);
        const int before = LiczbaDoWylPrel;
        // 100 ticks of 0.1 seconds are added to what is left: a second hit two seconds after the
        // first makes about 80 + 100 = 180. A running countdown picks up the new total, so a
        // routine is started only when none runs.
        LiczbaDoWylPrel += 100;
        if (before == 0 && !countdown_ && object().activeInHierarchy()) startRoutine(OdliczIWylaczPrel());
        if (Prel* p = PrelSkr.get()) p->SetLife(Life / LifeSetup);
    } else if (!zabity && object().activeInHierarchy()) {
        startRoutine(MegaBoss ? ZabijMegaBoss() : Zabij());
    }
    if (Life > 0) KillEvent.raise(false);
    if (Master* m = Master::instance.get()) m->PartDymKol = sky::Color::white();
    if (const ObiektyManager* registry = ObiektyManager::instance.get())
        spawnP(registry->PartiklePExplo, puffPosition());
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio3FromString("Exp", sky::Random::range(0.89f, 1.22f), 1);
}

sky::Routine Car_::DostalE(sky::Vec3, float Moc) {
    // Stop comes first: while it is set, Kon::onFrame does not overwrite the velocity given below.
    if (Kon* horse = KonSkr.get()) horse->Stop = true;
    co_await sky::EndOfFrame{};
    sky::Collider* own = getComponent<sky::Collider>();
    if (own) own->setEnabled(false);
    const Master* m = Master::instance.get();
    // With OldVel 50 and a hit of 4 the horse gets 2 * 50 + 10 * 4 = 140 forward and 40 more
    // upward.
    const float push = 2 * (m ? m->OldVel : 0) + 10 * Moc;
    if (Kon* horse = KonSkr.get())
        if (sky::Rigidbody* body = horse->Rig.get()) body->setVelocity({push, body->velocity().y + 10 * Moc});
    co_await sky::Wait{0.8};
    if (Kon* horse = KonSkr.get()) {
        // Hands the real speed over to Kon's smoothing, so the horse eases on from it instead of
        // jumping back to its speed before the hit.
        if (const sky::Rigidbody* body = horse->Rig.get()) horse->SpeedSmoth = body->velocity().x;
        horse->Stop = false;
    }
    if (own) own->setEnabled(true);
}

sky::Routine Car_::OdliczIWylaczPrel() {
    countdown_ = true;
    while (LiczbaDoWylPrel > 0) {
        co_await sky::Wait{0.1};
        // Once the death has started the ticks run on without showing the bar again.
        if (!zabity) bar(true);
        --LiczbaDoWylPrel;
    }
    bar(false);
    countdown_ = false;
}

sky::Routine Car_::Zabij() {
    const sky::Vec3 at = transform().position();
    Master* m = Master::instance.get();
    if (m) m->Score(Nagroda, at);
    zabity = true;
    enemykills::count();
    if (const ObiektyManager* registry = ObiektyManager::instance.get())
        spawnP(registry->PartiklePExplo2, horsePosition());
    if (Camera_T* camera = Camera_T::instance.get()) camera->Shake(0.5f, 5.5f);
    if (AudioManager* sound = AudioManager::instance.get()) {
        const AudioKontener* names = AudioKontener::instance.get();
        sound->Audio3FromString(names ? names->ExploKaroca : "ExploKaroca", sky::Random::range(0.89f, 1.22f),
                                1);
    }
    KillEvent.raise(true);
    // Listeners of KillEvent(true) have run by now, before the root is despawned and their objects
    // go inactive.
    co_await sky::NextFrame{};

    // Fetched again, since the pointer taken before the wait may no longer be valid.
    m = Master::instance.get();
    sky::Transform* root = transform().parent();
    if (WrogNaKonu && m && root) {
        auto& list = m->WrogNaKoniu;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const sky::Ref<sky::Transform>& t) { return t.get() == root; }),
                   list.end());
    }
    // Both positions are read before the root goes back to the pool; the boss part below still
    // needs them.
    const sky::Vec3 where = transform().position();
    const sky::Transform* coins = PartKont.get();
    const sky::Vec3 coinsAt = coins ? coins->position() : where;
    if (root) {
        if (sky::SpawnPool* pool = poolP())
            pool->despawn(&root->object());
        else
            root->object().setActive(false);
    } else {
        logOnce(object(), "no root to return to the pool");
    }
    if (Boss && m) {
        ++m->IleMegaBossow;
        // With two bosses counted, the first death leaves 1 and the fight goes on; the second
        // leaves 0 and ends it.
        if (--m->IloscBosowNaScenie <= 0) {
            m->EndBossFight(where);
            if (coins) spawnP(sky::TemplateRef("Prefab/Cpack3"), coinsAt);
        }
    }
}

sky::Routine Car_::ZabijMegaBoss() {
    // Set before the wait, so hits during the delay cannot start another death. Zabij does not
    // test the flag, which is why it can still be started below.
    zabity = true;
    bar(false);
    if (const DataCR* data = DataCR::instance.get();
        data && data->UgradeItems.size() > 1 && data->UgradeItems[1] == 5)
        if (Master* m = Master::instance.get()) ++m->IleMegaBosPokNajlMiecz;
    MegaBossKill.raise(true);
    co_await sky::Wait{sky::Random::range(1.0f, 2.5f)};
    startRoutine(Zabij());
}

// Life is registered but onEnable overwrites it with LifeSetup, so LifeSetup is the value to tune.
SKY_COMPONENT(Car_) {
    t.field("KonSkr", &Car_::KonSkr)
        .field("PrelSkr", &Car_::PrelSkr)
        .field("LifeSetup", &Car_::LifeSetup)
        .field("Life", &Car_::Life)
        .field("Boss", &Car_::Boss)
        .field("MegaBoss", &Car_::MegaBoss)
        .field("CanBeFreez", &Car_::CanBeFreez)
        .field("WrogNaKonu", &Car_::WrogNaKonu)
        .field("PartKont", &Car_::PartKont)
        .field("Nagroda", &Car_::Nagroda);
}
