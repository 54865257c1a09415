// The look of the game, held against committed pictures: the first piece of each world at a fixed
// seed, framed when its water or lava comes into view, and the overlay with known figures. A change of the
// look that nobody meant fails here; `scripts/reference-shots` writes the pictures again when the look
// changes on purpose (it runs these tests with SKY_WRITE_REFERENCE=1).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "autoplay/Autoplay.h"
#include "engine/render/Camera.h"
#include "engine/render/Window.h"
#include "engine/testing/HeadlessGame.h"
#include "run/Lawa.h"
#include "run/Master.h"
#include "run/Woda.h"
#include "services/DataCR.h"
#include "services/PlayerManager.h"

namespace {

const std::filesystem::path kFolder =
    std::filesystem::path(SKY_CONTENT_DIR).parent_path() / "tests/reference";
constexpr int kWidth = 1280, kHeight = 720;

struct Difference {
    double differing = 0;  // the share of pixels with a channel off by more than the tolerance
    double mean = 0;       // mean absolute difference of a channel, 0..255
};

Difference compare(const sky::Image& a, const sky::Image& b) {
    constexpr int kTolerance = 24;  // what rasteriser rounding can move a channel by
    Difference d;
    size_t differing = 0;
    double total = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int delta = std::abs(int{a.rgba[i + c]} - int{b.rgba[i + c]});
            worst = std::max(worst, delta);
            total += delta;
        }
        if (worst > kTolerance) ++differing;
    }
    const double pixels = static_cast<double>(a.rgba.size() / 4);
    d.differing = static_cast<double>(differing) / pixels;
    d.mean = total / (pixels * 3);
    return d;
}

// Writes the picture when asked to, else holds it against the committed one.
void checkPicture(const std::string& name, const sky::Image& shot) {
    ASSERT_FALSE(shot.empty());
    const auto path = kFolder / (name + ".png");
    if (const char* write = std::getenv("SKY_WRITE_REFERENCE"); write && std::string(write) == "1") {
        std::filesystem::create_directories(kFolder);
        ASSERT_TRUE(shot.savePng(path.string()));
        std::printf("wrote %s\n", path.string().c_str());
        return;
    }
    const sky::Image reference = sky::Image::loadPng(path.string());
    ASSERT_FALSE(reference.empty()) << "no reference picture " << path
                                    << " (scripts/reference-shots writes it)";
    ASSERT_EQ(reference.width, shot.width);
    ASSERT_EQ(reference.height, shot.height);
    const Difference d = compare(reference, shot);
    const auto failed = kFolder / (name + ".actual.png");
    const bool same = d.differing < 0.002 && d.mean < 1.0;
    if (!same) shot.savePng(failed.string());
    EXPECT_TRUE(same) << name << ": " << d.differing * 100 << "% of the pixels differ, mean difference "
                      << d.mean << "; this run's picture is " << failed
                      << " (run scripts/reference-shots if the look changed on purpose)";
}

// A run started at `level` as the program starts one (the automatic player presses Play on the main
// page), then played by the automatic player frame by frame while `more` says so, at most `limit`.
template <typename More>
sky::Image runAtLevel(sky::test::HeadlessGame& game, int level, int limit, More more) {
    game.step();  // the save loads
    DataCR::instance->LevelExp = level;
    skyburrow::Autoplay::skipTutorial();
    skyburrow::Autoplay player;
    for (int i = 0; i < 600 && !Master::instance->GameOn; ++i) {
        player.frame();
        game.step();
    }
    EXPECT_TRUE(Master::instance->GameOn) << "no run started from the main page";
    player.newRun(1);
    for (int i = 0; i < limit && more(); ++i) {
        player.frame();
        game.step();
    }
    return sky::renderToImage(kWidth, kHeight);
}

sky::Image runAtLevel(sky::test::HeadlessGame& game, int level, int frames) {
    return runAtLevel(game, level, frames, [] { return true; });
}

// Whether a water level or a lava top stands in the middle of the world camera's view.
bool poolInView() {
    const sky::Camera* camera = Master::instance->Kamera2d.get();
    if (!camera) return false;
    auto centred = [&](const sky::Transform* marker) {
        if (!marker) return false;
        const sky::Vec3 at = camera->worldToViewportPoint(marker->position());
        return at.x > 0.45f && at.x < 0.7f && at.y > 0.2f && at.y < 0.8f;
    };
    sky::Engine& engine = sky::Engine::current();
    for (const Woda* water : engine.findObjectsOfType<Woda>())
        if (centred(water->Poziom.get())) return true;
    for (const Rzezba* lava : engine.findObjectsOfType<Rzezba>())
        if (centred(lava->Gora.get())) return true;
    return false;
}

TEST(ReferencePictures, TheFirstPieceOfEachWorld) {
    // Levels 1, 4, 7 and 10 open worlds 0 to 3; each world's first pieces hold water (lava in the
    // last world), which the picture is framed on.
    const int levels[] = {1, 4, 7, 10};
    for (int world = 0; world < 4; ++world) {
        SCOPED_TRACE(world);
        sky::test::HeadlessGame game;
        const sky::Image shot = runAtLevel(game, levels[world], 1500, [] { return !poolInView(); });
        ASSERT_EQ(Master::instance->KtorySwiat(Master::instance->TempLewelExp), world);
        ASSERT_TRUE(poolInView()) << "no water or lava came into view in the first 1500 frames";
        checkPicture("world" + std::to_string(world), shot);
    }
}

TEST(ReferencePictures, TheOverlay) {
    sky::test::HeadlessGame game;
    runAtLevel(game, 1, 90);
    // Figures of several digits and a life bar part full; the hurt look is over a second later.
    PlayerManager& run = *PlayerManager::instance;
    run.setCoinCollected(1234);
    run.ResetLife(run.StartLife * 0.6f);
    game.step(60);
    checkPicture("overlay", sky::renderToImage(kWidth, kHeight));
}

}  // namespace
