#include "autoplay/Autoplay.h"

#include <algorithm>

#include "dragon/Kulka.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "run/GradientBackground.h"
#include "run/Master.h"
#include "screens/IntManager.h"
#include "services/DataCR.h"
#include "services/PlayerManager.h"

namespace skyburrow {

namespace {

constexpr int kGround = 8;

Kulka* liveDragon() {
    Kulka* dragon = Kulka::instance.get();
    return dragon && !dragon->destroying() && !dragon->Zabity && dragon->Rig ? dragon : nullptr;
}

// Where the finger goes down: the middle of the screen, as a thumb would.
sky::Vec2 fingerSpot() {
    return sky::Screen::size() * 0.5f;
}

constexpr sky::Vec3 kStart{60, 110, 0};  // above the start of the first terrain piece

}  // namespace

bool Autoplay::startRun(sky::Engine& engine) {
    Master* master = Master::instance.get();
    if (!master) {
        sky::logError("Autoplay: the main scene has no run controller; no run starts");
        return false;
    }
    if (DataCR* data = DataCR::instance.get(); data && !data->Tutorial) {
        data->Tutorial = true;
        sky::log("Autoplay: the tutorial is marked as shown");
    }
    if (IntManager* screens = master->intManagerSkr.get()) {
        screens->setPodstrona(IntManager::kRunPage);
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
        // The slope ahead rises: let go now, so the dragon comes up along it and leaps off the crest.
        if (groundAhead > *under + settings_.riseAhead) return false;
        return true;
    }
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
