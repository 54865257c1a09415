// A sheep (pool "P", "Prefab/Owca"): it grazes on the ground, turns with the slope, runs off ahead of
// the dragon when the dragon comes near, freezes in a freezing blast, bursts in a lethal zone, and is
// eaten by the dragon on contact (its collider is on layer 25; the eating is the dragon's).
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/LayerMask.h"

namespace sky {
class Animation;
class Rigidbody;
}  // namespace sky

class Food : public sky::Component {
public:
    sky::Ref<sky::Transform> trans;  // own transform, taken when enabled
    sky::Ref<sky::Rigidbody> Rig;    // own body, taken when enabled
    int KierT = 1;                   // running direction, 1 or -1; behind Kier
    sky::Ref<sky::Animation> Anim;   // the look, with the clips "Idle" and "Run"; its object turns
    float Speed = 0;                 // base fleeing speed
    float SpeedTemp = 0;             // current horizontal speed
    bool Uciekaj = false;            // fleeing
    sky::LayerMask PodlozeMAska;     // what the slope rays hit
    sky::Ref<sky::SceneObject> Ice;  // the ice block shown while frozen
    bool ZamrozonyT = false;         // frozen; behind Zamrozony
    float Angle = 0;                 // the slope under the sheep, degrees

    int getKier() const { return KierT; }
    // Stores the direction and, unless frozen, faces the look that way.
    void setKier(int direction);
    bool getZamrozony() const { return ZamrozonyT; }
    // True freezes the sheep (puff, sound, ice shown, look stopped); false thaws it.
    void setZamrozony(bool frozen);

    // The slope under the sheep from two short rays; a miss keeps the last angle.
    void GroundCheck();
    // Runs off the way the dragon travels.
    void UciekajF();
    // Back to pool "P".
    void Usun();

    void onEnable() override;
    void onFrame() override;
    void onTriggerEnter(sky::Collider& other) override;

private:
    sky::Routine Petla();
    sky::Routine LosujCzas();
};
