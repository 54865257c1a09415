// The dragon controller, one on every dragon template. It turns the one finger into the game's motion:
// the dragon runs right by itself; with the finger down it is pushed down and, once its body circle
// overlaps the ground, burrows; underground it is steered by forces that grow with its speed and with
// its time down there; with the finger up underground it is pushed up ever harder and thrown out of
// the ground with an impulse that grows with that time. In the air extra gravity and a damping of the
// rise shape the leap. It also keeps the oxygen that runs out underground, the fire boost, the speed
// token push, the speed limits, facing, surface sounds, the marks on layer-16 objects and the
// super-speed trail, and builds the body segments when it starts.
//
// Its contacts and its end (dragon/KulkaContacts.cpp): it eats sheep and birds, is slowed by
// obstacles, cuts vehicles with the princess's sword, blinks when hurt, seats rescued princes in its
// saddles, breaks up segment by segment when it dies and is put away under the bin object when the
// run is left.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Trail.h"
#include "engine/input/Gestures.h"
#include "engine/physics/Physics.h"

class Car_;
class KulaOgon;
class Ksiaze;
class Miny;
class Strzelado;
class TrigerDragon;
namespace sky {
class UISprite;
}

class Kulka : public sky::Component {
public:
    // The live dragon, written in the first step of its start routine. After a dragon swap it names
    // the replaced (destroyed) dragon until the new one starts: callers check presence.
    static sky::Ref<Kulka> instance;
    // Raised with true when a finger press reaches a living dragon, with false when it lands on the
    // ground surface; the seated princes listen.
    static sky::Event<bool> JestDotyk;

    // Physics layers, the same everywhere in the game.
    static constexpr int kPressLayer = 10;    // the finger is down: passes into the ground
    static constexpr int kSegmentLayer = 11;  // the body segments
    static constexpr int kFlightLayer = 12;   // released: lands on the ground
    static constexpr int kSheepLayer = 25;
    static constexpr int kSlowingLayer = 29;  // slowing obstacles
    static constexpr int kBirdLayer = 31;

    // Tuning, with the defaults the controller gives (templates override them).
    float SilaUpGdyWLotcie = -150;    // vertical force each physics step in the air
    float SilaWybicZZiem = 450;       // base of the upward force underground with the finger up
    float SilaTouchWDolwLot = -400;   // vertical force each step with the finger down above the ground
    float SilaNurka = 2;              // underground dive: the downward force is this times v.x
    float Skocznosc = 0.91f;          // factor on a rising vertical velocity in the air, each step
    float SpeedPoZiemi = 25;          // forward force each frame on the surface (plus Przyspieszenie)
    float MaxSpeedX = 300;            // x speed above which x is damped
    float MaxSpeedY = -200;           // y is damped while |v.y| is BELOW this; at -200 never
    float MinSpeedX = 100;            // x speed below which x is raised
    float MinSpeedXPodZiem = 20;      // minimum x speed underground, and the force that restores it
    int GdzieKsiezniczka = 1;         // segment that carries the princess
    bool OnStartRozwalacz = false;    // destroyer mode from the start
    float ExtraSpeedUnderGr = 0;      // horizontal force underground with the finger up
    float SpowalniaczXgdyWlocie = 1;  // extra factor on the in-air x damping
    int IleWagonow = 0;               // body segments to build
    float Opoznienie = 0.4f;          // first smoothing time handed to every segment
    float Tlen = 1;                   // oxygen; 2 on every ground entry and exit
    sky::LayerMask whatIsGround;      // layers that count as ground
    float RadiousKolSet = 0;          // the body circle's radius, read when it starts
    float RadiiusKol = 0;             // radius of the ground test: full with the finger down, 0.9 after
    sky::LayerMask Layer16;           // layers whose objects the Czujka16 sensor marks
    int KierunekP = 1;                // run direction, +1 or -1; every finger press sets 1
    int GdzieWings = 3;               // segment that carries the wings
    int RodzajSmoka = 0;              // 0 ordinary, 2 nuke kind (no life loss), 3 counts houses
    float Liczba = 100;               // fire-boost counter

