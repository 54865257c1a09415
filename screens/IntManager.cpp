/*
 * Drives the game's pages as a small state machine. setPodstrona stores the page number and starts
 * that page's routine, which moves the camera and panels over several frames and may set the next
 * page itself. Earlier routines are not stopped by a page change, so those that wait for long
 * compare PodstronT with their own page before going on. The usual circle is main page, run,
 * KoniecZycia, results, leaving the tower, and back to the main page or straight into a new run.
 * The results object and the camera tweens are shared between these routines.
 */
#include "screens/IntManager.h"

#include "dragon/KulaOgon.h"
#include "dragon/Kulka.h"
#include "engine/audio/Audio.h"
#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "engine/ui/UIWidget.h"
#include "run/Camera_T.h"
#include "run/GradientBackground.h"
#include "run/Master.h"
#include "run/TerStart.h"
#include "run/Teren.h"
#include "screens/End.h"
#include "screens/Okna.h"
#include "services/AudioManager.h"
#include "services/DataCR.h"
#include "services/ObiektyManager.h"
#include "services/PlayerManager.h"

namespace {

void show(sky::Transform* t, bool on) {
    if (t) t->object().setActive(on);
}
void show(sky::SceneObject* o, bool on) {
    if (o) o->setActive(on);
}

void playMusic(const char* path) {
    if (AudioManager* sound = AudioManager::instance.get()) sound->playMusic(path);
}

// Looked up again at each use instead of being kept across waits; gives null when no camera
// component exists.
sky::Transform* camera() {
    Camera_T* c = Camera_T::instance.get();
    return c ? &c->transform() : nullptr;
}

// The sky takes the palette of the saved level.
void savedLevelSky() {
    Master* master = Master::instance.get();
    const DataCR* data = DataCR::instance.get();
    GradientBackground* sky = GradientBackground::instance.get();
    if (!master || !data || !sky) return;
    sky->ZestawKolorow(data->LevelExp, master->KtorySwiat(data->LevelExp));
}

// Gives null when the template cannot be loaded, so callers test the result before placing it. A
// null parent makes the object without one.
sky::SceneObject* make(const char* path, sky::Transform* parent) {
    sky::Engine& engine = sky::Engine::current();
    const sky::Template* t = engine.loadTemplate(path);
    if (!t) return nullptr;
    return engine.instantiate(*t, parent ? &parent->object() : nullptr);
}

::End* resultsOf(const sky::SceneObject* page) {
    // The leading :: names the class. Inside IntManager's methods plain End means the member that
    // holds the results page.
    return page ? page->getComponent<::End>() : nullptr;
}

}  // namespace

// ---- the page ----

void IntManager::setPodstrona(int value) {
    // Setting the current page again does nothing, which keeps a double click from starting the
    // same routine twice. The number is stored before the routine starts because the routines read
    // it to see whether their page is still the current one. The camera tween of the old page is
    // killed so that it does not pull against the new page's movement.
    if (value == PodstronT) return;
    PodstronT = value;
    MyTweenKam.kill();
    startPageRoutine(value);
}

void IntManager::startPageRoutine(int page) {
    switch (page) {
        case kMainPage:
            startRoutine(StronaGlowna_0());
            break;
        case kResultsPage:
            startRoutine(End_2());
            break;
        case kCountUpPage:
            startRoutine(EndNaliczanieWyniku());
            break;
        case kLeaveTowerPage:
            startRoutine(WyjscieZwiezy_5());
            break;
        case kRunOverPage:
            startRoutine(KoniecZycia());
            break;
        case kRunPage:
            startRoutine(StartGry_7());
            break;
        case kReenterIntroPage:
        case kIntroPage:
        case kMorePage:
        case kShopPage:
        case kEnterTowerPage:
            // stand-in: the intro, more and shop pages; the page is kept and nothing moves
            sky::log("IntManager: page ", page, " has no screen yet");
            break;
        default:
            break;
    }
}

// Stops the three shared slides. Page routines call it before starting their own, since a handle
// that is overwritten can no longer be used to stop its old tween.
void IntManager::KasujTweeny() {
    MyTweenKam3.kill();
    MyTweenKam2.kill();
    MyTweenKam.kill();
}

// ---- the in-run display ----

