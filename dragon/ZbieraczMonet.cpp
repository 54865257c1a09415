#include "dragon/ZbieraczMonet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "run/Master.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"

sky::Ref<ZbieraczMonet> ZbieraczMonet::instance;

namespace {

void playOnBank4(const char* name) {
    if (AudioManager* sound = AudioManager::instance.get()) sound->Audio4FromString(name, 1, 1);
}

}  // namespace

void ZbieraczMonet::onCreate() {
    if (!ColliderMy) ColliderMy = getComponent<sky::CircleCollider>();
    place_ = transform().localPosition();
}

void ZbieraczMonet::onStart() {
    instance = this;
    place_ = transform().localPosition();
    Master* master = Master::instance.get();
    if (!master) return;
    // Magnets of this run that are still on carry over to this dragon.
    const double now = sky::Time::time();
    for (const Master::CoinMagnet& m : master->coinMagnets)
        if (m.until > now) startRoutine(Dawaj(m.until - now));
    applyMagnets();
}

// The physics step writes a body's pose over its transform, so a body on a moving parent stays
// behind unless it is put back.
void ZbieraczMonet::onPhysicsStep() {
    transform().setLocalPosition(place_);
}

void ZbieraczMonet::Powieksz(float JakBardzo, float naJakDlugo) {
    if (!std::isfinite(JakBardzo) || JakBardzo <= 0 || std::isnan(naJakDlugo)) {
        sky::logWarning("ZbieraczMonet: ", object().path(), " ignores a magnet of reach ", JakBardzo, " for ",
                        naJakDlugo, " s");
        return;
    }
    Master* master = Master::instance.get();
    if (!master) {
        sky::logWarning("ZbieraczMonet: no run controller for a magnet on ", object().path());
        return;
    }
    const double seconds = std::max(0.0, static_cast<double>(naJakDlugo));
    master->coinMagnets.push_back({JakBardzo, sky::Time::time() + seconds});
    master->MamMagnez = true;
    playOnBank4("Magnez");
    applyMagnets();
    startRoutine(Dawaj(seconds));
}

sky::Routine ZbieraczMonet::Dawaj(double seconds) {
    co_await sky::Wait{seconds};
    applyMagnets();
}

void ZbieraczMonet::showParticles() {
    if (Partikle) {
        Partikle->setActive(true);
        return;
    }
    sky::Engine& engine = sky::Engine::current();
    const sky::Template* t = engine.loadTemplate("Prefab/PartMagnez");
    if (!t) return;
    sky::SceneObject* o = engine.instantiate(*t, transform().position(), transform().rotation(), &object());
    Partikle = o;
}

void ZbieraczMonet::applyMagnets() {
    Master* master = Master::instance.get();
    const double now = sky::Time::time();
    float reach = 0;
    if (master) {
        // The wait counts down with slack, so a magnet whose wait has just ended counts as ended.
        std::erase_if(master->coinMagnets,
                      [now](const Master::CoinMagnet& m) { return m.until <= now + 1e-6; });
        for (const Master::CoinMagnet& m : master->coinMagnets) reach = std::max(reach, m.radius);
    }
    if (reach > 0) {
        if (ColliderMy) ColliderMy->setRadius(reach);
        showParticles();
        magnetShown_ = true;
        if (master && instance.get() == this) master->MamMagnez = true;
        return;
    }
    if (ColliderMy) ColliderMy->setRadius(kReach);
    if (!magnetShown_) return;
    magnetShown_ = false;
    if (Partikle) Partikle->setActive(false);
    // An earlier dragon's collector only lets go; the current one ends the magnet for the run.
    if (!master || instance.get() != this) return;
    master->PartKol = {0, 1, 0, 1};
    master->PartSize = 100;
    playOnBank4("MagnezOut");
    ObiektyManager* registry = ObiektyManager::instance.get();
    if (sky::SpawnPool* pool = sky::PoolManager::get("P"); pool && registry)
        pool->spawn(registry->PartDSmal(), transform().position());
    master->MamMagnez = false;
}

SKY_COMPONENT(ZbieraczMonet) {
    t.field("Partikle", &ZbieraczMonet::Partikle).field("ColliderMy", &ZbieraczMonet::ColliderMy);
}
