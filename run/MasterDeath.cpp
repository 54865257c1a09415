// The run controller's end of a life: the dragon dies, and the revive countdown decides whether the
// run goes on. A single-use revive brings the dragon back at once and is used up; otherwise the first
// death of a run offers the revive buttons for 30 steps of 0.2 seconds, and a later death waits as
// long with no button; a revive taken runs the revive sequence, and anything else ends the run.
#include <algorithm>

#include "dragon/Kulka.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIWidget.h"
#include "publisher/ReviveBtn.h"
#include "run/Camera_T.h"
#include "run/Master.h"
#include "screens/IntManager.h"
#include "services/AudioManager.h"
#include "services/DataCR.h"
#include "services/ObiektyManager.h"
#include "services/PlayerManager.h"

namespace {

constexpr int kCountdownSteps = 30;     // steps of the revive countdown
constexpr double kCountdownStep = 0.2;  // seconds a step lasts
constexpr int kAdvertOffset = 5000;     // the buttons' offsets, in a phone overlay's units

sky::SpawnPool* poolP() {
    return sky::PoolManager::get("P");
}

void spawnInP(const sky::TemplateRef& effect, sky::Vec3 at) {
    sky::SpawnPool* pool = poolP();
    if (pool && effect) pool->spawn(effect, at, sky::Quat::identity());
}

void setFill(const ReviveBtn* button, float fill) {
    if (button && button->prel) button->prel->setFillAmount(fill);
}

}  // namespace

bool Master::stillInRun(uint64_t run) const {
    const IntManager* screens = intManagerSkr.get();
    return runGoesOn(run) && screens && screens->PodstronT == IntManager::kRunPage;
}

void Master::KoniecZycia() {
    const IntManager* screens = intManagerSkr.get();
    if (KoniezZyciaB || !screens || screens->PodstronT != IntManager::kRunPage) return;
    KoniezZyciaB = true;
    if (Kulka* dragon = PlayerSkr.get(); dragon && !dragon->destroying()) dragon->KoniecZycia();
    startRoutine(reviveCountdown(runId_));
}

// The countdown belongs to the run whose dragon died: once that run is left (the back key, the menu)
// it stops at its next step, takes its buttons away and neither revives nor ends the run again.
sky::Routine Master::reviveCountdown(uint64_t run) {
    PlayerManager* model = PlayerManager::instance.get();
    const auto reviveOwned = [&] { return model && model->getOdrodzenie(); };

    if (!reviveOwned()) {
        licznikR = kCountdownSteps;
        if (IleByloOdzyw == 0) {
            const DataCR* data = DataCR::instance.get();
            if (data && data->RemoveAdds) {
                StworzBtnRevieve(0);
            } else {
                StworzRevievBtnAds(kAdvertOffset);
                co_await sky::Wait{kCountdownStep};
                if (stillInRun(run)) StworzBtnRevieve(-kAdvertOffset);
            }
        }
        const float T = static_cast<float>(licznikR);
        while (licznikR > 0 && !OdrodzilSie && stillInRun(run)) {
            // Time added to a running countdown (the coin-shortage window's close) must not overfill.
            const float left = std::min(1.0f, static_cast<float>(licznikR) / T);
            setFill(ReviveBtnSkr.get(), left);
            setFill(ReviveBtnAdSkr.get(), left);
            IntManager* screens = intManagerSkr.get();
            if (screens && screens->ButtonPauza && screens->ButtonPauza->object().activeSelf())
                screens->TurnOFFBinGame();
            co_await sky::Wait{kCountdownStep};
            sky::log("inWhile");
            --licznikR;
        }
        removeReviveButtons();
        if (OdrodzilSie) {
            OdrodzilSie = false;
            // A revive taken as the run was being left is dropped: it must not carry into the next run.
            if (stillInRun(run)) {
                if (model) model->setOdrodzenie(true);
                if (IntManager* screens = intManagerSkr.get()) screens->TurnOnBinGame();
            }
        }
    }

    if (!stillInRun(run)) co_return;
    if (reviveOwned()) {
        model->setOdrodzenie(false);  // the single-use revive, if any, is used up and saved
        startRoutine(Odrodzenie(run));
    } else {
        runEnd_ = RunEnd::Death;
        WyjscieInterface();
    }
}