void IntManager::TurnOnBinGame() {
    // Swaps the coin displays: during a run the run's coins, the pause button and the life sprite
    // are visible and the total is hidden. TurnOFFBinGame is the exact reverse, so an item added
    // to one belongs in the other.
    show(CoinsInGame.get(), true);
    show(TotalCoinsObj.get(), false);
    show(ButtonPauza.get(), true);
    if (const PlayerManager* run = PlayerManager::instance.get(); run && run->LifeSprite)
        run->LifeSprite->object().setActive(true);
}

void IntManager::TurnOFFBinGame() {
    show(CoinsInGame.get(), false);
    show(TotalCoinsObj.get(), true);
    show(ButtonPauza.get(), false);
    if (const PlayerManager* run = PlayerManager::instance.get(); run && run->LifeSprite)
        run->LifeSprite->object().setActive(false);
}

void IntManager::WlaczIntRzeczyWMenu() {
    // The life is set after OdsierzRzeczy, so the run begins with StartLife whatever that call did
    // to it.
    if (PlayerManager* run = PlayerManager::instance.get()) {
        run->OdsierzRzeczy();
        run->setLife(run->StartLife);
    }
    TurnOnBinGame();
}

void IntManager::WylaczIntRzeczyWMenu() {
    TurnOFFBinGame();
}

// ---- start-up and the curtain ----

void IntManager::onEnable() {
    if (InTower) {
        // The tower's inside starts hidden and shrunk to a hundredth. KoniecZycia restores both
        // the scale and the visibility, and leaving the tower shrinks and hides it again.
        InTower->object().setActive(false);
        InTower->setLocalScale({0.01f, 0.01f, 0.01f});
    }
}

void IntManager::onStart() {
    // Remembers the page as it stands now, so that startUp can tell after its waits whether
    // something else has changed it.
    startPage_ = PodstronT;
    startRoutine(startUp());
}

sky::Routine IntManager::startUp() {
    setOpacity(1);
    WylaczIntRzeczyWMenu();
    co_await sky::NextFrame{};
    co_await sky::Wait{0.15};
    const Master* master = Master::instance.get();
    if (PodstronT != startPage_) {
        // Someone set the page already (a run started straight away): start-up leaves it, and the
        // sky and the music of that run, be; the curtain goes at once.
        sky::log("IntManager: start-up finds page ", PodstronT, " set; the main page is not built");
        setOpacity(0);
        OdslonaKoniec();
        co_return;
    }
    if (master && master->Movie) {
        setPodstrona(kIntroPage);
    } else {
        // Start-up goes through the leave-tower page because that routine builds the castle and
        // the button strips and then moves on to the main page itself.
        setPodstrona(kLeaveTowerPage);
        if (DataCR* data = DataCR::instance.get()) {
            data->Intro = true;
            data->SaveZmienne();
        }
    }
    // The in-run bars are parked at height 150; StartGry_7 slides them down to 0 and KoniecZycia
    // sends them back.
    if (TopLinGame) TopLinGame->setLocalPosition({0, 150, 0});
    if (TopInGame) TopInGame->setLocalPosition({0, 150, 0});
    Odslona();
    co_await sky::NextFrame{};
    savedLevelSky();
    co_await sky::Wait{2};
    // A run can begin during the two seconds of waiting. Without this test the menu music would
    // replace the music that run has started.
    if (const Master* m = Master::instance.get(); m && !m->GameOn && PodstronT != kRunPage)
        playMusic("M/Return_of_the_King-60_sec");
    savedLevelSky();
}

// The target of the "opacity" property tweens. The curtain stays black and only its alpha changes,
// from 0 for clear to 1 for covered.
void IntManager::setOpacity(float value) {
    opacityT = value;
    if (sky::UISprite* curtain = Zaslepka.get()) curtain->setColor({0, 0, 0, value});
}

void IntManager::Zaslona() {
    show(Zaslepka ? &Zaslepka->object() : nullptr, true);
    setOpacity(0);
    sky::Tweens::property(*this, "opacity", sky::Value(1.0f), 0.5f).ease(sky::Ease::Linear);
}

void IntManager::Odslona() {
    // Fades from black in 1.5 s. The tween ends a hair above zero, and OdslonaKoniec, called by
    // its registered name, then switches the curtain object off altogether.
    setOpacity(1);
    sky::Tweens::property(*this, "opacity", sky::Value(0.0001f), 1.5f)
        .ease(sky::Ease::Linear)
        .onComplete(*this, "OdslonaKoniec");
}

