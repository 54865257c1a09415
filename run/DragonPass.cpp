/*
 * Polls once per frame and looks the dragon up afresh each time, so one that appears late is still
 * noticed. The marker is held by reference across the waits and must outlive the routine.
 */
#include "run/DragonPass.h"

#include "run/Master.h"

sky::Routine waitForDragonToPass(const sky::Transform& marker) {
    while (true) {
        co_await sky::EndOfFrame{};
        const Master* m = Master::instance.get();
        const sky::Transform* dragon = m ? m->Player.get() : nullptr;
        if (dragon && marker.position().x < dragon->position().x) co_return;
        co_await sky::NextFrame{};
    }
}
