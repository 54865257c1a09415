// A gold nugget (pool "P", "Prefab/Zloto"): it is thrown up ahead of the dragon, knocks off the
// ground and off the dragon's body, and once armed bursts on a hard enough landing (or on its
// seventh touch of the body) into the coin pack "Prefab/Cpack3". Left far behind, it goes quietly.
#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

class Zloto : public sky::Component {
public:
    int LiczUdezeniea = 2;  // knocks left: one less for every touch of the dragon's body
    bool Wybuchaj = false;  // armed: a ground hit may burst it
    sky::Ref<sky::Transform> trans;
    std::vector<sky::AudioClipPtr> AudioKlips;  // knock sounds
    sky::Ref<sky::SceneObject> Kont;            // the visible nugget
    bool Koniec = false;                        // a burst has started
    bool bylDzwiek = false;                     // a ground knock sounded less than 0.2 s ago

    void onCreate() override;
    void onEnable() override;
    void onTriggerEnter(sky::Collider& other) override;
    void onCollisionEnter(const sky::Collision& hit) override;

private:
    sky::Routine CoJakisCzas();
    sky::Routine PoczChwile();
    sky::Routine BylDzwiek();
    sky::Routine PoczekajiWybuchnik();
    void knock();
    void despawn();
};
