// The run controller's life cycle: start-up, run start and reset, the dragon's attach, distance and
// the boss zone, the terrain request, the run tick, the boss fight and the level-up, and the end of a
// run. Pause, slow motion, combos and rewards are in run/MasterRewards.cpp; death and the revive
// offer in run/MasterDeath.cpp.
#include "run/Master.h"

#include <charconv>

#include "dragon/Kulka.h"
#include "dragon/PowerUp.h"
#include "engine/audio/Audio.h"
#include "engine/core/Register.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIWidget.h"
#include "publisher/NativeCallSDK.h"
#include "run/Camera_T.h"
#include "run/GradientBackground.h"
#include "run/Niebo.h"
#include "screens/Achiv.h"
#include "screens/End.h"
#include "screens/IntManager.h"
#include "screens/Okna.h"
#include "screens/Store.h"
#include "screens/TabliceInfo.h"
#include "services/AudioManager.h"
#include "services/DataCR.h"
#include "services/ObiektyManager.h"
#include "services/PlayerManager.h"
#include "services/TextSets.h"

// Empty until onCreate sets it. The callbacks given to the services look it up on every call and
// do nothing, or answer null, while it is empty.
sky::Ref<Master> Master::instance;

namespace {

// A float as the speed readout prints it: plain decimal notation, never an exponent, with the fewest
// digits that read back the same (the widest float needs 48 characters).
std::string decimal(float v) {
    char buf[64];
    // to_chars writes no terminating zero, so the string's length has to come from r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

// Accepts null, so callers can pass a reference that was never set in the scene.
void showObject(const sky::Component* c, bool on) {
    if (c) c->object().setActive(on);
}

void playMusic(const char* path) {
    if (AudioManager* sound = AudioManager::instance.get()) sound->playMusic(path);
}

// The cloud prompt as the save data asks for it (DataCR::showCloudPrompt): the run pauses without a
// window of its own, an open window closes, the shop's boards (on the shop page) and the results
// count-up hide, and with a cloud record the cloud window opens, in the run or in the menus.
void showCloudPrompt(bool withCloudRecord) {
    Master* master = Master::instance.get();
    Okna* windows = master ? master->OknoSkr.get() : nullptr;
    const IntManager* screens = master ? master->intManagerSkr.get() : nullptr;
    // Any pause already on is lifted first and the open window closed, so that the prompt's own
    // pause below starts from a running game.
    if (master) master->setPauza(false);
    if (windows && windows->OknoTemp) windows->SkasujOkno();
    if (master && master->GameOn && !master->getPauza()) {
        // Set before setPauza, so the flag is already true when the pause is applied.
        master->PauzaBezOkna = true;
        master->setPauza(true);
    }
    if (Store* shop = Store::instance.get(); shop && screens && screens->PodstronT == IntManager::kShopPage) {
        if (shop->Tablice) shop->Tablice->setActive(false);
        if (shop->Podstrony) shop->Podstrony->setActive(false);
    }
    if (End* results = End::instance.get(); results && results->NaliczanieObj)
        results->NaliczanieObj->setActive(false);
    // windows was read through master, so once it is non-null master is too and needs no check of
    // its own below.
    if (!withCloudRecord || !windows) return;
    if (master->GameOn) {
        windows->OtworzCloudOknoPodczGry();
    } else {
        windows->OtworzCloudOkno();
    }
}

}  // namespace

// A dragon already being destroyed counts as none, though Kulka::instance may still point to it.
// Code that drives or reads the dragon through Kulka should ask here.
Kulka* Master::liveDragon() {
    Kulka* dragon = Kulka::instance.get();
    return dragon && !dragon->destroying() ? dragon : nullptr;
}

// Horizontal place on the screen as a share of its width: a point at pixel 480 of 1920 gives 0.25.
// A point off the screen gives a value below 0 or above 1. There is no answer without a camera or
// a screen width.
std::optional<float> Master::screenFraction(sky::Vec3 world) {
    const Master* m = instance.get();
    const sky::Camera* cam = m ? m->Kamera2d.get() : nullptr;
    const float width = static_cast<float>(sky::Screen::width());
    if (!cam || width <= 0) return std::nullopt;
    return cam->worldToScreenPoint(world).x / width;
}

void Master::banner(const std::string& line1, const std::string& line2, bool shake) {
    if (TabliceInfo* board = TabliceSkr.get()) board->StworzTablice(line1, line2, shake);
}

// ---- creation and the engine's callbacks ----

void Master::onCreate() {
    // What the shared services ask of the run: they hold these readers and calls, never the run.
    ObiektyManager::dragon = []() -> const sky::Transform* {
        // Looked up at each call, so the services get null until PodepnijPlayera has set Player.
        const Master* master = instance.get();
        return master ? master->Player.get() : nullptr;
    };
    PlayerManager::lifeRanOut = [] {
        if (Master* master = instance.get()) master->KoniecZycia();
    };
    PlayerManager::checkAchievements = [] {
        if (Master* master = instance.get(); master && master->AchivSkr) master->AchivSkr->CheckIfIsDone();
    };
    DataCR::showCloudPrompt = &showCloudPrompt;
    CenyWyzszye = true;
    Androidd = true;
    if (IosMenagerObj) sky::destroy(IosMenagerObj.get());
    // The desktop window already paces frames at 60 a second and opens full screen on request.
    setSlowMo(1);
    instance = this;
    NazwyLeweli_Latwe();
    NazwaLeweli_Trudne();
    sky::Engine& engine = sky::Engine::current();
    if (const sky::Template* pool = engine.loadTemplate("Prefab/Pool_P")) PoolP = engine.instantiate(*pool);
    LosujZestawLatwy();
    if (NativeCallSDK* bridge = NativeCallSDK::Instance()) bridge->ShowMain();
}

// Removes before it adds, so enabling twice in a row still leaves one handler of each kind and a
// single touch is not handled twice.
void Master::touchHandlers(bool on) {
    sky::Gestures::touchStart().remove(this, &Master::On_TouchStart);
    sky::Gestures::touchUp().remove(this, &Master::On_TouchUp);
    if (!on) return;
    sky::Gestures::touchStart().add(this, &Master::On_TouchStart);
    sky::Gestures::touchUp().add(this, &Master::On_TouchUp);
}

void Master::onEnable() {
    touchHandlers(true);
}

void Master::onDisable() {
    GradientBackground::ZmieniamTlo.remove(this, &Master::ZmieniamTlo);
    touchHandlers(false);
}

void Master::onDestroy() {
    touchHandlers(false);
}

void Master::onStart() {
    startRoutine(startRoutineBody());
}

sky::Routine Master::startRoutineBody() {
    GradientBackground::ZmieniamTlo.add(this, &Master::ZmieniamTlo);
    Wozy.clear();
    WrogNaKoniu.clear();
    co_await sky::NextFrame{};
    // The menu view: the camera looks at the run controller.
    if (Camera_T* camera = Camera_T::instance.get()) camera->target = &transform();
}

void Master::On_TouchStart(const sky::Gesture&) {
    // With no live dragon, as in the menus, a touch does nothing. Lifting the finger clears only
    // the touch state; KierunekP keeps its 1.
    if (Kulka* dragon = liveDragon()) {
        dragon->setTouchIs(true);
        dragon->KierunekP = 1;
    }
}

void Master::On_TouchUp(const sky::Gesture&) {
    if (Kulka* dragon = liveDragon()) dragon->setTouchIs(false);
}

void Master::onFrame() {
    // Turned back every frame, so that a shadow does not keep a rotation picked up from the object
    // it hangs on.
    for (const sky::Ref<sky::Renderer>& shadow : CienObj)
        if (shadow) shadow->transform().setRotation(sky::Quat::identity());

    // Read before the return for a missing dragon below, so the back key works in the menus as
    // well.
    if (sky::Input::backDown())
        if (IntManager* screens = intManagerSkr.get()) screens->ExitEscape();

    const sky::Transform* dragon = Player.get();
    if (!dragon) return;
    const float x = dragon->position().x;

    // Distance: one metre each time the dragon passes a point 50 units beyond the last one counted,
    // at most one a frame; the level counts up to its target + 1 and then waits for the boss.
    const int target = PlayerManager::JakiDystansSetup(TempLewelExp);
    // With a target of 300, BossFight turns on at 250, the label hides at 300, and the count stops
    // at 301. From then on this block is skipped until EndBossFight sets the count back to 0.
    if (TempPokonDyst <= target) {
        if (NewPozX < x) {
            ++TempPokonDyst;
            // Measured from where the dragon is now, not from the old mark. If the mark was 100
            // and the dragon is at 130, the next one is 180; the 30 units over are not carried
            // along.
            NewPozX = x + 50;
            Dystans += 1;
        }
        if (VelLabel) VelLabel->setText(std::to_string(static_cast<int>(Dystans)) + "m");
        // The label stays visible through the last 50 metres, since the line after this hides it
        // only when the target is reached.
        if (!BossFight) showObject(VelLabel.get(), true);
        if (TempPokonDyst >= target && BossFight) showObject(VelLabel.get(), false);
        if (TempPokonDyst >= target - 50 && !BossFight) BossFight = true;
    }

    if (DystLabel) DystLabel->setText(decimal(OldVel));

    // One terrain request per piece: the piece that starts lowers the gate again.
    if (x > PozSrodek.x - 700 && idLewel == 0) {
        // The gate closes before the request is made, so later frames cannot ask again. With
        // PozSrodek.x at 2000 the request goes out once the dragon passes 1300.
        idLewel = 1;
        WczytajTeren();
    }
}

void Master::onPhysicsStep() {
    if (!Player) return;
    const Kulka* dragon = liveDragon();
    if (!dragon || !dragon->Rig) return;
    // This is the full speed, vertical part included, unlike OldVel, which holds the x part only.
    const float speed = dragon->Rig->velocity().length();
    // Faster flight gives a smaller SpeeDPlayer. At exactly 300 or 500 no case applies and the
    // last value stays.
    if (speed < 300)
        SpeeDPlayer = 0.07f;
    else if (speed > 300 && speed < 500)
        SpeeDPlayer = 0.04f;
    else if (speed > 500)
        SpeeDPlayer = 0.03f;
}

// ---- the run ----

void Master::StartSinlePlay() {
    sky::log("this.SinglePlayer>>>>>>>>>>>>>>>>>>>>>>>", SinglePlayer.name());
    sky::Vec3 at = transform().position();
    if (const IntManager* screens = intManagerSkr.get(); screens && screens->Okno) {
        const sky::Vec3 window = screens->Okno->position();
        // Takes x and y from the castle window but keeps the run controller's z, so the dragon
        // starts at the controller's depth.
        at = {window.x, window.y, at.z};
    } else {
        sky::logWarning("Master: no castle window to start the dragon at; it starts at ", object().path());
    }
    if (const sky::Template* dragon = SinglePlayer.get())
        sky::Engine::current().instantiate(*dragon, at, sky::Quat::identity());
    else
        sky::logWarning("Master: ", object().path(), " has no dragon template; the run waits for a dragon");
    NewPozX = 0;
    runEnd_ = RunEnd::None;
    // The state is reset before StartGry is raised, so its listeners see a fresh run. GameOn turns
    // true only after they have been called.
    ResetowanieGry();
    StartGry.raise(true);
    GameOn = true;
    // Raised before the two routines below start, so both carry the new run's number and can tell
    // when it is no longer current.
    ++runId_;
    SpamowaniePowerUpow();
    startRoutine(PodepnijPlayera(runId_));
    startRoutine(Co3Sekundy(runId_));
}

void Master::ResetowanieGry() {
    const DataCR* data = DataCR::instance.get();
    RunState fresh;
    // The run begins at the saved level, or at 1 when there is no save data.
    fresh.TempLewelExp = data ? data->LevelExp : 1;
    // Assigns only the RunState part of the object. Everything declared there returns to its
    // default, apart from the level set above, while the scene references and settings held by
    // Master itself are untouched. A new per-run value declared in RunState is therefore reset
    // without another line here.
    static_cast<RunState&>(*this) = std::move(fresh);
    if (PlayerManager* run = PlayerManager::instance.get()) {
        run->setCoinCollected(0);
        run->TempZdobyteLew = {};
    }
    if (data && data->Tutorial) BylLewelTutorial = true;
}

// Waits for the dragon to register, then follows it; the first run of a player also shows the
// tutorial. It belongs to one run: once that run is over it stops, so it never takes a later run's
// dragon as well as that run's own routine.
sky::Routine Master::PodepnijPlayera(uint64_t run) {
    if (Player) co_return;
    for (;;) {
        Kulka* dragon = nullptr;
        while (!dragon) {
            // Looks ten times a second. The run is checked again after this and every later wait,
            // because it can end while the routine sleeps.
            co_await sky::Wait{0.1};
            if (!runGoesOn(run)) co_return;
            dragon = liveDragon();
        }
        Player = &dragon->transform();
        PlayerSkr = dragon;
        if (Camera_T* camera = Camera_T::instance.get()) camera->target = Player;
        // Replaces the dragon's velocity with a gentle push to the right and up.
        if (dragon->Rig) dragon->Rig->setVelocity({80, 20});

        co_await sky::Wait{1};
        if (!runGoesOn(run)) co_return;
        // The level banner is left out if the player has moved to another page during the second
        // of waiting.
        if (const IntManager* screens = intManagerSkr.get();
            screens && screens->PodstronT == IntManager::kRunPage)
            banner(ObiektyManager::text(textrows::kLevel) + " " + std::to_string(TempLewelExp), "", false);

        co_await sky::Wait{2};
        if (!runGoesOn(run)) co_return;
        if (DataCR* data = DataCR::instance.get(); data && !data->Tutorial && GameOn) {
            // Marked as seen before the pause, so later runs in this session do not show it again.
            data->Tutorial = true;  // saved with the next save
            showTutorial = true;
            setPauza(true);
        }
        // About three seconds after attaching, a Player still present ends the routine. If it has
        // gone by then, the loop waits for another dragon and attaches that one.
        if (Player) co_return;
    }
}

// The run tick: every 0.25 seconds the dragon's speed is sampled and run time counted.
sky::Routine Master::Co3Sekundy(uint64_t run) {
    while (runGoesOn(run)) {
        co_await sky::Wait{0.25};
        // Without a dragon the tick goes on but neither time nor speed is recorded.
        if (!Player) continue;
        const Kulka* dragon = liveDragon();
        const bool body = dragon && dragon->Rig;
        // With no body to read, the previous sample is carried on instead of dropping to 0.
        const float v = body ? dragon->Rig->velocity().x : OldVel;
        // Whole-number division: 100 metres give 12, and 4000 give 500. Once 500 is reached the
        // value is no longer updated.
        if (Przyspieszenie < 500) Przyspieszenie = static_cast<float>(static_cast<int>(Dystans) / 8);
        if (const IntManager* screens = intManagerSkr.get();
            screens && screens->PodstronT == IntManager::kRunPage) {
            // TimeinGame counts ticks and IleGram seconds, so ten seconds on the run page add 40
            // to the first and 10 to the second.
            ++TimeinGame;
            IleGram += 0.25f;
        }
        // The sample can be up to a tick old, so it may still hold the speed from before a
        // collision that has just slowed the dragon.
        OldVel = v;
    }
}

// Opens the fight itself. BossFight was already set by onFrame near the end of the distance, while
// JestBossFight is true only from here to EndBossFight; StartBoss is cleared later, in levelUp.
void Master::StartBossF() {
    StartBoss = true;
    SlowMotion(0.3f, 0.2f, 0.1f, 0.9f);
    banner(ObiektyManager::text(textrows::kBossBanner), ObiektyManager::text(textrows::kBossBannerSecond),
           true);
    JestBossFight = true;
    playMusic("M/FleeingEnemy");
    // TempLewelExp still names the level being fought, so the sky is given the colours of the
    // level that follows while the fight is on.
    const int next = nextLevel();
    if (GradientBackground* sky = GradientBackground::instance.get())
        sky->ZestawKolorow(next, KtorySwiat(next));
}

void Master::EndBossFight(sky::Vec3 Pozycja) {
    // Moved before bossShot starts, since that routine aims the camera at CelKam.
    if (CelKam) CelKam->setPosition(Pozycja);
    startRoutine(bossShot());
    BossFight = false;
    // Both lists must get the beaten level before TempLewelExp moves on. Beating level 3 records
    // 3, and only then does nextLevel() choose what comes next.
    if (PlayerManager* run = PlayerManager::instance.get()) run->TempZdobyteLew.push_back(TempLewelExp);
    ListZdobLewExp.push_back(TempLewelExp);
    TempLewelExp = nextLevel();
    NativeCallSDK::NatCallSDKGameProgress("Envert_Buy_Grade", std::to_string(TempLewelExp), "", "", "");
    BazaId = 0;
    // Together with the cleared BossFight this restarts the distance count in onFrame towards the
    // new level's target. Dystans is not reset, so the metres shown run on through the whole run.
    TempPokonDyst = 0;
    WczytajNowyZamek = false;
    SlowMotion(0.3f, 0.2f, 0.2f, 0.5f);
    JestBossFight = false;
    startRoutine(levelUp());
}

// The camera shows the beaten boss for a second, then follows the dragon again.
sky::Routine Master::bossShot() {
    if (Camera_T* camera = Camera_T::instance.get()) {
        camera->wycentrujKAm = true;
        camera->target = CelKam;
        // These values hold only for the shot. The second half of the routine must set back each
        // one it changes, or the camera would keep them for the rest of the run.
        camera->ZoomInG = 10;
        camera->dampTime = 0.4f;
        camera->SpeedXOffset = 0.01f;
    }
    co_await sky::Wait{1};
    // The camera is looked up again because it may have gone during the wait. Player is also read
    // now, so the camera gets the dragon as it is after the shot.
    if (Camera_T* camera = Camera_T::instance.get()) {
        camera->wycentrujKAm = false;
        camera->target = Player;
        camera->ZoomInG = 0;
        camera->SpeedXOffset = 0.8f;
        camera->dampTime = camera->SetdampTime;
    }
}

// Starts after TempLewelExp has been advanced, so the banner names the new level. New easy and
// hard sets are drawn before the wait, while the banner comes a second later, about when bossShot
// returns the camera to the dragon.
sky::Routine Master::levelUp() {
    StartBoss = false;
    playMusic("M/m3");
    NaliczanieTerenowTrud = 0;
    LosujZestawTrudny();
    LosujZestawLatwy();
    co_await sky::Wait{1};
    SlowMotion(0.3f, 0.2f, 0.1f, 0.5f);
    banner(ObiektyManager::text(textrows::kLevel) + std::to_string(TempLewelExp), "", false);
    // Checked last, when the beaten level is already in the lists and the new one is current.
    if (Achiv* achievements = AchivSkr.get()) achievements->CheckIfIsDone();
}

// For a player who leaves the run. The reason is stored before the dragon's own exit code runs,
// and the shared closing steps follow.
void Master::WyjscieZGry() {
    runEnd_ = RunEnd::Left;
    if (Kulka* dragon = liveDragon()) dragon->WyjscieZgry();
    WyjscieInterface();
}

void Master::WyjscieInterface() {
    GameOn = false;
    // Whole metres are handed over before the run-over page opens, the fraction being cut off:
    // 153.0 becomes 153.
    if (PlayerManager* run = PlayerManager::instance.get()) run->Distance = static_cast<int>(Dystans);
    TimeinGame = 0;
    showObject(PrelTlen.get(), false);
    if (IntManager* screens = intManagerSkr.get()) screens->setPodstrona(IntManager::kRunOverPage);
    // The counterpart of raise(true) in StartSinlePlay. It comes last, so listeners find GameOn
    // already false and the run-over page already set.
    StartGry.raise(false);
}

// Pauza, SlowMo and CienKolor are registered as properties, so that a value written by name goes
// through the setter and its side effects. Fields are written directly, and the methods listed at
// the end can be called by name; renaming a string here breaks whatever refers to it.
SKY_COMPONENT(Master) {
    t.field("IosMenagerObj", &Master::IosMenagerObj)
        .field("Movie", &Master::Movie)
        .field("Blood", &Master::Blood)
        .field("SinglePlayer", &Master::SinglePlayer)
        .field("intManagerSkr", &Master::intManagerSkr)
        .field("OknoSkr", &Master::OknoSkr)
        .field("TabliceSkr", &Master::TabliceSkr)
        .field("AchivSkr", &Master::AchivSkr)
        .field("CamAudioListener", &Master::CamAudioListener)
        .field("Kamera2d", &Master::Kamera2d)
        .field("KameraGui", &Master::KameraGui)
        .field("AnchorCenter", &Master::AnchorCenter)
        .field("AnchorLeft", &Master::AnchorLeft)
        .field("AnchorRight", &Master::AnchorRight)
        .field("CelKam", &Master::CelKam)
        .field("PrelTlen", &Master::PrelTlen)
        .field("VelLabel", &Master::VelLabel)
        .field("DystLabel", &Master::DystLabel)
        .field("Brazowy", &Master::Brazowy)
        .field("Plamki", &Master::Plamki)
        .field("PartikleSnow", &Master::PartikleSnow)
        .field("Platki", &Master::Platki)
        .field("ObjKomboKill", &Master::ObjKomboKill)
        .field("KomboLabel", &Master::KomboLabel)
        .field("IleMamDoOgniaLabel", &Master::IleMamDoOgniaLabel)
        .field("DestrNumberLebel", &Master::DestrNumberLebel)
        .field("BonusDestrNapis", &Master::BonusDestrNapis)
        .field("BonusRevanNapis", &Master::BonusRevanNapis)
        .field("ScoreAmount", &Master::ScoreAmount)
        .field("IloscLeweli", &Master::IloscLeweli)
        // the level sequencer's settings
        .field("IloscSwiatow", &Master::IloscSwiatow)
        .field("IloscTerenow", &Master::IloscTerenow)
        .field("IloscLatwych", &Master::IloscLatwych)
        .field("IloscTrudnych", &Master::IloscTrudnych)
        .field("World0_Zamek", &Master::World0_Zamek)
        .field("World1_Zamek", &Master::World1_Zamek)
        .field("World2_Zamek", &Master::World2_Zamek)
        .field("World3_Zamek", &Master::World3_Zamek)
        .field("World0_BazaLoop", &Master::World0_BazaLoop)
        .field("World1_BazaLoop", &Master::World1_BazaLoop)
        .field("World2_BazaLoop", &Master::World2_BazaLoop)
        .field("World3_BazaLoop", &Master::World3_BazaLoop)
        .field("Testowanie", &Master::Testowanie)
        .field("LewelStringi", &Master::LewelStringi)
        .field("Plany", &Master::Plany)
        .field("Nieba", &Master::Nieba)
        // run state, for the developer panels
        .field("GameOn", &Master::GameOn)
        .field("Dystans", &Master::Dystans)
        .field("TempLewelExp", &Master::TempLewelExp)
        .field("TempPokonDyst", &Master::TempPokonDyst)
        .field("BossFight", &Master::BossFight)
        .field("OldVel", &Master::OldVel)
        .field("TimeinGame", &Master::TimeinGame)
        .field("KoniezZyciaB", &Master::KoniezZyciaB)
        .field("OdrodzilSie", &Master::OdrodzilSie)
        .field("IleByloOdzyw", &Master::IleByloOdzyw)
        .field("licznikR", &Master::licznikR)
        .field("reviveOffsetScale", &Master::reviveOffsetScale)
        .field("reviveButtonY", &Master::reviveButtonY)
        .field("reviveRowHalfWidth", &Master::reviveRowHalfWidth)
        .property("Pauza", &Master::getPauza, &Master::setPauza)
        .property("SlowMo", &Master::getSlowMo, &Master::setSlowMo)
        .property("CienKolor", &Master::getCienKolor, &Master::setCienKolor)
        .method("StartSinlePlay", &Master::StartSinlePlay)
        .method("ResetowanieGry", &Master::ResetowanieGry)
        .method("StartBossF", &Master::StartBossF)
        .method("EndBossFight", &Master::EndBossFight)
        .method("WyjscieZGry", &Master::WyjscieZGry)
        .method("WyjscieInterface", &Master::WyjscieInterface)
        .method("UsunPlayera", &Master::UsunPlayera)
        .method("KoniecZycia", &Master::KoniecZycia)
        .method("StworzBtnRevieve", &Master::StworzBtnRevieve)
        .method("StworzRevievBtnAds", &Master::StworzRevievBtnAds)
        .method("NalotMeteo", &Master::NalotMeteo)
        .method("SpamowaniePowerUpow", &Master::SpamowaniePowerUpow)
        .method("ZliczanieKombo", &Master::ZliczanieKombo)
        .method("ZliczanieDestuction", &Master::ZliczanieDestuction)
        .method("SpamujPlatki", &Master::SpamujPlatki);
}
