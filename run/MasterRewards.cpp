// The run controller's effects during a run: the pause and its windows, slow motion through the time
// scale, the kill and destruction combos with their bonuses, the fire gauge, reward popups, the timed
// power-up spawners, the meteor shower, the shadow tint and the petal burst.
#include <cmath>

#include "dragon/Kulka.h"
#include "dragon/PowerUp.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIWidget.h"
#include "run/Camera_T.h"
#include "run/GradientBackground.h"
#include "run/Master.h"
#include "screens/IntManager.h"
#include "services/AudioManager.h"
#include "services/DataCR.h"
#include "services/ObiektyManager.h"

namespace {

constexpr float kPausedScale = 0.0001f;  // a pause keeps a sliver of time so nothing divides by zero
constexpr float kPhysicsStep = 0.02f;    // the physics step at time scale 1

void playOnBank4(const char* name, float pitch) {
    if (AudioManager* sound = AudioManager::instance.get()) sound->Audio4FromString(name, pitch, 1);
}

// Hides an object if it is shown, then shows it: its animation starts again.
void showAfresh(sky::Transform* t) {
    if (!t) return;
    if (t->object().activeSelf()) t->object().setActive(false);
    t->object().setActive(true);
}

// The world point at a viewport point of the world camera, with z 0.
sky::Vec3 viewportPoint(const sky::Camera& camera, float x, float y) {
    sky::Vec3 p = camera.viewportToWorldPoint({x, y, 0});
    return {p.x, p.y, 0};
}

// Power-up interval in run ticks by upgrade level 1 to 6; other levels give 0.
int interval(int upgrade) {
    static constexpr int kTicks[6] = {2000, 400, 300, 200, 150, 50};
    return upgrade >= 1 && upgrade <= 6 ? kTicks[upgrade - 1] : 0;
}

// Upgrade slots that enable a timed power-up spawner, in start order, with the kind they spawn.
struct PowerUpSlot {
    int slot, kind;
};
constexpr PowerUpSlot kPowerUpSlots[] = {{3, 3}, {4, 0}, {5, 1},  {6, 4}, {7, 2},
                                         {8, 5}, {9, 6}, {10, 8}, {11, 7}};

}  // namespace

// ---- pause and slow motion ----

void Master::setSlowMo(float value) {
    if (!std::isfinite(value)) {
        sky::logWarning("Master: slow motion of ", value, " ignored");
        return;
    }
    value = std::max(value, 0.0f);
    SlowMoT = !PauzaT ? value : (value == 1 ? 1 : kPausedScale);
    sky::Time::setTimeScale(value);
    sky::Time::setFixedDeltaTime(kPhysicsStep * value);
}

void Master::openWindow(const char* path) {
    sky::Engine& engine = sky::Engine::current();
    const sky::Template* window = engine.loadTemplate(path);
    if (!window) return;
    sky::SceneObject* o = engine.instantiate(*window);
    if (!o) return;
    if (AnchorCenter)
        o->transform().setParent(AnchorCenter.get(), false);
    else
        sky::logWarning("Master: ", object().path(), " has no AnchorCenter for the window ", path);
    o->transform().setLocalScale({1, 1, 1});
    o->transform().setLocalPosition({0, 0, 0});
    PauzaWindow = o;
}

void Master::setPauza(bool value) {
    PauzaT = value;
    sky::log("this.PauzaT>>>>>>>>>>>", value ? "True" : "False");
    IntManager* screens = intManagerSkr.get();
    if (value) {
        _tweenSloMo.kill();
        _tweenSloMo = {};
        if (Camera_T* camera = Camera_T::instance.get()) camera->Shake(0.1f, 0);
        if (screens && screens->ButtonPauza) screens->ButtonPauza->object().setActive(false);
        if (!PauzaBezOkna) {
            // A pause asked for while a window is still open keeps that window rather than
            // opening a second one that would leave the first behind for good.
            const bool open = static_cast<bool>(PauzaWindow);
            if (showTutorial) {
                sky::log("aaaaaaaaaaaaaaaaaaaa");
                if (!open) openWindow("Prefab/TutWindow");
                showTutorial = false;
            } else {
                sky::AudioListener::setPaused(true);
                if (!open) openWindow("Prefab/PauzaWindow");
            }
        }
        setSlowMo(kPausedScale);
        sky::Engine::current().unloadUnusedResources();
        if (PauzaT) return;
    }
    const Master* self = instance ? instance.get() : this;
    if (PauzaWindow && self->step != 1) {
        sky::destroy(PauzaWindow.get());
        PauzaWindow = {};
    }
    if (screens && screens->PodstronT == IntManager::kRunPage && screens->ButtonPauza)
        screens->ButtonPauza->object().setActive(true);
    sky::AudioListener::setPaused(false);
    setSlowMo(1);
}