    // References (set on the template unless said).
    sky::Ref<sky::Rigidbody> Rig;                   // the body, fetched at creation
    sky::Ref<sky::Transform> trans;                 // own transform, cached when it starts
    sky::Ref<sky::Transform> Srodek;                // centre, turned along the velocity
    sky::Ref<sky::Transform> Glowa;                 // head
    sky::Ref<sky::Transform> Lufa;                  // barrel of the shot
    sky::Ref<sky::Transform> Czujka16;              // the layer-16 sensor point
    sky::Ref<sky::Animator> Anim;                   // the princess rider, made at creation
    sky::Ref<sky::Animator> AnimWings;              // wings, optional
    sky::Ref<sky::Transform> AnimKont;              // the rider's transform, taken on the first facing write
    sky::Ref<sky::Transform> myWings;               // wings, seated on segment GdzieWings
    sky::Ref<Miny> MinySkr;                         // face switcher, optional
    sky::Ref<Strzelado> StrzeladSkr;                // fire breath, optional
    sky::Ref<TrigerDragon> TrigerDragonSkr;         // the smash trigger
    sky::Ref<sky::ParticleSystem> PartHit;          // fired red by a heal
    sky::Ref<sky::ParticleSystem> PartEmiter;       // dirt burst at the ground edges
    sky::Ref<sky::ParticleSystem> PartikleGround;   // dirt while burrowing
    sky::Ref<sky::UISprite> TlenPrel;               // the oxygen bar, from Master.PrelTlen
    sky::Ref<sky::Trail> Trail__;                   // burrow trail
    sky::Ref<sky::Trail> Trail__Dym;                // smoke trail
    sky::Ref<sky::Trail> TrailGrrr;                 // super-speed smoke, with an audio source
    sky::Ref<sky::Trail> TrailGrrrOgien;            // fire-boost smoke, with an audio source
    sky::AudioClipPtr Snow;                         // surface run, on the dragon's own source
    sky::AudioClipPtr PozZiemiaA;                   // burrowing, on the dragon's own source
    std::vector<sky::TemplateRef> Wagon;            // segment templates, one per segment
    sky::TemplateRef KsiazeNaSmoku;                 // a seated prince
    sky::Ref<sky::SceneObject> OwcaWMordzie;        // sheep in the mouth
    sky::Ref<sky::SceneObject> WykyrwaczMiecz;      // sword detector
    std::vector<sky::Ref<sky::SceneObject>> Ranny;  // own hurt sprites

    // Lists, empty at creation.
    std::vector<sky::Ref<KulaOgon>> WagonLista;           // body segments in order; 0 follows the head
    std::vector<sky::Ref<KulaOgon>> Siodelka;             // the saddle segments
    std::vector<sky::Ref<Ksiaze>> zebrKsiazeta;           // rescued princes
    std::vector<sky::Ref<sky::SceneObject>> RannySprite;  // every hurt sprite

    // Run-time state that other parts read or write.
    bool underGroundTemp = false;  // inside the ground (changed only by the ground edges)
    bool NaZiemi = false;          // running on the surface
    float TimeG = 0;               // +40 a second underground, 0 above it
    bool PodZiemiaOld = false;     // ground overlap now or within the last few frames
    bool Atak = false;             // sword attack running
    bool Zabity = false;           // dead: finger presses are ignored
    bool Spalony = false;          // burnt by lava
    bool RozwalaczT = false;       // destroyer mode
    bool PokonajLawe = false;      // lava may be passed (fire boost)
    bool JestemPoerUp = false;     // brought in by a dragon swap: segments grow in
    float MocMiecza = 0;           // sword power
    sky::Vec2 OstatniaPredkosc;    // velocity at death

    // Internal state.
    bool TOUCHtemp = false;      // finger held
    bool Dotyk = false;          // finger-down steering
    bool PodZiemiaBool = false;  // ground overlap of this physics step
    bool PodZiemiaNew = false;   // latch helpers
    int klatki = 0;
    bool DotykaPowierzchni = false;  // touching the surface
    bool BylPodZiemia = false;       // underground since the last landing
    bool PodZiemiaB = false;         // the underground sound is on
    bool SuszujeTemp = false;
    bool LataT = false;       // flying
    bool wAtakuTemp = false;  // attack face shown
    int KierT = 0;            // facing
    bool SuperSpeedT = false;
    bool BoostOnT = false;
    bool KolizjaTeren16 = false;      // sensor contact this step
    bool Kolizja16Temp = false;       // sensor contact latch
    int Naliczanie = 0;               // frames of sensor contact
    sky::Ref<sky::Collider> obietky;  // the object under the sensor
    sky::Vec3 LastPoz;                // where the last mark was left
    int LastSoundId = 0;              // last princess shout
    sky::Ref<KulaOgon> LastWagon;     // last segment built
    sky::TemplateRef PartOwca;        // sheep burst

