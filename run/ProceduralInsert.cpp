#include "run/ProceduralInsert.h"

#include "engine/core/Register.h"
#include "engine/fx/PathTerrain.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

void ProceduralInsert::onFrame() {
    sky::PathTerrain* t = terrain.get();
    const sky::Camera* cam = sky::Camera::main();
    if (!t || !cam || !sky::Input::pointerDown()) return;
    // Our cameras look straight down the depth axis: the pointer's ray meets the depth-0 plane at
    // the pointer's world point.
    const sky::Vec2 screen = sky::Input::pointerPosition();
    const sky::Vec3 p = cam->screenToWorldPoint({screen.x, screen.y, -cam->transform().position().z});
    const sky::Vec3 origin = t->transform().position();
    t->addAutoPoint({p.x - origin.x, p.y - origin.y});
    t->build(false);
    t->recreateCollider();
}

SKY_COMPONENT(ProceduralInsert) {
    t.field("terrain", &ProceduralInsert::terrain);
}
