/*
 * Scales the sprite and tf evenly to Master's SizePlamka at each enable. The scale is set
 * outright, so repeated enables do not multiply it.
 */
#include "services/SizeOfPlamka.h"

#include "engine/core/Register.h"
#include "run/Master.h"

void SizeOfPlamka::onEnable() {
    const Master* master = Master::instance.get();
    if (!master) return;
    const float s = master->SizePlamka;
    sky::Renderer* sprite = Spritee ? Spritee.get() : getComponent<sky::Renderer>();
    if (sprite) sprite->transform().setLocalScale({s, s, s});
    if (tf) tf->setLocalScale({s, s, s});
}

SKY_COMPONENT(SizeOfPlamka) {
    t.field("tf", &SizeOfPlamka::tf).field("Spritee", &SizeOfPlamka::Spritee);
}
