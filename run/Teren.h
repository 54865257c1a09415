// A terrain chunk: the root of every terrain piece and every castle. When it starts it joins the
// world: it moves to the end of the previous chunk, hands its own end and middle on to the run
// controller, moves its far-plane strip into the backdrop, reopens the level sequencer's request
// gate and fills itself with enemies by its spawn plan. On the menu castle it also makes the princess
// who runs out when a run begins; on a boss-zone castle it turns the camera to the tower when the
// dragon reaches the base.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"

class RunKonThief;

class Teren : public sky::Component {
public:
    static sky::Ref<Teren> instance;  // the chunk that made the princess

    sky::Ref<sky::Transform> Koniec;        // end marker: becomes Master.PozKoniec
    sky::Ref<sky::Transform> Srodek;        // middle marker: becomes Master.PozSrodek
    bool Pierwszy = false;                  // the menu or intro castle: it stays where it was put
    sky::Ref<sky::Transform> Plan0;         // the far-plane strip
    sky::Ref<sky::Transform> KoniecPlanu0;  // end marker of the strip

    // Spawners; a missing one switches its step of the plan off.
    sky::Ref<sky::Transform> SpamerRycerz, LucznikSpamer, TarczownikSpamer, SpamerSpartan, SpamerPirat1,
        SpamerPirat2, SpamerPirat3;
    sky::Ref<sky::Transform> KonRyc1Spam, SlonSpam, SpamerRobak;
    sky::Ref<sky::Transform> WozSpamer, WozLucz, StatekPiracki;
    sky::Ref<sky::Transform> CarSpamer;
    sky::Ref<sky::Transform> OwcaSpamer;
    sky::Ref<sky::Transform> PtakiSpamer;
    sky::Ref<sky::Transform> CarBoss;  // bosses, only on a boss-zone castle

    sky::Ref<sky::SceneObject> WykrNL;      // pass marker
    sky::Ref<sky::SceneObject> WykrBaza;    // base marker, switched on for a boss-zone castle
    sky::Ref<sky::Transform> Okno;          // the castle window: tower shot and menu camera target
    bool BossFight = false;                 // this castle belongs to a boss zone
    sky::Ref<sky::Transform> PriincesKont;  // where the princess stands
    sky::Ref<sky::Transform> EndBieg;       // where her run ends
    sky::Ref<sky::Animator> Anim;           // her animator, set when she is made
    sky::Ref<sky::SceneObject> Rozw;        // the broken-window look, shown when the window is smashed
    sky::Ref<sky::Transform> Logo;          // the title logo on the castle
    sky::Ref<RunKonThief> WozThief;         // the thief's cart of the intro castle
    bool Intro = false;                     // this is the intro castle
    sky::Ref<sky::SceneObject> Kolider;     // switched off at the start and on again a frame later
    std::vector<std::string> JakieBossy;    // boss templates of the current level

    void onStart() override;

    // The spawn plan: waves of foot soldiers, then vehicles, sheep, bosses and birds.
    sky::Routine Spamowanie();
    // Fills JakieBossy for the run's current level.
    void JakiBoss();
    void StworzKsiezniczke();
    // The princess runs out of the castle; called when a run begins.
    void PlayAnimKsiez();
    sky::Routine PlayAnimKsiezE();
    void RozwalOkno();
    // The base marker was passed: the camera turns to the tower for a moment.
    void GdyNowaBaza();
    sky::Routine OkazWieze();

    // Boss template names of a level, from the run controller's boss tables.
    static std::vector<std::string> bossesOfLevel(int level, const std::vector<std::string>& bosses,
                                                  const std::vector<std::string>& miniBosses, int world);

private:
    sky::Ref<sky::SceneObject> princess_;  // the princess made by StworzKsiezniczke
    sky::Routine start();
    // The template at `path`, or nullptr with one log line per missing path.
    static const sky::Template* findTemplate(const std::string& path);
    // Spawns from pool "P"; nullptr (logged) when the pool or the template is missing.
    static sky::SceneObject* spawn(const std::string& path, sky::Vec3 pos, sky::Quat rot);
};