void IntManager::OdslonaKoniec() {
    show(Zaslepka ? &Zaslepka->object() : nullptr, false);
}

// ---- the main page and its builders ----

void IntManager::StworzenieBtn() {
    // Makes both button strips far out to the sides, at 40000 units. StronaGlowna_0 later brings
    // in the right one, and StartGry_7 destroys both, so they are built anew for each return to
    // the menu.
    Master* master = Master::instance.get();
    if (!master) return;
    savedLevelSky();
    if (sky::SceneObject* left = make("Prefab/MenuBtnKontL", master->AnchorCenter.get())) {
        left->transform().setLocalScale({40, 40, 40});
        left->transform().setLocalPosition({-40000, 0, 0});
        BtnMenuLeft = &left->transform();
    }
    if (sky::SceneObject* right = make("Prefab/MenuBtnKontR", master->AnchorRight.get())) {
        right->transform().setLocalScale({40, 40, 40});
        right->transform().setLocalPosition({40000, 0, 0});
        BtnMenuRight = &right->transform();
    }
}

void IntManager::StworzenieButonowZeStrGlownej() {
    Master* master = Master::instance.get();
    const DataCR* data = DataCR::instance.get();
    if (!master) return;
    // Without save data the castle of level 1 is used.
    const int level = data ? data->LevelExp : 1;
    const std::string name = master->KtoryZamek(level, master->KtorySwiat(level));
    sky::Engine& engine = sky::Engine::current();
    const sky::Template* castle = name.empty() ? nullptr : engine.loadTemplate("Prefab/" + name);
    // The strips are built before the castle is tested, so a missing castle template still leaves
    // a menu that can be used.
    StworzenieBtn();
    master->PozKoniec = {};
    if (!castle) {
        sky::logWarning("IntManager: no castle template for level ", level, "; the main page has no castle");
        return;
    }
    sky::SceneObject* made = engine.instantiate(*castle, sky::Vec3{}, sky::Quat::identity());
    made->transform().setLocalPosition({-819, -5, 0});
    // A castle without a Teren component stays in the scene, but the window and the terrain end
    // are not taken from it.
    Teren* piece = made->getComponent<Teren>();
    if (!piece) return;
    piece->Pierwszy = true;
    if (piece->WykrNL) piece->WykrNL->setActive(false);
    Okno = piece->Okno;
    if (InTower) InTower->setLocalPosition({1, 1, 1});
    master->KoniecPlanu0 = piece->KoniecPlanu0;
}

void IntManager::WlaczGreZMenu() {
    // WyjscieZwiezy_5 reads this flag at its end. If the tower is already being left, the page
    // change below is ignored, but the routine under way still finds the flag and goes on to the
    // run.
    WlaczGreZMenuB = true;
    setPodstrona(kLeaveTowerPage);
}

void IntManager::ReserWyjsciuZWiezy() {
    // Puts the level index and the camera's damping back to their starting values before the next
    // page takes over.
    if (Master* master = Master::instance.get()) master->idLewel = 0;
    if (Camera_T* c = Camera_T::instance.get()) {
        c->dampTime = c->SetdampTime;
        c->ResetCam();
    }
}

sky::Routine IntManager::StronaGlowna_0() {
    show(CoinsInGame.get(), false);
    show(TotalCoinsObj.get(), true);
    show(ButtonPauza.get(), false);
    KasujTweeny();
    constexpr float kPrzesuniecieX = 280;
    if (sky::Transform* cam = camera()) {
        // Brings the camera to x 280, the centre the swaying below moves around. The camera's own
        // z is kept.
        MyTweenKam = sky::Tweens::moveLocal(*cam, {kPrzesuniecieX, 18, cam->localPosition().z}, 1.5f)
                         .ease(sky::Ease::OutElastic);
    }
    if (BtnMenuRight)
        MyTweenKam2 = sky::Tweens::moveLocal(*BtnMenuRight, {-160, 0, 0}, 1.5f).ease(sky::Ease::OutElastic);
    if (BtnMenuLeft)
        MyTweenKam3 = sky::Tweens::moveLocal(*BtnMenuLeft, {-40000, 0, 0}, 1.5f).ease(sky::Ease::OutElastic);
    co_await sky::Wait{0.25};
    // Play may have been pressed during the wait, so the strip is hidden only if this is still the
    // main page.
    if (PodstronT == kMainPage) show(BtnMenuLeft.get(), false);
    co_await sky::Wait{1};
    while (PodstronT == kMainPage) {
        if (Camera_T* c = Camera_T::instance.get()) {
            c->SpeedZoom = 3;
            c->Offset = 160;
        }
        // The camera drifts between x 285 and x 275 until the page changes; sway tests the page
        // too, so a change ends the movement within about a frame.
        co_await sway(kPrzesuniecieX + 5);
        if (Camera_T* c = Camera_T::instance.get()) {
            c->SpeedZoom = 3;
            c->Offset = 170;
        }
        co_await sway(kPrzesuniecieX - 5);
    }
}

