// The world's things that hurt the dragon or blast the ground: spikes in the terrain pieces, mines
// (dropped by cannon balls or placed), the meteors of the meteor shower, and the inert freeze marker.
#pragma once

#include "engine/core/Core.h"

namespace sky {
class Rigidbody;
class ParticleSystem;
}  // namespace sky

// Takes `moc` life and opens the health package at half the starting life or at a life in (0, 1].
void hazardLifeLoss(float moc);

class Kolce : public sky::Component {
public:
    float Moc = 0.5f;  // life lost per touch

    void onTriggerEnter(sky::Collider& other) override;
    void Rozwal();  // breaks into wood splinters and leaves
};

class Mina : public sky::Component {
public:
    sky::TemplateRef Explo;  // its explosion, "Prefab/Expl" unless set
    float Moc = 0.5f;        // life lost when the dragon's body touches it
    bool KulaArm = false;    // an armed ball: also goes off when it lands on the ground

    void onStart() override;
    void onTriggerEnter(sky::Collider& other) override;
    void onCollisionEnter(const sky::Collision& hit) override;

private:
    void goOff(bool roar);
};

class Meteor : public sky::Component {
public:
    float SpeedY = -450;  // velocity while flying, units/s
    float SpeedX = -120;
    sky::Ref<sky::Rigidbody> Rig;
    sky::Ref<sky::ParticleSystem> PArtikle;  // flame trail
    sky::Ref<sky::SceneObject> Sprajt;       // its visible body
    bool Stop = false;                       // landed: no longer driven

    void onStart() override;
    void onEnable() override;
    void onPhysicsStep() override;
    void onTriggerEnter(sky::Collider& other) override;

private:
    void land();
};

// A marker some objects carry; nothing looks for it.
class FrozeTriger : public sky::Component {};
