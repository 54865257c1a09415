// The hit points of mounted enemies, cargo wagons, mounted runners and bosses, on a direct child of the
// enemy's pooled root beside the root's horse body (Kon). The dragon's sword bite, fire and blasts cut
// them; each hit knocks the horse forward and up, puffs and shows a small health bar for ten seconds
// more. A freezable mount freezes under freezing fire. When they run out the enemy dies: a coin
// popup, an explosion, KillEvent(true) and, a frame later, back to the pool; a mega boss first raises
// MegaBossKill(true) and dies 1 to 2.5 seconds later. Boss deaths keep the run controller's boss
// counters, and the last one ends the boss fight. The enemy's own behaviour listens to the three
// events and decides how it reacts.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"

class Kon;
class Prel;

class Car_ : public sky::Component {
public:
    // KillEvent: false after a hit that leaves hit points, true when the death starts. MegaBossKill:
    // true when a mega boss's hit points run out. Frozen: true when freezing fire hits a freezable
    // mount, false at the start of every hit on one (it thaws).
    sky::Event<bool> KillEvent, MegaBossKill, Frozen;

    sky::Ref<Kon> KonSkr;               // the horse body on the root
    sky::Ref<Prel> PrelSkr;             // the health-bar anchor, a child switched on and off
    float LifeSetup = 100;              // hit points at each spawn
    float Life = 10;                    // hit points left
    bool Boss = false;                  // one of the level's boss fight
    bool MegaBoss = false;              // dies through the mega-boss sequence
    bool zabity = false;                // its death has started
    bool CanBeFreez = false;            // the mount can be frozen
    bool FrozenBool = false;            // a freezing hit came in this life
    bool WrogNaKonu = false;            // its root is on Master.WrogNaKoniu
    sky::Ref<sky::Transform> PartKont;  // where a mega boss's puffs appear and the boss coin pack drops
    int Nagroda = 5;                    // coins paid at death
    int LiczbaDoWylPrel = 0;            // 0.1-second ticks before the health bar hides

    // One hit of strength `Moc` from `Poz` (the sword passes the point of the dragon's body).
    void Dostal(sky::Vec3 Poz, float Moc);

    void onEnable() override;
    void onSpawned() override;
    void onTriggerEnter(sky::Collider& other) override;

    sky::Routine DostalE(sky::Vec3 Poz, float Moc);
    sky::Routine OdliczIWylaczPrel();
    sky::Routine Zabij();
    sky::Routine ZabijMegaBoss();

private:
    void bar(bool on);
    sky::Vec3 horsePosition() const;
    sky::Vec3 puffPosition() const;
    bool stopped() const;
    bool countdown_ = false;  // OdliczIWylaczPrel runs
};
