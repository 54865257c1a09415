// A foot soldier: knights, spearmen, archers, shield bearers, the spartans a dead knight leaves, the
// soldiers seated on vehicles and boats. It stands on the ground and leans with the slope under it,
// walks or runs at a pace it takes from the dragon's speed, throws a spear or shoots an arrow when its
// attack clip reaches the throwing moment, can be frozen, and dies when the dragon's body, a blast,
// fire, water or a lethal collider reaches it: a money popup, one kill in the combo, a thrown corpse
// and a death sound. Its detector starts one behaviour state per spawn (State); a seated soldier is
// driven by its crew (Armia) instead and stays in state 0.
//
// It leaves the world by Zabij (death with payout), SpamujDeth alone (a wrecked boat pays for its
// crew), Usun (quietly: 300 behind the dragon, near the end of the newest terrain chunk, or let go by
// a crew) or with the vehicle that carries it. Spawners add it to Master.Wrogowie; Zabij and Usun take
// it off again.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

class Armia;
class Wykrywacz;
namespace sky {
class Animator;
class Rigidbody;
}  // namespace sky

class Wrog : public sky::Component {
public:
    bool RunOnStart = false;                 // state 7 runs at once (a dead knight's spartans)
    float SpeedTemp = 0;                     // behind Speed: units a second, positive forward
    int KierunekTemp = 0;                    // behind Kierunek: 1 forward, -1 towards the dragon
    sky::Ref<Armia> ArmiaSkr;                // the crew that seats it; none on foot
    int IdArm = 0;                           // its seat in that crew
    sky::Ref<sky::Rigidbody> Rig;            // its body, found at creation
    sky::LayerMask PodlozeMAska;             // what the slope rays hit
    sky::Ref<sky::Transform> trans;          // its transform, cached at creation; the detector follows it
    sky::Ref<sky::Transform> Trzymak;        // the weapon in the hand: hidden at a throw
    sky::Ref<sky::Transform> WluczniaKont;   // where thrown projectiles leave, and how turned
    sky::TemplateRef Nabuj;                  // the projectile, "Prefab/" + NabujNazwa at creation
    bool Dym = false;                        // a throw also puffs smoke
    float NabujForceX = 100;                 // horizontal throw speed; a crew sets it at each volley
    float NabujForceY = 280;                 // vertical throw speed of a spear
    sky::Ref<sky::Animator> Anim;            // the sprite animator; its object carries the facing
    float AngleSmoth = 0;                    // the body angle shown, degrees
    float Vel = 0;                           // its damping velocity
    int StateId = 0;                         // the behaviour state; 0 when enabled
    sky::TemplateRef RycerzDeth;             // the corpse
    std::vector<sky::AudioClipPtr> SKiled;   // death sounds
    sky::Ref<Wykrywacz> WykrSkr;             // its activation detector
    float Angle = 0;                         // the slope under it, degrees, from the slope rays
    std::string NabujNazwa;                  // the projectile's template below "Prefab/"
    std::string DzwiekStrzalu = "Whoosh";    // the throwing sound
    float MaxSpeed = 300;                    // top running speed
    int IleMamKasy = 1;                      // value handed to the next world coin at death
    bool PodWoda = false;                    // it walked into water
    sky::Ref<sky::Transform> Zabijak;        // hidden while frozen; may be empty
    sky::Ref<sky::SceneObject> Lud;          // the ice look, shown while frozen; may be empty
    bool ZamrozonyT = false;                 // behind Zamrozony
    int Nagroda = 5;                         // the death's money popup
    std::vector<std::string> ChargeA;        // battle cries
    float LastPozXOld = 0, LastPozXNew = 0;  // x at the last two stuck checks
    int Naliczanie = 0;                      // stuck checks that found it in place
    sky::Vec3 wektor{0.5f, 0.7f, 0};         // the corpse's velocity; a killing contact sets it

    // Sets the state and starts its behaviour routine (ids 3 to 7; any other id only stores it).
    void State(int id);
    // Death with payout, combo and sound; nothing when it is not active (a second contact, a crew
    // killing a soldier that already died).
    void Zabij();
    // The payout, the despawn and the corpse, without sound, combo or list removal.
    void SpamujDeth();
    // Quiet removal of a soldier on foot: back to the pool and off Master.Wrogowie.
    void Usun();
    // A spear (or what NabujNazwa names) from WluczniaKont; an arrow, faster the farther the dragon.
    void Atak();
    void AtakLucznik();
    // One battle cry of ChargeA.
    void Okrzyk();
    // True when it has stood on one x through more than three checks while meant to move forward.
    bool CheckIfNotStuck();
    // The slope rays: Angle from two rays down, 3 units either side.
    void GroundCheck();

    float getSpeed() const { return SpeedTemp; }
    void setSpeed(float value);
    int getKierunek() const { return KierunekTemp; }
    void setKierunek(int value);
    bool getZamrozony() const { return ZamrozonyT; }
    void setZamrozony(bool value);

    void onCreate() override;
    void onEnable() override;
    void onSpawned() override;
    void onDespawned() override;
    void onFrame() override;
    void onTriggerEnter(sky::Collider& other) override;

    sky::Routine Sprawdzaj();
    sky::Routine StateE(int id);

    // Layers of what it meets.
    static constexpr int kDragonBodyLayer = 11;
    static constexpr int kBlastLayer = 22;
    static constexpr int kFireLayer = 24;
    static constexpr int kWaterLayer = 19;
    static constexpr int kLethalLayer = 30;

private:
    sky::Routine spearThrower();
    sky::Routine walker();
    sky::Routine shieldBearer();
    sky::Routine pursuer();
    sky::Routine charger();
    // pace(m): the dragon's speed times m, or top speed with a little noise once the dragon is faster.
    float pace(float m) const;
    // A sound on bank 1 at the routines' pitch and the volume of its distance to the dragon.
    void say(const std::string& path) const;
    float volumeByDistance() const;
    void play(const char* state) const;
    void throwProjectile(sky::Vec2 velocity);
    // Places a soldier on foot on the ground under (or just over) its spawn point.
    void standOnGround();
};
