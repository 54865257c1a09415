#include "screens/IntManager.h"

#include "dragon/KulaOgon.h"
#include "dragon/Kulka.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "engine/ui/UIWidget.h"
#include "run/Camera_T.h"
#include "run/Master.h"
#include "services/PlayerManager.h"

namespace {

void show(sky::Transform* t, bool on) {
    if (t) t->object().setActive(on);
}

}  // namespace

void IntManager::setPodstrona(int value) {
    if (value == PodstronT) return;
    PodstronT = value;
    if (value == kRunPage) TurnOnBinGame();
    if (value == kRunOverPage) startRoutine(KoniecZycia());
}

void IntManager::inRunDisplay(bool on) {
    show(CoinsInGame.get(), on);
    show(TotalCoinsObj.get(), !on);
    show(ButtonPauza.get(), on);
    if (const PlayerManager* run = PlayerManager::instance.get(); run && run->LifeSprite)
        run->LifeSprite->object().setActive(on);
}

void IntManager::TurnOnBinGame() {
    inRunDisplay(true);
}

void IntManager::TurnOFFBinGame() {
    inRunDisplay(false);
}

sky::Routine IntManager::KoniecZycia() {
    Master* master = Master::instance.get();
    if (!master) co_return;
    if (Camera_T* camera = Camera_T::instance.get()) {
        camera->target = &master->transform();
        camera->ResetCam();
    }
    // The dragon with the body it still owns: a dragon that left without parking its segments under
    // the bin must not leave them standing in the next run's world.
    if (Kulka* dragon = master->PlayerSkr.get()) {
        for (const sky::Ref<KulaOgon>& segment : dragon->WagonLista)
            if (segment) sky::destroy(&segment->object());
    }
    if (sky::Transform* dragon = master->Player.get()) sky::destroy(&dragon->object());
    master->Player = {};
    master->PlayerSkr = {};
    master->UsunWszystkiTereny();
    master->UsunChmury();
    if (sky::SceneObject* bin = master->DoSakowania.get()) {
        sky::Tweens::killTree(*bin);
        sky::destroy(bin);
    }
    master->DoSakowania = {};
    if (sky::SpawnPool* screenPool = sky::PoolManager::get("GUI")) screenPool->despawnAll();
    sky::PoolManager::destroyPool("P");
    sky::Engine& engine = sky::Engine::current();
    if (const sky::Template* pool = engine.loadTemplate("Prefab/Pool_P"))
        master->PoolP = engine.instantiate(*pool);
    // Until the menus place their castle, the next run's terrain starts again from the origin.
    master->PozKoniec = {};
    master->PozSrodek = {};
    if (sky::AudioListener* ears = master->CamAudioListener.get()) ears->setEnabled(true);
    engine.unloadUnusedResources();
    co_await sky::NextFrame{};
    if (PodstronT == kRunOverPage) setPodstrona(kResultsPage);
}

void IntManager::ExitEscape() {
    Master* master = Master::instance.get();
    if (PodstronT != kRunPage || !master) return;
    if (!master->getPauza()) {
        master->setPauza(true);
    } else {
        master->setPauza(false);
        master->WyjscieZGry();
    }
}

SKY_COMPONENT(IntManager) {
    t.field("PodstronT", &IntManager::PodstronT)
        .field("Okno", &IntManager::Okno)
        .field("ButtonPauza", &IntManager::ButtonPauza)
        .field("TotalCoinsObj", &IntManager::TotalCoinsObj)
        .field("CoinsInGame", &IntManager::CoinsInGame)
        .property("Podstrona", &IntManager::getPodstrona, &IntManager::setPodstrona)
        .method("TurnOnBinGame", &IntManager::TurnOnBinGame)
        .method("TurnOFFBinGame", &IntManager::TurnOFFBinGame)
        .method("ExitEscape", &IntManager::ExitEscape);
}
