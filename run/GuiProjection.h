// The world-to-overlay projection: a world point seen by the world camera, turned into the point at
// the same place of the screen-overlay camera's view. Elements over world objects use it.
#pragma once

#include "engine/render/Camera.h"

namespace gui {

// The overlay point over `world`, with z 0.
inline sky::Vec3 overlayPoint(const sky::Camera& worldCamera, const sky::Camera& guiCamera, sky::Vec3 world) {
    sky::Vec3 p = guiCamera.viewportToWorldPoint(worldCamera.worldToViewportPoint(world));
    return {p.x, p.y, 0};
}

}  // namespace gui
