/*
 * Converts points between world, viewport and screen space for upright orthographic cameras, and
 * picks the camera that serves a layer or the main view. Constructors and destructors keep a
 * global list of live cameras; allEnabled filters and sorts it afresh on every call, and main and
 * topmostFor search that result from opposite ends. The screen conversions go through pixelRect
 * and the viewport forms, which rest on worldView and so on the picture size held by Screen. The
 * list and the size are plain globals without locks, so threads must not use them at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Register.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"

namespace sky {
namespace {
std::vector<Camera*>& registry() {
    static std::vector<Camera*> r;
    return r;
}
uint64_t g_cameraSerial = 0;
int g_screenW = Screen::kDefaultWidth, g_screenH = Screen::kDefaultHeight;
}  // namespace

int Screen::width() {
    return g_screenW;
}
int Screen::height() {
    return g_screenH;
}
// At least one pixel each way, so a 0x0 window cannot bring a zero height into the aspect of a
// full-screen view.
void Screen::setSize(int w, int h) {
    g_screenW = std::max(1, w);
    g_screenH = std::max(1, h);
}

Camera::Camera() : serial_(++g_cameraSerial) {
    registryIndex_ = registry().size();
    registry().push_back(this);
}

// Removes without a search: the last camera takes the freed slot and learns its new index. This
// shuffles the list, so its order means nothing. When this camera is itself the last, the two
// writes change nothing before the pop.
Camera::~Camera() {
    auto& r = registry();
    r[registryIndex_] = r.back();
    r[registryIndex_]->registryIndex_ = registryIndex_;
    r.pop_back();
}

void Camera::onStart() {
    started_ = true;
    normalSize_ = orthographicSize;
}

float Camera::aspect() const {
    float w = viewport.width() * static_cast<float>(Screen::width());
    float h = viewport.height() * static_cast<float>(Screen::height());
    return h > 0 ? w / h : 1.0f;
}

// With size 360, minAspect 1.5 and an aspect of 0.75 the result is 360 x 1.5 / 0.75 = 720: the
// view is 1440 high and 1080 wide, the same width as at aspect 1.5.
float Camera::halfHeightFor(float size) const {
    const float a = aspect();
    return minAspect > 0 && a > 0 && a < minAspect ? size * minAspect / a : size;
}

Vec2 Camera::worldViewSize() const {
    float h = 2 * halfHeightFor(orthographicSize);
    return {h * aspect(), h};
}

Rect Camera::worldView() const {
    return Rect::fromCenter(transform().position().xy(), worldViewSize());
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Rect v = worldView();
    Vec2 s = v.size();
    return {s.x > 0 ? (world.x - v.min.x) / s.x : 0, s.y > 0 ? (world.y - v.min.y) / s.y : 0,
            world.z - transform().position().z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 vp) const {
    Rect v = worldView();
    return {v.min.x + vp.x * v.width(), v.min.y + vp.y * v.height(), transform().position().z + vp.z};
}

// The viewport runs y up and pixels run y down, so the top comes from max.y: y 0.5..1 on a
// 720-pixel screen starts at pixel 0 and is 360 high.
Rect Camera::pixelRect() const {
    float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    return Rect::fromSize({viewport.min.x * W, (1 - viewport.max.y) * H},
                          {viewport.width() * W, viewport.height() * H});
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 vp = worldToViewportPoint(world);
    Rect p = pixelRect();
    return {p.min.x + vp.x * p.width(), p.min.y + (1 - vp.y) * p.height(), vp.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Rect p = pixelRect();
    Vec3 vp{p.width() > 0 ? (screen.x - p.min.x) / p.width() : 0,
            p.height() > 0 ? 1 - (screen.y - p.min.y) / p.height() : 0, screen.z};
    return viewportToWorldPoint(vp);
}

std::vector<Camera*> Camera::allEnabled() {
    std::vector<Camera*> out;
    for (Camera* c : registry())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Equal depths fall back to the creation serial, because std::sort is not stable and removals
    // shuffle the registry.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->serial_ < b->serial_;
    });
    return out;
}

Camera* Camera::main() {
    auto cams = allEnabled();
    for (Camera* c : cams)
        if (c->object().compareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams.front();
}

Camera* Camera::topmostFor(int layer) {
    auto cams = allEnabled();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it)
        if ((*it)->shows(layer)) return *it;
    return nullptr;
}

template <>
struct FieldCodec<ClearFlags> {
    static detail::Setter<ClearFlags> compile(const nlohmann::json& j, LoadContext& ctx) {
        return compileEnumField<ClearFlags>(j, ctx,
                                            {{"SolidColor", ClearFlags::SolidColor},
                                             {"DepthOnly", ClearFlags::DepthOnly},
                                             {"Nothing", ClearFlags::Nothing}});
    }
};

SKY_COMPONENT(Camera) {
    t.field("orthographicSize", &Camera::orthographicSize)
        .field("minAspect", &Camera::minAspect)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("viewport", &Camera::viewport)
        .property("orthographicSize", &Camera::orthographicSize)
        .property("backgroundColor", &Camera::backgroundColor);
}

}  // namespace sky
