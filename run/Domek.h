// A house with a trigger of its own that the dragon or a blast smashes into two pieces of debris,
// and the debris piece itself (`CzesciD`, "Prefab/CZ_dom"): one of its sprites, tinted, that breaks
// into wood splinters a moment after it is thrown.
#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace sky {
class SpriteRenderer;
}

class Domek : public sky::Component {
public:
    sky::Ref<sky::SceneObject> DoWylaczenia;  // hidden when smashed
    sky::Ref<sky::SceneObject> DoWlaczenia;   // the ruin, shown when smashed
    sky::Ref<sky::Transform> ExploCel;        // where the explosion and the debris come out

    void onTriggerEnter(sky::Collider& other) override;

private:
    bool smashed_ = false;  // a second contact in the same step finds it smashed
};

class CzesciD : public sky::Component {
public:
    std::vector<sky::Ref<sky::SpriteRenderer>> Sprity;  // one is shown

    void onSpawned() override;
    void onDespawned() override;
};