sky::Routine IntManager::sway(float x) {
    sky::Transform* cam = camera();
    if (!cam) co_return;
    // Starts from where the camera is now, so that it does not jump. Vel is a member and carries
    // the speed over from one sway to the next, which rounds off the turn.
    SmothMove = cam->position().x;
    // At most 400 frames per sway, about 6.7 s at 60 frames a second.
    for (int left = 400; left > 0 && PodstronT == kMainPage; --left) {
        SmothMove = sky::math::smoothDamp(SmothMove, x, Vel, 2, sky::Time::deltaTime());
        if (sky::Transform* c = camera()) {
            // The position is read afresh each frame and only x is replaced, so changes made to y
            // and z elsewhere are kept.
            const sky::Vec3 p = c->position();
            c->setPosition({SmothMove, p.y, p.z});
        }
        co_await sky::EndOfFrame{};
    }
}

// ---- the tower pages ----

sky::Routine IntManager::End_2() {
    WylaczIntRzeczyWMenu();
    SaWyniki = true;
    KasujTweeny();
    // After a lost run KoniecZycia has already made the page, and this branch is skipped;
    // otherwise the page is made here.
    if (!End && StronyWwiezy) {
        if (sky::SceneObject* page = make("Prefab/End", StronyWwiezy.get())) {
            page->transform().setLocalPosition({0, -800, 0});
            page->transform().setLocalScale({1, 1, 1});
            End = page;
        }
    }
    // PoZabiciu says that KoniecZycia has already called Play, so it is not played twice. The flag
    // is cleared straight afterwards and holds for a single entry.
    if (::End* results = resultsOf(End.get()); results && !PoZabiciu) results->Play();
    PoZabiciu = false;
    if (StronyWwiezy) {
        // This slide of the pages is held in the camera's handle, so the next page change stops it
        // as well.
        MyTweenKam = sky::Tweens::moveLocal(*StronyWwiezy, {0, 32000, 0}, 1.65f).ease(sky::Ease::OutElastic);
    }
    co_await sky::NextFrame{};
}

sky::Routine IntManager::EndNaliczanieWyniku() {
    co_await sky::NextFrame{};
}

