/*
 * Places the popup on the GUI overlay, fills in its text and eases it upward, then gives it back
 * to pool "GUI", or only switches it off when that pool is missing.
 */
#include "run/Score.h"

#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "run/GuiProjection.h"
#include "run/Master.h"

void Score::onSpawned() {
    const Master* master = Master::instance.get();
    if (!trans) {
        trans = &transform();
        if (master) {
            worldCamera = master->Kamera2d;
            guiCamera = master->KameraGui;
        }
        transform().setLocalScale({1, 1, 1});
    }
    if (master && worldCamera && guiCamera)
        transform().setPosition(gui::overlayPoint(*worldCamera, *guiCamera, master->ScorePoz));
    Target = transform().position();
    if (ScoreLabel) ScoreLabel->setText("+" + std::to_string(master ? master->ScoreAmount : 0));
    startRoutine(rise());
}

sky::Routine Score::rise() {
    const sky::Vec3 goal{Target.x, Target.y + 50, 0};
    for (int i = 0; i < 30; ++i) {
        co_await sky::EndOfFrame{};
        // Each frame covers a share of the distance still left, so the rise slows down: at 60
        // frames a second t is 0.025, and 30 frames cover about 27 of the 50 units.
        const float t = sky::math::clamp01(sky::Time::deltaTime() * 1.5f);
        const sky::Vec3 p = transform().position();
        transform().setPosition(p + (goal - p) * t);
    }
    co_await sky::EndOfFrame{};
    if (sky::SpawnPool* pool = sky::PoolManager::get("GUI"))
        pool->despawn(&object());
    else
        object().setActive(false);
}

SKY_COMPONENT(Score) {
    t.field("ScoreLabel", &Score::ScoreLabel);
}
