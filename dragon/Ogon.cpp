/*
 * Keeps the head's past positions, newest first, and moves each piece between two neighbouring
 * points every late frame. onStart seeds the list from the head and the pieces, which gives every
 * piece its pair of points; with no head at that time the list stays empty and onLateFrame does
 * nothing.
 */
#include "dragon/Ogon.h"

#include <cmath>

#include "engine/core/Register.h"

void Ogon::onStart() {
    breadcrumbs.clear();
    if (!head) return;
    breadcrumbs.push_back(head->position());
    for (const sky::Ref<sky::Transform>& piece : segments)
        breadcrumbs.push_back(piece ? piece->position() : head->position());
}

void Ogon::onLateFrame() {
    const sky::Transform* h = head.get();
    if (!h || breadcrumbs.empty() || !(segmentSpacing > 0)) return;
    const sky::Vec3 at = h->position();
    float d = sky::Vec3::distance(at, breadcrumbs.front());
    // A head that went two spacings or more in one frame still adds one point, keeping the remainder.
    if (d >= segmentSpacing) {
        // One point leaves as one enters, so the list keeps its length.
        breadcrumbs.pop_back();
        breadcrumbs.insert(breadcrumbs.begin(), at);
        d = std::fmod(d, segmentSpacing);
    }
    if (d == 0) return;
    const float t = sky::math::clamp01(d / segmentSpacing);
    const float dt = sky::Time::deltaTime();
    for (size_t k = 0; k < segments.size() && k + 1 < breadcrumbs.size(); ++k) {
        sky::Transform* piece = segments[k].get();
        if (!piece) continue;
        const sky::Vec3 a = breadcrumbs[k], b = breadcrumbs[k + 1];
        // With a spacing of 10 and d at 4, t is 0.4 and the goal lies 40% of the way from the
        // older point b to the newer a.
        const sky::Vec3 goal = b + (a - b) * t;
        piece->setPosition(k == 0 ? sky::math::smoothDamp(piece->position(), goal, Vel, 0.02f, dt)
                                  : sky::math::smoothDamp(piece->position(), goal, Vel2, 0.01f, dt));
        const sky::Vec3 e = piece->eulerAngles();
        piece->setEulerAngles({e.x, e.y, std::atan2(a.y - b.y, a.x - b.x) * sky::kRad2Deg});
    }
}

SKY_COMPONENT(Ogon) {
    t.field("head", &Ogon::head)
        .field("segments", &Ogon::segments)
        .field("segmentSpacing", &Ogon::segmentSpacing);
}