sky::Routine IntManager::WyjscieZwiezy_5() {
    show(ButtonPauza.get(), false);
    KasujTweeny();
    Master* master = Master::instance.get();
    // The game is reset before the new castle and button strips are built further down, so the
    // reset comes too early to touch them.
    if (master) master->ResetowanieGry();
    SaWyniki = false;
    if (const PlayerManager* run = PlayerManager::instance.get(); run && run->LewelExpLabel)
        if (const DataCR* data = DataCR::instance.get())
            run->LewelExpLabel->setText(std::to_string(data->LevelExp));
    if (::End* results = resultsOf(End.get())) results->Exit();
    if (sky::Transform* cam = camera()) {
        MyTweenKam =
            sky::Tweens::moveLocal(*cam, {280, 18, cam->localPosition().z}, 0.9f).ease(sky::Ease::InOutQuart);
    }
    Camera_T* cam = Camera_T::instance.get();
    if (cam) cam->SpeedZoom = 0.04f;
    StworzenieButonowZeStrGlownej();
    show(BtnMenuLeft.get(), false);
    show(KameraWint.get(), false);
    if (InTower) sky::Tweens::scale(*InTower, {0.01f, 0.01f, 0.01f}, 0.1f).ease(sky::Ease::OutQuad);
    if (RamaOkna) sky::Tweens::scale(*RamaOkna, {0.01f, 0.01f, 0.01f}, 0.15f).ease(sky::Ease::OutQuad);
    if ((cam = Camera_T::instance.get())) {
        cam->SpeedZoom = 0.2f;
        cam->Offset = 160;
    }
    // Gives the side groups' slide out and the window frame's shrinking, 0.15 s each, time to
    // finish before their objects are hidden or destroyed.
    co_await sky::Wait{0.15};

    show(InTower.get(), false);
    if (sky::SceneObject* shop = Sklep.get()) sky::destroy(shop);
    Sklep = {};
    if (sky::SceneObject* page = End.get()) {
        // Kasuj has to come before the destruction: the side groups hang under the screen anchors
        // and would outlive the page, and records still open would be lost.
        if (::End* results = resultsOf(page)) results->Kasuj();
        sky::destroy(page);
    }
    End = {};
    // The shop and results references are cleared first, so nothing here still names those objects
    // when unused resources are unloaded.
    sky::Engine::current().unloadUnusedResources();
    if ((cam = Camera_T::instance.get())) cam->SpeedZoom = 0.6f;
    show(KameraWint.get(), false);
    if (ZEstawPlanOst) {
        show(ZEstawPlanOst.get(), true);
        ZEstawPlanOst->setLocalPosition({-1502, 100, ZEstawPlanOst->localPosition().z});
    }
    if (KoniecPlanOst) {
        const sky::Vec3 p = KoniecPlanOst->localPosition();
        KoniecPlanOst->setLocalPosition({-2000, p.y, p.z});
    }
    co_await sky::Wait{0.2};

    // The counterpart of LoadTextureAtlas in KoniecZycia: the atlas is loaded when a run ends and
    // released when the tower is left.
    if (ObiektyManager* registry = ObiektyManager::instance.get()) registry->UnloadTextureAtlas();
    sky::Engine::current().unloadUnusedResources();
    ReserWyjsciuZWiezy();
    if (WlaczGreZMenuB) {
        // Cleared before moving on, or the next time the tower is left a run would start again.
        WlaczGreZMenuB = false;
        setPodstrona(kRunPage);
    } else {
        setPodstrona(kMainPage);
    }
}

// ---- the run ----

sky::Routine IntManager::StartGry_7() {
    // The run page plays in two steps: 0.2 s for the menu to leave, then 1.5 s for the princess,
    // and the run itself begins after that.
    KasujTweeny();
    if (BtnMenuRight) {
        MyTweenKam2 = sky::Tweens::moveLocal(*BtnMenuRight, {40000, 0, 0}, 0.3f).ease(sky::Ease::InQuart);
    }
    playMusic("M/GodRestYe");
    co_await sky::Wait{0.2};

    // The page may have changed during the wait; then the strips are kept and the bars stay
    // parked.
    if (PodstronT == kRunPage) {
        if (BtnMenuLeft) sky::destroy(&BtnMenuLeft->object());
        if (BtnMenuRight) sky::destroy(&BtnMenuRight->object());
        if (TopLinGame) sky::Tweens::moveLocal(*TopLinGame, {0, 0, 0}, 0.3f).ease(sky::Ease::OutQuad);
        if (TopInGame) sky::Tweens::moveLocal(*TopInGame, {0, 0, 0}, 0.3f).ease(sky::Ease::OutQuad);
        if (const TerStart* start = TerStart::instance.get(); start && start->Ksiezniczka)
            start->Ksiezniczka->setActive(false);
    }
    // The castle may be gone already (the run was left at once): then no princess runs off.
    if (Teren* castle = Teren::instance.get()) castle->PlayAnimKsiez();
    co_await sky::Wait{1.5};

    // Checked again after the long wait, so leaving the run page in these 1.5 s does not start a
    // run behind another screen.
    if (PodstronT != kRunPage) co_return;
    Master* master = Master::instance.get();
    if (!master) co_return;
    // A run already started some other way is not started a second time.
    if (!master->GameOn) master->StartSinlePlay();
    if (Teren* castle = Teren::instance.get()) castle->RozwalOkno();
    WlaczIntRzeczyWMenu();
}

