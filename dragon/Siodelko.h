// A figure built into a saddle template: it ducks in the ground, braces when the dragon lands and
// cheers when its reactions are started (by the saddle's own content; no code starts them).
#pragma once

#include "engine/core/Core.h"

namespace sky {
class Animator;
}

class KulaOgon;
class Kulka;

class Siodelko : public sky::Component {
public:
    sky::Ref<sky::SceneObject> Ludek;  // the figure
    sky::Ref<sky::Animator> Anim;
    sky::Ref<::KulaOgon> KulaOgon;  // the saddle segment
    sky::Ref<Kulka> KulkaSkr;       // the dragon; taken from the saddle when none is set

    // Starts the figure's reactions: it listens to the dragon's touches and cheers.
    void WlaczLudka();
    // The dragon's finger went down (true) or it landed (false).
    void Dotkniety(bool isDotyk);

    void onDisable() override;
    void onTriggerEnter(sky::Collider& other) override;
    void onTriggerExit(sky::Collider& other) override;

private:
    bool listening_ = false;
};
