/*
 * Turns the death of a wagon into debris and explosions. The kill event is the only trigger:
 * Killed reads the dragon's speed once, throws the debris with it, then runs the big and the
 * nuclear blast as the two settings ask. Both blasts share the same explosion, sound and
 * slow-motion helpers, which pass colour and size to the effects through Master.
 */
#include "enemies/WozZCzyms.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "dragon/Kulka.h"
#include "enemies/Car_.h"
#include "engine/core/Register.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"
#include "run/Master.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"

namespace {

sky::SpawnPool* poolP() {
    return sky::PoolManager::get("P");
}

// A whole number from a to b, both included.
float whole(int a, int b) {
    return static_cast<float>(sky::Random::range(a, b + 1));
}

// True the first time a key is seen. One set serves all warnings, so the "path:" prefix and the
// "#KamSpam" suffix keep the different kinds of key apart.
bool reportOnce(const std::string& key) {
    static std::set<std::string> reported;
    return reported.insert(key).second;
}

// A stone's template, or nullptr (reported once by its path) when content has none at that path.
const sky::Template* stoneTemplate(const std::string& path) {
    // With an error code the file test answers false on a failed lookup instead of throwing, so a
    // bad path ends in the warning below.
    std::error_code ec;
    sky::Engine& engine = sky::Engine::current();
    if (!path.empty() && std::filesystem::is_regular_file(engine.content().templateFile(path), ec))
        return engine.loadTemplate(path);
    if (reportOnce("path:" + path))
        sky::logWarning("WozZCzyms: no stone template \"", path, "\"; it is skipped");
    return nullptr;
}

// Thrown on with the dragon's speed, up and spinning.
void throwOut(sky::SceneObject* o, float v) {
    if (!o) return;
    if (sky::Rigidbody* body = o->getComponent<sky::Rigidbody>()) {
        // Debris outruns the dragon by half: at a speed of 200 it leaves at 300, with 50 to 299
        // upwards.
        body->setVelocity({1.5f * v, whole(50, 299)});
        body->setAngularVelocity(whole(-300, 299));
    }
}

void spawnAt(const sky::TemplateRef& t, sky::Vec3 p) {
    if (sky::SpawnPool* pool = poolP(); pool && t) pool->spawn(t, p);
}

void explosion(sky::Vec3 p, float size) {
    Master* m = Master::instance.get();
    ObiektyManager* registry = ObiektyManager::instance.get();
    if (!m || !registry) return;
    // Written before the two spawns, because these settings are shared and a later effect replaces
    // them. When both blasts run, 150 is used up before 250 is set.
    m->PartKol = sky::Color::yellow();
    m->PartSize = size;
    spawnAt(registry->PartDSmal(), p);
    spawnAt(registry->PartiklePExplo2, p);
}

void boomSound() {
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio3FromString("explo2", sky::Random::range(0.29f, 0.52f), 1);
}

void slowDown() {
    if (Master* m = Master::instance.get()) m->SlowMotion(0.3f, 0.1f, 0.1f, 0.25f);
}

}  // namespace

void WozZCzyms::onEnable() {
    if (Car_* c = CarSkr.get())
        c->KillEvent.add(this, &WozZCzyms::Killed);
    else if (reportOnce(object().path()))
        sky::logWarning("WozZCzyms ", object().path(), ": no hit points (CarSkr) to listen to");
}

void WozZCzyms::onDisable() {
    if (Car_* c = CarSkr.get()) c->KillEvent.remove(this, &WozZCzyms::Killed);
}

void WozZCzyms::Killed(bool isitKill) {
    // The event also fires for hits the wagon survives.
    if (!isitKill) return;
    const sky::Vec3 p = transform().position();
    const Kulka* dragon = Kulka::instance.get();
    // A dragon that is missing, being destroyed or without a body gives a speed of 0, and the
    // pieces then only fly up.
    const sky::Rigidbody* body = dragon && !dragon->destroying() ? dragon->Rig.get() : nullptr;
    const float v = body ? body->velocity().x : 0;

    if (sky::SpawnPool* pool = poolP())
        if (const ObiektyManager* registry = ObiektyManager::instance.get(); registry && registry->CzDomek)
            for (int i = 0; i < 2; ++i) throwOut(pool->spawn(registry->CzDomek, p), v);
    if (DuzyBoom) bigBlast(p, v);
    if (Nuke) nuclearBlast(p);
}

void WozZCzyms::bigBlast(sky::Vec3 p, float v) {
    slowDown();
    explosion(p, 150);
    boomSound();
    // A stone without its start point stays in the cargo.
    if (KamSpam.size() < KamienieFizStr.size() && reportOnce(object().path() + "#KamSpam"))
        sky::logWarning("WozZCzyms ", object().path(), ": ", KamienieFizStr.size(), " stones but ",
                        KamSpam.size(), " start points (KamSpam); only those with a point are thrown");
    sky::SpawnPool* pool = poolP();
    if (!pool) return;
    // Stones and start points are paired by index, and the shorter list decides: five stones with
    // three points throw the first three. An empty point inside that range skips its stone.
    const std::size_t n = std::min(KamSpam.size(), KamienieFizStr.size());
    for (std::size_t i = 0; i < n; ++i) {
        const sky::Transform* from = KamSpam[i].get();
        const sky::Template* stone = from ? stoneTemplate(KamienieFizStr[i]) : nullptr;
        if (stone) throwOut(pool->spawn(*stone, from->position()), v);
    }
}

void WozZCzyms::nuclearBlast(sky::Vec3 p) {
    Master* m = Master::instance.get();
    ObiektyManager* registry = ObiektyManager::instance.get();
    if (m && registry) {
        // The blast ring reads these two as it is spawned.
        m->BSkala = 500;
        m->BTime = 1;
        spawnAt(registry->BombaNuke(), p);
    }
    // Stands outside the check above because it tests Master and the registry itself.
    explosion(p, 250);
    boomSound();
    if (m && registry && registry->Plamka) {
        m->SizePlamka = 30;
        // The mark is turned by a random whole angle, so marks from several wagons do not look
        // alike.
        if (sky::SpawnPool* pool = poolP())
            if (sky::SceneObject* mark = pool->spawn(registry->Plamka, {p.x, p.y, -20}))
                mark->transform().rotate({0, 0, whole(0, 359)});
    }
    slowDown();
}

// Names through which the engine fills the settings. KamienieFizStr and KamSpam must be filled in
// the same order, since bigBlast pairs them by index.
SKY_COMPONENT(WozZCzyms) {
    t.field("CarSkr", &WozZCzyms::CarSkr)
        .field("DuzyBoom", &WozZCzyms::DuzyBoom)
        .field("KamienieFizStr", &WozZCzyms::KamienieFizStr)
        .field("KamSpam", &WozZCzyms::KamSpam)
        .field("Nuke", &WozZCzyms::Nuke)
        .method("Killed", &WozZCzyms::Killed);
}