sky::Routine IntManager::KoniecZycia() {
    // Takes the player from the lost run to the results. The results page is put up and the camera
    // moved first, and the old world is taken down after that, while the count-up is running.
    playMusic("M/Return_of_the_King-60_sec");
    WylaczIntRzeczyWMenu();
    // The in-run top bars are parked again outside a run, as start-up parks them.
    if (TopLinGame) sky::Tweens::moveLocal(*TopLinGame, {0, 150, 0}, 0.3f).ease(sky::Ease::InQuad);
    if (TopInGame) sky::Tweens::moveLocal(*TopInGame, {0, 150, 0}, 0.3f).ease(sky::Ease::InQuad);
    Master* master = Master::instance.get();
    if (master)
        if (sky::AudioListener* ears = master->CamAudioListener.get()) ears->setEnabled(true);
    co_await sky::NextFrame{};

    if (ObiektyManager* registry = ObiektyManager::instance.get()) registry->LoadTextureAtlas();
    KasujTweeny();
    if (StronyWwiezy) {
        if (sky::SceneObject* page = make("Prefab/End", StronyWwiezy.get())) {
            End = page;
            // The page holder is put far to the right, and the tween below brings it to x 0 at the
            // same height.
            StronyWwiezy->setLocalPosition({100000, 32000, 0});
            page->transform().setLocalPosition({0, -800, 0});
            page->transform().setLocalScale({1, 1, 1});
            // Tells End_2, which runs at the end of this routine, that the page exists and its
            // side groups are already sliding in.
            PoZabiciu = true;
            if (::End* results = resultsOf(page)) results->Play();
        }
    }
    if (InTower) {
        InTower->setLocalScale({1, 1, 1});
        InTower->object().setActive(true);
        InTower->setLocalPosition({1, 1, 1});
    }
    show(RamaOkna.get(), false);
    if (StronyWwiezy) {
        sky::Tweens::moveLocal(*StronyWwiezy, {0, 32000, 0}, 0.85f).ease(sky::Ease::OutQuint);
    }
    if (sky::Transform* cam = camera()) {
        const sky::Vec3 p = cam->position();
        MyTweenKam = sky::Tweens::moveLocal(*cam, {p.x + 500, p.y, p.z}, 0.24f).ease(sky::Ease::OutQuad);
    }
    if (sky::SpawnPool* screenPool = sky::PoolManager::get("GUI")) screenPool->despawnAll();
    // Slightly longer than the camera's 0.24 s slide, so the camera has arrived before its
    // position is rewritten below.
    co_await sky::Wait{0.26};

    // The count-up starts before the new-run check, so the finished run is counted even when the
    // world is left standing.
    if (::End* results = resultsOf(End.get())) results->Naliczaj();
    show(KameraWint.get(), true);
    master = Master::instance.get();
    if (!master) co_return;
    // A run begun meanwhile (not through the menus) owns the world now: it is not taken down.
    if (master->GameOn) {
        sky::log("IntManager: a new run began before the last one was taken down; the world stays");
        co_return;
    }
    if (Camera_T* c = Camera_T::instance.get()) {
        // The camera is moved to the controller's own transform before the dragon is destroyed, so
        // it does not keep following an object that is gone.
        c->target = &master->transform();
        c->ResetCam();
        const sky::Vec3 p = c->transform().position();
        c->transform().setPosition({master->transform().position().x, 18, p.z});
        c->ZoomInG = 0;
        c->SpeedZoom = 0.18f;
        c->Offset = 1;
    }
    // The dragon with the body it still owns: a dragon that left without parking its segments under
    // the bin must not leave them standing in the next run's world.
    if (Kulka* dragon = master->PlayerSkr.get()) {
        for (const sky::Ref<KulaOgon>& segment : dragon->WagonLista)
            if (segment) sky::destroy(&segment->object());
    }
    if (sky::Transform* dragon = master->Player.get()) sky::destroy(&dragon->object());
    // Clears both references to the dragon, so code that tests them sees no player until a new one
    // is set.
    master->Player = {};
    master->PlayerSkr = {};
    master->UsunWszystkiTereny();
    master->UsunChmury();
    // A run left before its dragon made the bin has none to clear.
    if (sky::SceneObject* bin = master->DoSakowania.get()) {
        // The tweens under the bin are stopped before it is destroyed, so none of them goes on
        // driving a destroyed object.
        sky::Tweens::killTree(*bin, false);
        sky::destroy(bin);
    }
    master->DoSakowania = {};
    // A second sweep of the same pool: objects may have been spawned from it during the wait since
    // the first one.
    if (sky::SpawnPool* screenPool = sky::PoolManager::get("GUI")) screenPool->despawnAll();
    sky::PoolManager::destroyPool("P");
    // What the run's lists name went with the world.
    master->Wrogowie.clear();
    master->WrogNaKoniu.clear();
    master->Wozy.clear();
    master->PowerUpy.clear();
    // Leaves a frame between destroying the pool and making its replacement, so that old and new
    // do not share one frame.
    co_await sky::NextFrame{};

    // Looked up again because the controller may have gone during the wait.
    master = Master::instance.get();
    if (!master) co_return;
    sky::Engine& engine = sky::Engine::current();
    if (const sky::Template* pool = engine.loadTemplate("Prefab/Pool_P"))
        master->PoolP = engine.instantiate(*pool);
    // Until a castle is placed again, the next run's terrain starts from the origin.
    master->PozKoniec = {};
    master->PozSrodek = {};
    co_await sky::Wait{0.3};

    show(ZEstawPlanOst.get(), false);
    engine.unloadUnusedResources();
    // Moves on to End_2, which finds the page already made and clears PoZabiciu.
    setPodstrona(kResultsPage);
}

