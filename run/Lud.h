// A breakable ice structure: the dragon breaking into it lets its frame (`Budowla`) fall, throws its
// ice blocks out one a frame away from where it was struck, and takes the structure away.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Routine.h"

class Budowla;
namespace sky {
class PolygonCollider;
}

class Lud : public sky::Component {
public:
    std::vector<sky::Ref<sky::Transform>> Poz;  // where the ice blocks come out, in order
    bool Koniec = false;                        // it has broken
    sky::TemplateRef DoSpamowania;              // one ice block
    sky::Ref<sky::PolygonCollider> Kol;         // its own collider, found a frame after it starts
    sky::Ref<Budowla> BudowlaSkr;               // the frame that collapses

    void onStart() override;
    void onTriggerEnter(sky::Collider& other) override;

    // Breaks it open from `pozKol`, the point it was struck at.
    sky::Routine Rozwal(sky::Vec2 pozKol);

private:
    sky::Routine findCollider();
};
