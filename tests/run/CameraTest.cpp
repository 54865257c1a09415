// The follow camera of the main scene: where it keeps the dragon on the screen, how it zooms with
// speed and height, its shake and punch, and what it does without a target or a dragon.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "dragon/Kulka.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/testing/HeadlessGame.h"
#include "run/Camera_T.h"
#include "run/Master.h"
#include "screens/IntManager.h"
#include "support/OnePhysicsStep.h"

namespace {

class CameraTest : public testing::Test {
protected:
    explicit CameraTest(sky::test::GameOptions options = testsupport::onePhysicsStepPerFrame())
        : game(options) {
        game.step(2);
        // The camera of a run: the menus' start-up leaves it alone.
        master().intManagerSkr->PodstronT = IntManager::kRunPage;
    }

    Camera_T& cam() { return *Camera_T::instance; }
    sky::Camera& kam() { return *cam().Kam; }
    Master& master() { return *Master::instance; }

    // A dragon the test drives: a kinematic body at a fixed velocity whose controller stays off, far
    // from where the run controller asks for terrain, with ground `height` units below it (none: 0).
    Kulka& dragon(sky::Vec2 velocity, float height = 0, sky::Vec3 at = {-100000, 0, 0}) {
        sky::SceneObject* o = game.engine().createObject("Dragon");
        o->transform().setPosition(at);
        sky::Rigidbody* body = o->addComponent<sky::Rigidbody>();
        body->setBodyType(sky::BodyType::Kinematic);
        body->setVelocity(velocity);
        Kulka* k = o->addComponent<Kulka>();
        k->setEnabled(false);
        if (height > 0) {
            sky::SceneObject* ground = game.engine().createObject("Ziemia");
            ground->setLayer(8);
            ground->transform().setPosition({at.x, at.y - height - 500, 0});
            ground->addComponent<sky::BoxCollider>()->setSize({4000, 1000});
        }
        master().Player = &o->transform();
        master().PlayerSkr = k;
        cam().target = &o->transform();
        return *k;
    }
    sky::Vec3 onScreen(const Kulka& k) { return kam().worldToViewportPoint(k.transform().position()); }
    void play(double seconds) { game.step(static_cast<int>(seconds / 0.02 + 0.5)); }