void Master::SlowMotion(float TimeToSlow, float _Time, float TimePrzerwa, float TimeWyjscie) {
    if (Camera_T* camera = Camera_T::instance.get()) camera->Shake(0.01f, 0);
    _tweenSloMo.kill();
    _tweenSloMo = {};
    if (PauzaT) return;
    sky::Tweens::defaultEase = sky::Ease::InOutQuart;
    _tweenSloMo = sky::Tweens::property(*this, "SlowMo", sky::Value(TimeToSlow), _Time);
    _tweenSloMo.onComplete(
        [this, TimePrzerwa, TimeWyjscie] {
            if (PauzaT) return;
            _tweenSloMo = {};
            if (TimeWyjscie != 0) startRoutine(slowMoHold(TimePrzerwa, TimeWyjscie));
        },
        this);
}

// Holds the slow motion, then brings the game back to normal speed. A newer slow motion does not
// cancel a hold already waiting: its return replaces the newer tween.
sky::Routine Master::slowMoHold(float TimePrzerwa, float TimeWyjscie) {
    co_await sky::Wait{TimePrzerwa};
    if (!PauzaT) SlowMotion(1, TimeWyjscie, 0, 0);
}

// ---- combos and the fire gauge ----

void Master::ZliczanieKombo(sky::Vec3) {
    CzasK = 10;
    ++ileKombo;
    if (JestKombo) {
        showKillCombo();
    } else {
        JestKombo = true;
        stopRoutine(killComboWindow_);
        killComboWindow_ = startRoutine(comboWindow(false));
    }
    ++IleMamDoOgnia;
    if (IleMamDoOgnia >= IleDoOgnia) {
        IleDoOgnia += 10;
        IleMamDoOgnia = 0;
        playOnBank4("Rekord", 1);
        if (Kulka* dragon = liveDragon()) dragon->setBoostOn(true);
    }
}

// A combo window: it closes, and its count starts again, once its steps of 0.1 seconds run out.
sky::Routine Master::comboWindow(bool destruction) {
    int& steps = destruction ? CzasD : CzasK;
    for (;;) {
        if (steps <= 0) {
            (destruction ? ileKomboD : ileKombo) = 0;
            (destruction ? JestKomboD : JestKombo) = false;
            co_return;
        }
        co_await sky::Wait{0.1};
        --steps;
    }
}

void Master::showKillCombo() {
    if (IleMamDoOgniaLabel)
        IleMamDoOgniaLabel->setText(std::to_string(IleMamDoOgnia) + "/" + std::to_string(IleDoOgnia));
    sky::Transform* counter = ObjKomboKill.get();
    if (!counter) return;
    counter->object().setActive(true);
    counter->setLocalScale({40, 40, 40});
    if (KomboLabel) KomboLabel->setText(std::to_string(ileKombo));
    TweenKombKill.kill();
    sky::Tweens::defaultEase = sky::Ease::Punch;
    sky::Ref<sky::Transform> shown(counter);
    TweenKombKill = sky::Tweens::scale(*counter, {50, 50, 50}, 1)
                        .onComplete(
                            [shown] {
                                if (shown) shown->object().setActive(false);
                            },
                            this);
}

void Master::ZliczanieDestuction(sky::Vec3 Poz) {
    PozSuperJump = Poz;
    CzasD = 50;
    ++ileKomboD;
    if (!JestKomboD) {
        JestKomboD = true;
        stopRoutine(destructionComboWindow_);
        destructionComboWindow_ = startRoutine(comboWindow(true));
        return;
    }
    if (ileKomboD == 3) {
        playOnBank4("Struna", 1);
        if (DestrNumberLebel) DestrNumberLebel->setText(std::to_string(ileKomboD));
        showAfresh(BonusDestrNapis.get());
    }
    if (ileKomboD >= 5) {
        playOnBank4("Struna", 1.2f);
        if (DestrNumberLebel) DestrNumberLebel->setText(std::to_string(ileKomboD));
        showAfresh(BonusRevanNapis.get());
        ileKomboD = 0;
    }
}

// ---- rewards ----

void Master::Score(int Ile, sky::Vec3 Gdzie) {
    KasaAmount = Ile;
    ScorePoz = Gdzie;
    const ObiektyManager* registry = ObiektyManager::instance.get();
    sky::SpawnPool* pool = sky::PoolManager::get("GUI");
    if (!registry || !pool) {
        sky::logWarning("Master: no registry or pool GUI for a reward popup of ", Ile);
        return;
    }
    pool->spawn(registry->Bonus_1, Gdzie);
}

// ---- timed power-ups and the meteor shower ----