void Master::StworzBtnRevieve(int offsetX) {
    makeReviveButton("Prefab/ReviveBtn", offsetX, ReviveBtn, ReviveBtnSkr, tweenBtn);
}

void Master::StworzRevievBtnAds(int Offsetx) {
    makeReviveButton("Prefab/ReviveBtnForAds", Offsetx, ReviveBtnAd, ReviveBtnAdSkr, tweenBtnAd);
}

void Master::makeReviveButton(const char* path, int offsetX, sky::Ref<sky::SceneObject>& button,
                              sky::Ref<::ReviveBtn>& component, sky::TweenHandle& tween) {
    sky::Engine& engine = sky::Engine::current();
    const sky::Template* t = engine.loadTemplate(path);
    ++IleByloOdzyw;
    if (IntManager* screens = intManagerSkr.get()) screens->TurnOFFBinGame();
    if (!t) return;
    sky::SceneObject* o = engine.instantiate(*t, AnchorCenter ? &AnchorCenter->object() : nullptr);
    if (!o) return;
    if (!AnchorCenter) sky::logWarning("Master: no AnchorCenter for the revive button ", path);
    button = o;
    component = o->getComponent<::ReviveBtn>();
    if (!component) sky::logWarning("Master: the revive button ", path, " has no ReviveBtn");
    const float fit = reviveRowFit();
    sky::Transform& at = o->transform();
    at.setLocalPosition({static_cast<float>(offsetX) * reviveOffsetScale * fit, reviveButtonY, 0});
    at.setLocalScale({0.1f * fit, 0.1f * fit, 0.1f * fit});
    sky::Tweens::defaultEase = sky::Ease::OutElastic;
    tween = sky::Tweens::scale(at, {fit, fit, fit}, 1.5f);
}

float Master::reviveRowFit() const {
    const sky::Camera* gui = KameraGui.get();
    if (!gui || !(reviveRowHalfWidth > 0)) return 1;
    const float halfWidth =
        gui->viewportToWorldPoint({1, 0.5f, 0}).x - gui->viewportToWorldPoint({0.5f, 0.5f, 0}).x;
    return halfWidth > 0 ? std::min(1.0f, halfWidth / reviveRowHalfWidth) : 1;
}

void Master::removeReviveButtons() {
    const auto remove = [](sky::Ref<sky::SceneObject>& button, sky::Ref<::ReviveBtn>& component,
                           sky::TweenHandle& tween) {
        tween.kill();
        tween = {};
        if (sky::SceneObject* o = button.get()) {
            sky::Tweens::killAll(*o);
            sky::destroy(o);
        }
        button = {};
        component = {};
    };
    remove(ReviveBtn, ReviveBtnSkr, tweenBtn);
    remove(ReviveBtnAd, ReviveBtnAdSkr, tweenBtnAd);
}

