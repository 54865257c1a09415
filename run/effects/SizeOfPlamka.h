#pragma once

#include "engine/core/Core.h"
#include "engine/render/Renderer.h"

// On a pooled stain or scorch mark: takes the current stain size as its uniform scale when the spawn
// enables it.
class SizeOfPlamka : public sky::Component {
public:
    sky::Ref<sky::Transform> tf;      // scaled too, when set
    sky::Ref<sky::Renderer> Spritee;  // the stain's sprite (or shape); none: the one on this object

    void onEnable() override;
};