    // The finger (write-only): forwards to TOUCH.
    void setTouchIs(bool touch) { setTOUCH(touch); }
    bool getTOUCH() const { return TOUCHtemp; }
    // A finger press (true) or release (false); a dead dragon whose finger was down ignores it.
    void setTOUCH(bool touch);
    bool getunderGround() const { return underGroundTemp; }
    // Ground entry (true) or exit (false).
    void setunderGround(bool under);
    bool getBoostOn() const { return BoostOnT; }
    // Starts (true) or stops the fire boost; a running hold ends only by its counter.
    void setBoostOn(bool on);
    bool getSuperSpeed() const { return SuperSpeedT; }
    void setSuperSpeed(bool on);
    bool getLata() const { return LataT; }
    void setLata(bool on);
    bool getwAtaku() const { return wAtakuTemp; }
    void setwAtaku(bool on);
    int getKier() const { return KierT; }
    // Facing: +1 or -1. Both turn the looks to the same X angle, so only the first write shows.
    void setKier(int direction);
    bool getSuszuje() const { return SuszujeTemp; }
    void setSuszuje(bool on);
    bool getKolizja16() const { return Kolizja16Temp; }
    void setKolizja16(bool on) { Kolizja16Temp = on; }
    bool getRozwalacz() const { return RozwalaczT; }
    // Destroyer mode on, whatever is written.
    void setRozwalacz(bool on);

    // A speed token reached the dragon: a push along its velocity, then a short brake.
    void AddSpeed();
    // The fire boost's hold: keeps the x speed while the counter runs down.
    sky::Routine PowerUp(float speed);
    sky::Routine Hamuj(float seconds);

    // ---- contacts, damage and the end (dragon/KulkaContacts.cpp) ----

    // Hurt feedback for every life loss the run model accepts: a roar and, while the dragon is
    // active, the blink of its hurt sprites.
    void Hurt();
    // A vehicle touched the body: the princess's sword cuts it.
    void AtakF(Car_* vehicle);
    // A prince was caught from a carriage: he takes the first free saddle.
    void KsiazeZlapany();
    // The life has run out: the dragon stops, the camera centres on it and it breaks up.
    void KoniecZycia();
    // The dragon leaves the run: it and its segments are put away under the bin object at once.
    void WyjscieZgry();
    // Sheep, slowing obstacles and birds touching the dragon's own collider.
    void onTriggerEnter(sky::Collider& other) override;

    // Operations no code calls; content may reach them by name.
    void Fire();
    sky::Routine Strzelanie();
    sky::Routine ResetujWykrywacz();
    void On_TouchStart(const sky::Gesture& gesture);
    void On_TouchDown(const sky::Gesture& gesture);

    void On_Swipe(const sky::Gesture& gesture);
    void On_TouchUp(const sky::Gesture& gesture);

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool touchUpFlag_ = false;  // cleared by On_TouchUp; nothing reads it
    sky::Routine startRoutineBody();
    void StworzKoszDoSkaowania();
    void StworzenieWagonow();
    void LimityPredkosci();
    void useOxygen(float dt);
    void Dzwieki();
    void SprWjakimObJest();
    void SprawdzajPredkosc();
    void gestureHandlers(bool on);
    void spawnPlamka(float size, const char* logTag);
    void nukeBlast(bool entry);
    sky::Vec2 velocity() const;
    void setVelocity(sky::Vec2 v);
    void force(sky::Vec2 f);
    bool groundOverlaps(sky::Vec2 at, float radius) const;
    bool riderBool(const char* name) const;
    void setRiderBool(const char* name, bool on, bool wings);
    bool wingsLive() const;
    // The princess shouts a cry of PrincesArack other than the last one.
    void princessShout();

    // Contacts and the end.
    sky::Routine ChrupSound();
    sky::Routine AtakE(sky::Ref<Car_> vehicle);
    sky::Routine HurtE();
    sky::Routine AnimZabity();
    void stopBody();
    void dropPrincess();
};