// The new dragon comes in 100 units over the old one's remains, with a puff, a nuclear ring, a scorch
// mark, a yellow burst, a freezing ring and a lightning flash, then a short slow motion; it is
// untouchable (no collider, attacking) until the end. Every wait is followed by a check that the run
// is still on: a run left meanwhile is not brought back.
sky::Routine Master::Odrodzenie(uint64_t run) {
    sky::Engine& engine = sky::Engine::current();
    Camera_T* camera = Camera_T::instance.get();
    if (camera) {
        camera->ResetCam();
        camera->wycentruj = true;
        camera->ZoomInG = 30;
    }
    sky::Vec3 remains = Player ? Player->position() : transform().position();
    sky::SceneObject* bin = DoSakowania.get();
    if (bin) {
        sky::Tweens::killTree(*bin);
        remains = bin->transform().position();
    }
    sky::SceneObject* above = engine.createObject("OdrodzeniePunkt", bin);
    above->transform().setPosition(remains + sky::Vec3{0, 100, 0});
    if (camera) camera->target = &above->transform();
    // The point the effects go to: the camera's target (the new dragon once it is in), else the
    // dragon itself, else where the remains lie.
    const auto targetAt = [&]() -> sky::Vec3 {
        Camera_T* cam = Camera_T::instance.get();
        if (cam && cam->target) return cam->target->position();
        if (Player) return Player->position();
        return remains + sky::Vec3{0, 100, 0};
    };

    co_await sky::Wait{0.5};
    if (!stillInRun(run)) co_return;
    camera = Camera_T::instance.get();
    if (camera) camera->Shake(0.2f, 6);
    const sky::Template* dragonTemplate = SinglePlayer.get();
    if (!dragonTemplate) {
        sky::logWarning("Master: ", object().path(), " has no dragon template to revive; the run ends");
        runEnd_ = RunEnd::Death;
        WyjscieInterface();
        co_return;
    }
    sky::SceneObject* dragon = engine.instantiate(*dragonTemplate, targetAt(), sky::Quat::identity());
    Kulka* revived = dragon ? dragon->getComponent<Kulka>() : nullptr;
    if (!revived) {
        sky::logWarning("Master: the revived dragon has no Kulka; the run ends");
        if (dragon) sky::destroy(dragon);
        runEnd_ = RunEnd::Death;
        WyjscieInterface();
        co_return;
    }
    if (camera) camera->target = &dragon->transform();
    Player = &dragon->transform();
    PlayerSkr = revived;
    if (PlayerManager* model = PlayerManager::instance.get()) model->setLife(model->StartLife);
    KoniezZyciaB = false;
    const sky::Ref<sky::Collider> body = dragon->getComponent<sky::Collider>();
    if (body) body->setEnabled(false);
    if (sky::Animator* rider = revived->Anim.get()) rider->play("revive");
    if (revived->Rig) revived->Rig->setVelocity({150, 150});
    revived->Atak = true;

    ObiektyManager* registry = ObiektyManager::instance.get();
    BTime = 1;
    BSkala = 250;
    if (registry) {
        spawnInP(registry->Partikle_puff, targetAt());
        spawnInP(registry->BombaNuke(), targetAt());
    }
    if (camera) camera->Hit(1.1f, 0, -70);
    SizePlamka = 70;
    if (registry) {
        const sky::Vec3 at = targetAt();
        spawnInP(registry->Plamka, {at.x, at.y, -20});
    }
    PartKol = sky::Color{1, 235.0f / 255, 4.0f / 255, 1};
    PartSize = 250;
    if (registry) spawnInP(registry->PartDSmal(), targetAt());

    co_await sky::NextFrame{};
    if (!stillInRun(run)) co_return;
    BTime = 1;
    BSkala = 600;
    if (const sky::Template* frost = engine.loadTemplate("Prefab/BombaFroz"))
        if (sky::SpawnPool* pool = poolP()) pool->spawn(*frost, targetAt(), sky::Quat::identity());
    if (AudioManager* sound = AudioManager::instance.get()) sound->Audio3FromString("Piorun", 1, 1);
    if (const sky::Template* lightning = engine.loadTemplate("Prefab/Blyskawica")) {
        if (sky::SceneObject* flash = engine.instantiate(*lightning, targetAt(), sky::Quat::identity())) {
            if (DoSakowania) flash->transform().setParent(&DoSakowania->transform(), true);
            sky::destroy(flash, 6);
        }
    }
    sky::log("Odradzanie2");
    co_await sky::Wait{0.3};
    if (!stillInRun(run)) co_return;

    SlowMotion(0.4f, 0.1f, 0.0001f, 0.6f);
    if (AudioManager* sound = AudioManager::instance.get()) sound->Audio4FromString("Churek", 1, 1);
    co_await sky::Wait{0.3};
    if (!stillInRun(run)) co_return;

    if (Kulka* dragonNow = PlayerSkr.get()) dragonNow->Atak = false;
    if (Camera_T* cam = Camera_T::instance.get()) {
        cam->wycentruj = false;
        cam->ZoomInG = 0;
    }
    if (sky::Collider* collider = body.get()) collider->setEnabled(true);
    sky::log("Odradzanie3");
}
