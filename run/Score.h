// A rising popup from pool "GUI": "+" and Master::ScoreAmount over the point Master::ScorePoz, rising
// 50 units for 30 frames before it goes back to its pool.
#pragma once

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIWidget.h"

class Score : public sky::Component {
public:
    sky::Ref<sky::Transform> trans;
    sky::Ref<sky::Camera> worldCamera, guiCamera;
    sky::Ref<sky::UILabel> ScoreLabel;  // "+" and the amount
    sky::Vec3 Target;                   // the overlay point where it started

    void onSpawned() override;

private:
    sky::Routine rise();
};