    sky::test::HeadlessGame game;
};

TEST_F(CameraTest, TheMainSceneHasTheRigWithTheWorldCameraInside) {
    ASSERT_TRUE(Camera_T::instance);
    ASSERT_TRUE(cam().Kam);
    EXPECT_EQ(kam().transform().parent(), &cam().transform());
    EXPECT_EQ(master().Kamera2d.get(), cam().Kam.get());
    EXPECT_EQ(cam().target.get(), &master().transform())
        << "the menu view, one frame after the controller starts";
}

TEST_F(CameraTest, ItKeepsTheFlyingDragonAtItsScreenPointAndZoomsOutWithSpeed) {
    struct Case {
        float speed;
        float offset;  // the zoom it eases to: speed zoom + 20 with no ground below
        float x;       // the horizontal screen point
    } cases[] = {{20, 20, 0.25f}, {100, 70, 0.2f}, {200, 80, 0.1f}, {400, 100, 0.05f}};
    for (const Case& c : cases) {
        Kulka& k = dragon({c.speed, 0});
        play(8);
        EXPECT_NEAR(cam().Offset, c.offset, 0.01f) << c.speed;
        EXPECT_NEAR(cam().Skala, c.offset, 0.5f) << c.speed;
        EXPECT_NEAR(kam().orthographicSize, cam().Skala, 1e-4f);
        EXPECT_NEAR(cam().VelDamp, cam().dampTime, 0.01f);
        const sky::Vec3 p = onScreen(k);
        play(1);
        const sky::Vec3 q = onScreen(k);
        EXPECT_NEAR(q.x, p.x, 1e-3f) << "it stays put on the screen at " << c.speed;
        EXPECT_NEAR(q.y, 0.55f, 1e-3f) << c.speed;
        // Its screen point, plus the follow's lag behind a steady flight (speed x smoothing time).
        const float lag = c.speed * cam().VelDamp / kam().worldViewSize().x;
        EXPECT_NEAR(q.x, c.x + lag, 0.02f) << c.speed;
        sky::destroy(&k.object());
        game.step();
    }
}

TEST_F(CameraTest, TheHeightAboveTheGroundSetsTheZoomBaseAndTheScreenHeight) {
    struct Case {
        float height;
        bool rising;
        float g, addY;
    } cases[] = {{100, false, 150, 0},
                 {100, true, 150, 0.45f},
                 {300, false, 200, 0.2f},
                 {300, true, 200, 0.85f},
                 {600, false, 280, 0.35f}};
    float x = -100000;
    for (const Case& c : cases) {
        Kulka& k = dragon({100, c.rising ? 0.001f : -0.001f}, c.height, {x -= 10000, 0, 0});
        play(0.1);
        EXPECT_NEAR(cam().Offset, 50 + c.g + 20, 0.5f) << c.height;  // speed zoom 50
        EXPECT_NEAR(cam().OffsetY, c.addY + 0.55f, 1e-4f) << c.height;
        sky::destroy(&k.object());
        game.step(2);
    }
}

TEST_F(CameraTest, OnTheSurfaceAndUndergroundTheZoomAndScreenHeightFollowTheState) {
    Kulka& k = dragon({100, 0}, 300);
    k.NaZiemi = true;
    cam().SkalaY = 0.9f;
    play(0.02);
    EXPECT_NEAR(cam().Offset, 50 + 80 + 20, 1e-3f);
    EXPECT_NEAR(cam().SkalaY, 0.4f, 0.001f) << "cut down at once on the surface";
    k.NaZiemi = false;
    k.underGroundTemp = true;
    k.TimeG = 50;
    play(0.02);
    EXPECT_NEAR(cam().OffsetY, -0.15f + 0.35f, 1e-4f);
    k.TimeG = 150;
    play(0.02);
    EXPECT_NEAR(cam().Offset, 50 + 200 + 20, 1e-3f);
    EXPECT_NEAR(cam().OffsetY, 0.35f, 1e-4f);
}

TEST_F(CameraTest, TheLookAheadStepsAtThirtyOneFiftyAndThreeHundred) {
    cam().AddOfsetX = 0.01f;
    struct Case {
        float speed, x;
    } cases[] = {{29.9f, 0.25f}, {30, 0.21f}, {149.9f, 0.21f}, {150, 0.11f}, {299.9f, 0.11f}, {300, 0.06f}};
    for (const Case& c : cases) {
        Kulka& k = dragon({c.speed, 0});
        play(0.02);
        EXPECT_NEAR(cam().OffsetX, c.x, 1e-5f) << c.speed;
        sky::destroy(&k.object());
        game.step();
    }
}

TEST_F(CameraTest, WhatOtherPartsWriteIntoDampTimeAndAddYIsReplacedEveryStep) {
    dragon({300, 0});
    cam().dampTime = 5;
    cam().AddY = 3;
    play(0.02);
    EXPECT_FLOAT_EQ(cam().dampTime, 0.2f) << "faster than 270";
    EXPECT_FLOAT_EQ(cam().AddY, 0);
}

TEST_F(CameraTest, CentringAndWaterMoveTheScreenPoint) {
    dragon({100, 0});
    cam().Wwodzie = true;
    play(0.02);
    EXPECT_NEAR(cam().OffsetY, 0.2f, 1e-5f);
    cam().wycentrujKAm = true;
    play(0.02);
    EXPECT_NEAR(cam().OffsetY, 0.7f, 1e-5f);
    EXPECT_FLOAT_EQ(cam().OffsetX, 0.4f);
}

TEST_F(CameraTest, WithoutATargetNothingMovesAndWithoutADragonOnlyTheZoomEases) {
    cam().target = nullptr;
    const sky::Vec3 rig = cam().transform().position();
    const float zoom = cam().Skala;
    cam().Offset = 300;
    play(1);
    EXPECT_EQ(cam().transform().position(), rig);
    EXPECT_FLOAT_EQ(cam().Skala, zoom);

    cam().target = &master().transform();  // the menus: a target and no dragon
    master().transform().setPosition({5000, 5000, 0});
    play(6);
    EXPECT_EQ(cam().transform().position(), rig);
    EXPECT_NEAR(cam().Skala, 300, 1);

    Kulka& k = dragon({100, 0});
    sky::destroy(&k.object());
    game.step(3);  // the dragon is gone while the run controller still names it: no crash, no move
    EXPECT_FALSE(master().PlayerSkr);
}

TEST_F(CameraTest, ShakeAndPunchEndWithTheInnerCameraBackOnTheRig) {
    cam().Shake(0.5f, 8);
    play(0.1);
    EXPECT_NE(kam().transform().localPosition(), sky::Vec3{});
    sky::TweenHandle first = cam().TwenShake;
    cam().Shake(0.3f, 4);
    EXPECT_FALSE(first.alive()) << "a new shake replaces the old one";
    cam().Hit(0.4f, 0, 50);
    EXPECT_FALSE(cam().TwenShake.alive()) << "a punch cancels the shake";
    play(0.2);
    EXPECT_NE(kam().transform().localPosition(), sky::Vec3{});
    play(0.4);
    EXPECT_FALSE(cam().TweenHit.alive());
    EXPECT_EQ(kam().transform().localPosition(), sky::Vec3{});
}

TEST_F(CameraTest, ResetCamRestoresTheRunDefaults) {
    cam().wycentruj = cam().wycentrujKAm = cam().Wwodzie = true;
    cam().ZoomInG = 110;
    cam().AddOfsetX = 0.1f;
    cam().SpeedXOffset = 0.01f;
    cam().ResetCam();
    EXPECT_FALSE(cam().wycentruj || cam().wycentrujKAm || cam().Wwodzie);
    EXPECT_FLOAT_EQ(cam().ZoomInG, 0);
    EXPECT_FLOAT_EQ(cam().AddOfsetX, 0);
    EXPECT_FLOAT_EQ(cam().SpeedXOffset, 0.8f);
    EXPECT_FLOAT_EQ(cam().SpeedZoom, 0.5f);
    EXPECT_FLOAT_EQ(cam().Offset, 180);
    EXPECT_FLOAT_EQ(cam().Skala, kam().orthographicSize);
    EXPECT_FLOAT_EQ(cam().VelD, cam().SetdampTime);
}

// Pictures at sixty frames a second of a world stepped fifty times a second.
class SmoothMotionTest : public CameraTest {
protected:
    SmoothMotionTest() : CameraTest(sky::test::GameOptions{}) {}

