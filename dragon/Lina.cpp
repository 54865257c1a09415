/*
 * Climbs from a touching layer-11 collider to its grandparent and calls WyalKsiezunia with the
 * rope's own object only while that segment's Zajete is set.
 */
#include "dragon/Lina.h"

#include "dragon/KulaOgon.h"
#include "engine/core/Register.h"

void Lina::onTriggerEnter(sky::Collider& other) {
    if (other.object().layer() != 11) return;
    const sky::Transform* parent = other.transform().parent();
    const sky::Transform* segment = parent ? parent->parent() : nullptr;
    if (!segment) return;
    KulaOgon* seg = segment->object().getComponent<KulaOgon>();
    if (seg && seg->Zajete) seg->WyalKsiezunia(&object());
}

SKY_COMPONENT(Lina) {}