// ---- the back key ----

void IntManager::ExitEscape() {
    // Without a run controller the key does nothing on any page, including those whose branch does
    // not use it.
    Master* master = Master::instance.get();
    if (!master) return;
    switch (PodstronT) {
        case kRunPage:
            // The first press pauses the run. A press while it is paused, with or without the
            // window, lifts the pause and leaves the run, so pressing twice from play ends it.
            if (!master->getPauza() && !master->PauzaBezOkna) {
                master->setPauza(true);
            } else {
                master->setPauza(false);
                master->WyjscieZGry();
            }
            break;
        case kMainPage:
        case kIntroPage:
        case kReenterIntroPage:
            // On these pages the key closes an open window and otherwise has no effect.
            if (Okna* windows = master->OknoSkr.get(); windows && windows->OknoTemp) windows->SkasujOkno();
            break;
        case kMorePage:
            setPodstrona(kMainPage);
            break;
        case kShopPage:
            // The shop goes back through the leave-tower routine, which destroys the shop object
            // and rebuilds the menu before the main page appears.
            setPodstrona(kLeaveTowerPage);
            break;
        case kResultsPage:
        case kCountUpPage:
            // stand-in: the shop page; until it exists the back key leaves the tower from the results
            setPodstrona(kLeaveTowerPage);
            break;
        default:
            break;
    }
}

// The curtain tweens find "opacity" and "OdslonaKoniec" by these strings, so a rename here has to
// be made in Zaslona and Odslona too.
SKY_COMPONENT(IntManager) {
    t.field("PodstronT", &IntManager::PodstronT)
        .field("Okno", &IntManager::Okno)
        .field("InTower", &IntManager::InTower)
        .field("RamaOkna", &IntManager::RamaOkna)
        .field("TopLinGame", &IntManager::TopLinGame)
        .field("TopInGame", &IntManager::TopInGame)
        .field("KameraWint", &IntManager::KameraWint)
        .field("StronyWwiezy", &IntManager::StronyWwiezy)
        .field("ButtonPauza", &IntManager::ButtonPauza)
        .field("TotalCoinsObj", &IntManager::TotalCoinsObj)
        .field("CoinsInGame", &IntManager::CoinsInGame)
        .field("Zaslepka", &IntManager::Zaslepka)
        .field("ZEstawPlanOst", &IntManager::ZEstawPlanOst)
        .field("KoniecPlanOst", &IntManager::KoniecPlanOst)
        .property("Podstrona", &IntManager::getPodstrona, &IntManager::setPodstrona)
        .property("opacity", &IntManager::getOpacity, &IntManager::setOpacity)
        .method("TurnOnBinGame", &IntManager::TurnOnBinGame)
        .method("TurnOFFBinGame", &IntManager::TurnOFFBinGame)
        .method("WlaczGreZMenu", &IntManager::WlaczGreZMenu)
        .method("OdslonaKoniec", &IntManager::OdslonaKoniec)
        .method("ExitEscape", &IntManager::ExitEscape);
}
