#include "run/DragonPass.h"

#include "run/Master.h"

sky::Routine waitForDragonToPass(const sky::Transform& marker) {
    while (true) {
        co_await sky::EndOfFrame{};
        const Master* m = Master::instance.get();
        const sky::Transform* smok = m ? m->Player.get() : nullptr;
        if (smok && marker.position().x < smok->position().x) co_return;
        co_await sky::NextFrame{};
    }
}
