#include "autoplay/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "dragon/Kulka.h"
#include "enemies/Car_.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIWidget.h"
#include "run/GradientBackground.h"
#include "run/Master.h"
#include "screens/Buttons.h"
#include "screens/IntManager.h"
#include "services/DataCR.h"
#include "services/PlayerManager.h"

namespace skyburrow {

namespace {

constexpr int kGround = 8;
constexpr float kOutOfReach = 400;  // a boss this far under the ground has fallen out of the world

Kulka* liveDragon() {
    Kulka* dragon = Kulka::instance.get();
    return dragon && !dragon->destroying() && !dragon->Zabity && dragon->Rig ? dragon : nullptr;
}

// Where the finger goes down: the middle of the screen, as a thumb would.
sky::Vec2 fingerSpot() {
    return sky::Screen::size() * 0.5f;
}

constexpr sky::Vec3 kStart{60, 110, 0};  // above the start of the first terrain piece
constexpr int kStillFrames = 12;         // a button that stood still this long has come in
constexpr int kClickGap = 90;            // frames between two menu clicks
constexpr int kResultsPatience = 600;    // frames on results without a button before the back key

bool clickable(const sky::SceneObject* o) {
    const sky::UIButton* b = o ? o->getComponent<sky::UIButton>() : nullptr;
    return b && b->acceptsClicks();
}

bool within(const sky::SceneObject& o, const sky::SceneObject& root) {
    for (const sky::SceneObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

}  // namespace

void Autoplay::skipTutorial() {
    if (DataCR* data = DataCR::instance.get(); data && !data->Tutorial) {
        data->Tutorial = true;
        sky::log("Autoplay: the tutorial is marked as shown");
    }
}

sky::SceneObject* Autoplay::menuButton() {
    const Master* master = Master::instance.get();
    const IntManager* screens = master ? master->intManagerSkr.get() : nullptr;
    if (!screens || master->GameOn) return nullptr;
    sky::Engine& engine = sky::Engine::current();
    if (screens->PodstronT == IntManager::kMainPage) {
        for (btnStart* play : engine.findObjectsOfType<btnStart>())
            if (clickable(&play->object())) return &play->object();
    } else if (screens->PodstronT == IntManager::kResultsPage) {
        for (Btn_Id* page : engine.findObjectsOfType<Btn_Id>())
            if (page->Id == IntManager::kLeaveTowerPage && clickable(&page->object())) return &page->object();
    }
    return nullptr;
}

std::optional<sky::Vec2> Autoplay::clickSpot(const sky::SceneObject& button) {
    const sky::UIWidget* face = button.getComponent<sky::UIWidget>();
    const sky::Camera* camera = sky::Camera::topmostFor(button.layer());
    if (!face || !camera) return std::nullopt;
    const sky::Vec3 at = camera->worldToScreenPoint(sky::Vec3(face->worldBounds().center()));
    const sky::Vec2 spot{at.x, at.y};
    const sky::UIWidget* hit = sky::UIWidget::hitAt(spot);
    if (!hit || !within(hit->object(), button)) return std::nullopt;
    return spot;
}

bool Autoplay::clickMenus() {
    if (!settings_.playMenus) return false;
    const long frame = static_cast<long>(sky::Time::frameCount());
    if (menuHeld_) {  // a click is a press and, a frame later, a release over the same button
        sky::Input::releasePointer(*menuSpot_);
        menuHeld_ = false;
        menuClickedAt_ = frame;
        menuSpot_.reset();
        menuStill_ = 0;
        return true;
    }
    const sky::SceneObject* button = menuButton();
    const std::optional<sky::Vec2> spot = button ? clickSpot(*button) : std::nullopt;
    // Results with no way back shown (a run of no metres shows no buttons): the back key leaves them.
    const Master* master = Master::instance.get();
    const IntManager* screens = master ? master->intManagerSkr.get() : nullptr;
    const bool results = screens && screens->PodstronT == IntManager::kResultsPage;
    resultsFrames_ = results && !button ? resultsFrames_ + 1 : 0;
    if (resultsFrames_ > kResultsPatience) {
        sky::log("Autoplay: the results show no way back; the back key leaves them");
        sky::Input::pressKey(sky::Key::Escape);
        backHeld_ = true;
        resultsFrames_ = 0;
        return true;
    }
    if (!spot) {
        menuSpot_.reset();
        menuStill_ = 0;
        return button != nullptr;
    }
    if (menuSpot_ && (*menuSpot_ - *spot).length() < 0.5f)
        ++menuStill_;
    else
        menuStill_ = 0;
    menuSpot_ = spot;
    if (menuStill_ < kStillFrames || frame - menuClickedAt_ < kClickGap) return true;
    sky::log("Autoplay: clicks ", button->name(), " at ", static_cast<int>(spot->x), ",",
             static_cast<int>(spot->y));
    release();
    sky::Input::pressPointer(*spot);
    menuHeld_ = true;
    return true;
}

bool Autoplay::startRun(sky::Engine& engine) {
    Master* master = Master::instance.get();
    if (!master) {
        sky::logError("Autoplay: the main scene has no run controller; no run starts");
        return false;
    }
    skipTutorial();
    if (IntManager* screens = master->intManagerSkr.get()) {
        // Straight onto the run page, without its start routine (no princess, no window to burst).
        screens->PodstronT = IntManager::kRunPage;
        screens->TurnOnBinGame();
        if (!screens->Okno) {
            sky::SceneObject* start = engine.createObject("StartSmoka");
            start->transform().setPosition(kStart);
            screens->Okno = &start->transform();
        }
    }
    master->StartSinlePlay();
    // The saved level's sky, which the main page shows before Play is pressed.
    if (GradientBackground* sky = GradientBackground::instance.get()) {
        const int level = DataCR::instance ? DataCR::instance->LevelExp : 1;
        sky->ZestawKolorow(level, master->KtorySwiat(level));
    }
    return true;
}

std::optional<float> Autoplay::groundAt(float x, float fromY) {
    const float top = fromY + 3000;
    const sky::RaycastHit hit = sky::Physics::raycast({x, top}, {0, -1}, 8000, sky::LayerMask::of({kGround}),
                                                      sky::QueryTriggers::Ignore);
    if (!hit) return std::nullopt;
    return hit.point.y;
}

const Car_* Autoplay::bossNear(float x, float behind, float ahead) {
    const Car_* best = nullptr;
    float bestGap = 0;
    for (const Car_* c : sky::Engine::current().findObjectsOfType<Car_>()) {
        if (!c->Boss || c->zabity) continue;
        const sky::Vec3 at = c->transform().position();
        const float dx = at.x - x;
        if (dx < -behind || dx > ahead) continue;
        // One that has fallen out of the world cannot be reached.
        if (const std::optional<float> ground = groundAt(at.x, at.y); !ground || at.y < *ground - kOutOfReach)
            continue;
        if (!best || std::abs(dx) < bestGap) {
            best = c;
            bestGap = std::abs(dx);
        }
    }
    return best;
}

std::optional<bool> Autoplay::forBoss(const Kulka& dragon) const {
    const Master* master = Master::instance.get();
    if (!settings_.fightBosses || !master || !master->BossFight || master->IloscBosowNaScenie <= 0) return {};
    const sky::Vec2 at = dragon.transform().position().xy();
    const float reach = std::max({settings_.diveReach, settings_.burstReach, settings_.runReach});
    const Car_* boss = bossNear(at.x, 0, reach);
    if (!boss) return {};
    const sky::Vec2 target = boss->transform().position().xy();
    const float dx = target.x - at.x;
    if (dragon.underGroundTemp) {
        if (settings_.burstReach > 0 && dx <= settings_.burstReach)
            return false;  // up now, to come out of the ground through it
        return {};
    }
    if (dragon.NaZiemi) {
        if (settings_.runReach > 0 && dx <= settings_.runReach)
            return false;  // on along the surface, into it
        return {};
    }
    if (settings_.diveReach > 0 && dx <= settings_.diveReach && at.y > target.y) return true;  // down onto it
    if (settings_.runReach > 0 && dx <= settings_.runReach) return false;  // down on the surface before it
    return {};
}

bool Autoplay::wants(const Kulka& dragon) const {
    if (const Master* master = Master::instance.get();
        master && settings_.endRuns &&
        master->TempPokonDyst >= PlayerManager::JakiDystansSetup(master->TempLewelExp))
        return true;  // the level is flown: down into the ground for good
    const sky::Vec2 at = dragon.transform().position().xy();
    const sky::Vec2 v = dragon.Rig->velocity();
    const std::optional<float> under = groundAt(at.x, at.y);
    if (!under) return false;  // nothing below yet: wait for the terrain
    const float ahead = std::max(v.x, 100.0f) * settings_.lookAhead;
    const float groundAhead = groundAt(at.x + ahead, at.y).value_or(*under);
    const float height = at.y - *under;

    if (dragon.underGroundTemp) {
        const float seconds = dragon.TimeG / 40;
        if (seconds > settings_.maxUnder) return false;
        if (-height > settings_.maxDepth) return false;
        if (const std::optional<bool> boss = forBoss(dragon)) return *boss;
        // The slope ahead rises: let go now, so the dragon comes up along it and leaps off the crest.
        if (groundAhead > *under + settings_.riseAhead) return false;
        return true;
    }
    if (const std::optional<bool> boss = forBoss(dragon)) return *boss;
    if (dragon.NaZiemi) return true;  // running on the surface is slow: go under again
    // Falling towards ground that drops away ahead: a valley to dive into.
    return v.y < 0 && height < settings_.diveHeight && groundAhead <= *under + settings_.riseAhead;
}

void Autoplay::newRun(int number) {
    run_ = number;
    backPresses_ = 0;
    if (backHeld_) sky::Input::releaseKey(sky::Key::Escape);
    backHeld_ = false;
}

bool Autoplay::leaveByBackKey() {
    const Master* master = Master::instance.get();
    const long frame = static_cast<long>(sky::Time::frameCount());
    if (backHeld_) {  // a press lasts one frame
        sky::Input::releaseKey(sky::Key::Escape);
        backHeld_ = false;
        return true;
    }
    if (run_ == 0 || run_ != settings_.leaveRun || backPresses_ >= 2 || !master || !master->GameOn)
        return false;
    if (backPresses_ == 0 && master->Dystans < settings_.leaveAt) return false;
    if (backPresses_ == 1 && frame - backAt_ < settings_.backGap) return true;
    sky::log("Autoplay: back key ", backPresses_ + 1, " of 2, leaving run ", run_, " at ",
             static_cast<int>(master->Dystans), " m");
    sky::Input::pressKey(sky::Key::Escape);
    backHeld_ = true;
    backAt_ = frame;
    ++backPresses_;
    return true;
}

void Autoplay::frame() {
    if (leaveByBackKey()) return;
    if (clickMenus()) return;
    const Kulka* dragon = liveDragon();
    if (!dragon) {
        release();
        return;
    }
    const bool want = wants(*dragon);
    const double now = sky::Time::time();
    if (want == held_ || now - changedAt_ < settings_.minHold) return;
    held_ = want;
    changedAt_ = now;
    if (want)
        sky::Input::pressPointer(fingerSpot());
    else
        sky::Input::releasePointer(fingerSpot());
}

void Autoplay::release() {
    if (!held_) return;
    held_ = false;
    changedAt_ = sky::Time::time();
    sky::Input::releasePointer(fingerSpot());
}

}  // namespace skyburrow
