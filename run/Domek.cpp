/*
 * Smashes an object once on a trigger contact and runs the debris that comes out of it. Domek
 * plays the effects, throws two pieces and swaps its intact object for the ruin. CzesciD then
 * works from the pool's callbacks: onSpawned picks a sprite and starts the return timer, and
 * onDespawned leaves the splinters. The two share Master's PartDymKol, which Domek writes before
 * it spawns, so that the pieces can read it as their tint.
 */
#include "run/Domek.h"

#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/render/Shapes.h"
#include "run/Camera_T.h"
#include "run/Master.h"
#include "run/PropSpawn.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"

void Domek::onTriggerEnter(sky::Collider& other) {
    const int layer = other.object().layer();
    // smashed_ is not set back anywhere in the class, so one component smashes at most once.
    if (smashed_ || (layer != 10 && layer != 12 && layer != 22)) return;
    smashed_ = true;
    sky::log("Domek: ", object().name(), " smashed at ", transform().position().x);
    Master* m = Master::instance.get();
    ObiektyManager* registry = ObiektyManager::instance.get();
    const sky::Vec3 at = ExploCel ? ExploCel->position() : transform().position();
    if (m) {
        m->PartDymKol = props::kGrey;
        // The upper bound is exclusive, as the index draw in CzesciD needs it to be, so 20 of 80
        // values pass: slow motion on one smash in four.
        if (sky::Random::range(0, 80) < 20) m->SlowMotion(0.1f, 0.1f, 0.01f, 0.25f);
    }
    if (registry) props::spawnP(registry->PartiklePExplo2, at, "Domek");
    if (Camera_T* cam = Camera_T::instance.get()) cam->Shake(0.5f, 5.5f);
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio3FromString("explo1", props::pitch(), 1);
    if (registry) {
        // With no dragon the first piece just drops.
        sky::SceneObject* first = props::spawnP(registry->CzDomek, at, "Domek");
        props::setVelocity(first, props::dragonVelocity() * 1.5f,
                           static_cast<float>(sky::Random::range(-300, 300)));
        sky::SceneObject* second = props::spawnP(registry->CzDomek, at, "Domek");
        // Unlike the first piece, this one ignores the dragon and flies right and up.
        props::setVelocity(second, {static_cast<float>(sky::Random::range(200, 500)), 300},
                           static_cast<float>(sky::Random::range(-300, 300)));
    }
    if (DoWylaczenia) DoWylaczenia->setActive(false);
    if (sky::Collider* own = getComponent<sky::Collider>()) own->setEnabled(false);
    if (DoWlaczenia) DoWlaczenia->setActive(true);
}

void CzesciD::onSpawned() {
    // A pooled piece may still show the sprite of its last use, so all are hidden before one is
    // drawn.
    for (const auto& s : Sprity)
        if (s) s->object().setActive(false);
    if (!Sprity.empty()) {
        const auto i = static_cast<size_t>(sky::Random::range(0, static_cast<int>(Sprity.size())));
        if (sky::SpriteRenderer* shown = Sprity[i].get()) {
            if (const Master* m = Master::instance.get()) shown->setColor(m->PartDymKol);
            shown->object().setActive(true);
        }
    }
    // Tied to this spawn: a piece returned early is not taken again by an old timer.
    props::despawnP(object(), sky::Random::range(1.1f, 2.2f));
}

void CzesciD::onDespawned() {
    if (Master* m = Master::instance.get()) m->PartSize = 15;
    if (ObiektyManager* registry = ObiektyManager::instance.get())
        props::spawnP(registry->PartDrewno_, transform().position(), "CzesciD");
    if (AudioManager* sound = AudioManager::instance.get()) sound->Audio1FromString("Brr", props::pitch(), 1);
}

SKY_COMPONENT(Domek) {
    t.field("DoWylaczenia", &Domek::DoWylaczenia)
        .field("DoWlaczenia", &Domek::DoWlaczenia)
        .field("ExploCel", &Domek::ExploCel);
}

SKY_COMPONENT(CzesciD) {
    t.field("Sprity", &CzesciD::Sprity);
}
