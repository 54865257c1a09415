/*
 * Each spawn places the label over the master's PozSuperJump and starts the timer that returns it
 * to the pool.
 */
#include "dragon/PerfectLabel.h"

#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "run/GuiProjection.h"
#include "run/Master.h"

void PerfectLabel::onSpawned() {
    // Without a master or either camera the label stays where it was spawned, but still times out.
    if (const Master* master = Master::instance.get(); master && master->Kamera2d && master->KameraGui) {
        const sky::Vec3 p = gui::overlayPoint(*master->Kamera2d, *master->KameraGui, master->PozSuperJump);
        transform().setPosition({p.x, p.y + rise, 0});
    }
    startRoutine(fade());
}

sky::Routine PerfectLabel::fade() {
    co_await sky::Wait{life};
    if (sky::SpawnPool* pool = sky::PoolManager::get("GUI"))
        pool->despawn(&object());
    else
        object().setActive(false);
}

SKY_COMPONENT(PerfectLabel) {
    t.field("life", &PerfectLabel::life).field("rise", &PerfectLabel::rise);
}