void Master::SpamowaniePowerUpow() {
    const DataCR* data = DataCR::instance.get();
    if (!data) return;
    for (const PowerUpSlot& s : kPowerUpSlots) {
        const size_t slot = static_cast<size_t>(s.slot);
        const int upgrade = slot < data->UgradeItems.size() ? data->UgradeItems[slot] : 0;
        if (upgrade >= 1) startRoutine(powerUpSpawner(s.kind, upgrade, runId_));
    }
}

// One timed spawner: the first package once the run has gone on for a random 10 to 39 ticks, then
// one package every interval, each only while no package is alive.
sky::Routine Master::powerUpSpawner(int kind, int upgrade, uint64_t run) {
    const int I = interval(upgrade);
    const int R = sky::Random::range(10, 40);
    bool first = false, dueSet = false;
    int D = 0;
    auto noneAlive = [this] {
        std::erase_if(PowerUpy, [](const sky::Ref<PowerUp>& p) { return !p; });
        return PowerUpy.empty();
    };
    while (runGoesOn(run)) {
        if (!first) {
            if (TimeinGame > R && noneAlive()) {
                spawnPowerUp(kind);
                first = true;
            }
        } else if (!dueSet) {
            D = TimeinGame + I;
            dueSet = true;
        } else if (D < TimeinGame && noneAlive()) {
            spawnPowerUp(kind);
            D = TimeinGame + I;
        }
        co_await sky::Wait{sky::Random::range(0.25f, 0.5f)};
    }
}

void Master::spawnPowerUp(int kind) {
    sky::Engine& engine = sky::Engine::current();
    const sky::Template* package = engine.loadTemplate("Prefab/PowerUp");
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    if (!package || !pool || !Kamera2d) {
        if (!Kamera2d) sky::logWarning("Master: ", object().path(), " has no world camera for a power-up");
        return;
    }
    sky::SceneObject* o = pool->spawn(*package, viewportPoint(*Kamera2d, 1, 0.5f));
    if (!o) return;
    PowerUp* powerUp = o->getComponent<PowerUp>();
    if (!powerUp) {
        sky::logError("Master: Prefab/PowerUp has no PowerUp component");
        pool->despawn(o);
        return;
    }
    powerUp->setRodzaj(kind);
    PowerUpy.push_back(powerUp);
}

void Master::NalotMeteo() {
    if (!GameOn) return;
    startRoutine(meteorShower());
}

sky::Routine Master::meteorShower() {
    if (Camera_T* camera = Camera_T::instance.get()) {
        camera->ZoomInG = 10;
        camera->SpeedZoom = 0.1f;
    }
    for (int i = 0; i < 15; ++i) {
        ObiektyManager* registry = ObiektyManager::instance.get();
        const sky::Template* meteor = registry ? registry->Meteor().get() : nullptr;
        sky::SpawnPool* pool = sky::PoolManager::get("P");
        if (meteor && pool && Kamera2d) pool->spawn(*meteor, viewportPoint(*Kamera2d, 0.1f + 0.1f * i, 1.2f));
        co_await sky::Wait{sky::Random::range(0.01f, 0.09f)};
    }
    co_await sky::Wait{0.5};
    if (Camera_T* camera = Camera_T::instance.get()) {
        camera->SpeedZoom = camera->SpeedZoomSet;
        camera->ZoomInG = 0;
    }
}

// ---- shadows and petals ----

void Master::setCienKolor(sky::Color c) {
    CienKolorT = c;
    for (const sky::Ref<sky::Renderer>& shadow : CienObj)
        if (shadow) shadow->setColor({c.r, c.g, c.b, 0.7f});
}

void Master::ZmieniamTlo(int ktore, float time) {
    sky::Tweens::defaultEase = sky::Ease::InOutQuad;
    myTween.kill();
    myTween = {};
    const GradientBackground* sky = GradientBackground::instance.get();
    if (!sky || ktore < 0 || ktore >= static_cast<int>(sky->Plan1_Fill.size())) {
        sky::logWarning("Master: no first-plane colour for sky set ", ktore, "; the shadows keep theirs");
        return;
    }
    myTween = sky::Tweens::property(*this, "CienKolor",
                                    sky::Value(sky->Plan1_Fill[static_cast<size_t>(ktore)]), time);
}

void Master::SpamujPlatki(sky::Vec3 Poz) {
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    if (!pool) return;
    for (const sky::TemplateRef& petal : Platki) {
        const sky::Vec3 at{Poz.x + sky::Random::range(-2.3f, 2.3f), Poz.y + sky::Random::range(-2.3f, 2.3f),
                           Poz.z};
        sky::SceneObject* o = pool->spawn(petal, at);
        if (!o) continue;
        if (auto* body = o->getComponentInChildren<sky::Rigidbody>())
            body->setVelocity({static_cast<float>(sky::Random::range(0, 150)),
                               static_cast<float>(sky::Random::range(-10, 220))});
    }
}
