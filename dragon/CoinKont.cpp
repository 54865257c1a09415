/*
 * Counts a coin group down and, at zero, pays the bonus, records the jump on the run and pops up a
 * label. Odejmij goes through setIle and its zero test, while CoinSet lowers IleT directly and
 * calls Perfekt itself.
 */
#include "dragon/CoinKont.h"

#include "dragon/Kulka.h"
#include "engine/anim/Tween.h"
#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "run/Master.h"
#include "services/AudioManager.h"

void CoinKont::onStart() {
    IleT = transform().childCount();
    if (IleT <= 0) Perfekt();
}

void CoinKont::setIle(int value) {
    IleT = value;
    if (IleT <= 0) Perfekt();
}

void CoinKont::Odejmij() {
    setIle(IleT - 1);
}

void CoinKont::Perfekt() {
    sky::Engine& engine = sky::Engine::current();
    const sky::Template* label = engine.loadTemplate("Prefab/JumpBonus");
    Master* master = Master::instance.get();
    if (!master) return;
    const sky::Vec3 here = transform().position();
    master->PozSuperJump = here;
    // Groups in a piece can start before a dragon registers: the popup then rises over the group.
    const Kulka* dragon = Kulka::instance.get();
    master->Score(5, dragon && !dragon->destroying() ? dragon->transform().position() : here);
    sky::SpawnPool* pool = sky::PoolManager::get("GUI");
    sky::SceneObject* shown = label && pool ? pool->spawn(*label, {0, -5000, 0}) : nullptr;
    // The jump counts even when no label could be spawned; only the sound and the animation below
    // depend on the label.
    ++master->IlePrefectJump;
    if (!shown) return;
    // A pooled label can come back with the scale its last tween left, so it starts again from 1.
    shown->transform().setLocalScale({1, 1, 1});
    if (AudioManager* sound = AudioManager::instance.get()) sound->Audio4FromString("chlipOut", 1, 1);
    // The ease is a shared setting, not an argument, so it is set right before the tween meant to
    // use it.
    sky::Tweens::defaultEase = sky::Ease::Punch;
    sky::Tweens::scale(shown->transform(), {2, 2, 2}, 0.9f);
}

SKY_COMPONENT(CoinKont) {
    t.field("IleT", &CoinKont::IleT)
        .property("Ile", &CoinKont::getIle, &CoinKont::setIle)
        .method("Odejmij", &CoinKont::Odejmij)
        .method("Perfekt", &CoinKont::Perfekt);
}