    // A filled circle of one colour, not seen anywhere else in the picture.
    static void mark(sky::SceneObject& o, sky::Color color) {
        auto* r = o.addComponent<sky::ShapeRenderer>();
        r->shape = sky::ShapeKind::Circle;
        r->radius = 4;
        r->color = color;
        r->sortingLayer = 1000;
    }
    // The mean x of the picture's pixels of exactly that colour, in pixels; NaN with none.
    static double centreX(const sky::Image& img, uint8_t r, uint8_t g, uint8_t b) {
        double sum = 0;
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
                if (p[0] == r && p[1] == g && p[2] == b) {
                    sum += x;
                    ++n;
                }
            }
        return n ? sum / n : std::nan("");
    }
    // The largest departure from the mean, as a share of the mean.
    static double spread(const std::vector<double>& v) {
        const double mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
        double worst = 0;
        for (double a : v) worst = std::max(worst, std::fabs(a - mean));
        return worst / std::fabs(mean);
    }
};

TEST_F(SmoothMotionTest, AtASteadySpeedTheDragonAndTheGroundAdvanceEvenlyOnTheScreen) {
    // Interpolating as content sets the dragon's body; its look sits on a child, as its wings do.
    Kulka& k = dragon({150, 0});
    k.getComponent<sky::Rigidbody>()->setInterpolation(sky::RigidbodyInterpolation::Interpolate);
    mark(*game.engine().createObject("Look", &k.object()), {1, 0, 1, 1});
    game.step(8 * 60);  // the follow and the zoom settle on the steady flight
    // A mark fixed on the ground ahead, which the flight takes across the screen.
    sky::SceneObject* ground = game.engine().createObject("Mark");
    ground->transform().setPosition(kam().viewportToWorldPoint({0.8f, 0.4f, 0}));
    mark(*ground, {0, 1, 1, 1});

    std::vector<double> groundAdvance, dragonAdvance;
    double lastGround = 0, lastDragon = 0;
    for (int f = 0; f <= 60; ++f) {
        game.step();
        const sky::Image img = sky::renderToImage(1280, 720);
        const double g = centreX(img, 0, 255, 255), d = centreX(img, 255, 0, 255);
        ASSERT_FALSE(std::isnan(g) || std::isnan(d)) << "both marks are in the picture at frame " << f;
        if (f > 0) {
            groundAdvance.push_back(lastGround - g);
            dragonAdvance.push_back((d - g) - (lastDragon - lastGround));  // over the ground
        }
        lastGround = g;
        lastDragon = d;
    }
    EXPECT_GT(groundAdvance.front(), 5) << "the ground goes by";
    EXPECT_LT(spread(groundAdvance), 0.1);
    EXPECT_LT(spread(dragonAdvance), 0.1);
}

}  // namespace
