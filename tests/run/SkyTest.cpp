// The sky of the main scene: the start sky, fade and cycle of each level, the 6-second cycle with its
// 2-second fades, the gradient plane that covers the view, the backdrop layers that spawn their
// pieces from pools, parallax, and the scenery that takes the sky's colours.
#include <gtest/gtest.h>

#include <vector>

#include "RunFixture.h"
#include "engine/pool/Pool.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "run/Camera_T.h"
#include "run/GradientBackground.h"
#include "run/Niebo.h"
#include "run/Plany.h"
#include "run/Tinting.h"

namespace {

struct Change {
    int sky;
    float time;
};

class SkyTest : public runtest::RunFixture {
protected:
    SkyTest() {
        GradientBackground::ZmieniamTlo.add(key(), [this](int k, float t) { changes.push_back({k, t}); });
    }
    ~SkyTest() override { GradientBackground::ZmieniamTlo.remove(key()); }
    sky::EventKey key() const {
        sky::EventKey k;
        k.owner = this;
        return k;
    }
    GradientBackground& sky() { return *GradientBackground::instance; }
    // A colour of the sky's content: entry k of one of its lists.
    static bool near(sky::Color a, sky::Color b, float eps = 0.01f) {
        return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps &&
               std::abs(a.a - b.a) < eps;
    }
    std::vector<Change> changes;
};

TEST_F(SkyTest, EachLevelHasItsStartSkyFadeAndCycle) {
    struct Row {
        int level, start;
        float fade;
        std::vector<int> cycle;
    };
    const Row rows[] = {
        {1, 0, 0.5f, {0, 2}},
        {2, 1, 0.5f, {1, 3, 1, 0}},
        {3, 4, 0.5f, {4, 0, 1, 3, 2}},
        {4, 5, 0.3f, {5, 6}},
        {5, 9, 0.3f, {9, 5, 6}},
        {6, 10, 0.3f, {10, 9, 5, 6}},
        {7, 7, 0.3f, {7, 8}},
        {9, 7, 0.3f, {7, 8}},
        {10, 14, 0.3f, {10, 12, 13, 14}},
        {11, 12, 0.3f, {12, 10, 14}},
        {12, 10, 0.3f, {14, 12, 13, 10}},
        {14, 0, 0.5f, {0, 2}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        changes.clear();
        sky().ZestawKolorow(r.level, 0);
        EXPECT_EQ(sky().WybraneTloId, r.start);
        EXPECT_EQ(sky().Zestaw, r.cycle);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].sky, r.start);
        EXPECT_FLOAT_EQ(changes[0].time, r.fade);
    }

    // Level 13 has no row: the sky and the cycle of the level before stay.
    sky().ZestawKolorow(12, 0);
    changes.clear();
    sky().ZestawKolorow(13, 0);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(sky().WybraneTloId, 10);
    EXPECT_EQ(sky().Zestaw, (std::vector<int>{14, 12, 13, 10}));

    // The menu's row.
    sky().ZestawKolorow(-1, 0);
    EXPECT_EQ(sky().WybraneTloId, 2);
    EXPECT_EQ(sky().Zestaw, (std::vector<int>{2, 0, 1}));

    // No levels in the cycle: logged, the sky stays.
    master().IloscLeweli = 0;
    changes.clear();
    sky().ZestawKolorow(3, 0);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(sky().Zestaw, (std::vector<int>{2, 0, 1}));
    EXPECT_TRUE(game.logContains("levels in the sky cycle"));
}

TEST_F(SkyTest, TheCycleFadesInTwoSecondsEverySixAndThunderHoldsIt) {
    sky().ZestawKolorow(1, 0);  // cycle 0, 2
    play(12.5);                 // the cycle steps at least twice
    changes.clear();
    play(6);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0].time, 2);
    const int target = changes[0].sky;
    ASSERT_TRUE(target == 0 || target == 2);

    // Half way the corners are between; after 2 s they are the set's own.
    const std::vector<sky::Color>& set = sky().NiebaLista[static_cast<size_t>(target)];
    play(2.1);
    EXPECT_TRUE(near(sky().getColoTlaKam(), set[0]));
    EXPECT_TRUE(near(sky().getColoTlaKam3(), set[3]));
    game.step();
    const sky::MeshRenderer& plane = *sky().mesh;
    ASSERT_EQ(plane.colors.size(), 4u);
    EXPECT_TRUE(near(plane.colors[3], set[0]));  // top left
    EXPECT_TRUE(near(plane.colors[1], set[3]));  // bottom right

    sky().Grzmot = true;
    changes.clear();
    play(12);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SkyTest, BadSkyIndexesAreLoggedAndSkipped) {
    const int before = sky().WybraneTloId;
    changes.clear();
    sky().ZmianaTla(15, 1);
    sky().ZmianaTla(-1, 1);
    EXPECT_EQ(sky().WybraneTloId, before);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(game.logContains("no sky set 15"));

    // A gradient on an object with no camera says so and draws nothing.
    auto* stray = engine().createObject("NoCamera")->addComponent<GradientBackground>();
    EXPECT_TRUE(game.logContains("Must attach GradientBackground script to the camera"));
    EXPECT_FALSE(stray->mesh);
}

TEST_F(SkyTest, ThePlaneCoversTheViewAtEveryZoom) {
    sky::Camera& cam = *Camera_T::instance->Kam;
    for (float size : {90.0f, 180.0f, 420.0f}) {
        cam.orthographicSize = size;
        game.step();
        const sky::Rect view = cam.worldView();
        const sky::Rect plane = sky().mesh->worldBounds();
        EXPECT_LE(plane.min.x, view.min.x);
        EXPECT_LE(plane.min.y, view.min.y);
        EXPECT_GE(plane.max.x, view.max.x);
        EXPECT_GE(plane.max.y, view.max.y);
    }
}

TEST_F(SkyTest, ALayerHoldsAtMostItsPiecesApartAndTheRunEndEmptiesIt) {
    Niebo& clouds = *game.find("Tlo/PlanChmury/Chmury")->getComponent<Niebo>();
    ASSERT_EQ(master().Nieba.size(), 3u);
    sky::Transform& rig = Camera_T::instance->transform();
    for (int i = 0; i < 40; ++i) {
        rig.setPosition(rig.position() + sky::Vec3{150, 0, 0});
        game.step();
        ASSERT_LE(clouds.Zespamowane.size(), 4u);
    }
    ASSERT_EQ(clouds.Zespamowane.size(), 4u);
    for (size_t i = 1; i < clouds.Zespamowane.size(); ++i)
        EXPECT_NEAR(clouds.Zespamowane[i]->transform().position().x -
                        clouds.Zespamowane[i - 1]->transform().position().x,
                    clouds.DlugoscPrefaba, 0.01f);
    // Its pieces come in turn from the three templates.
    EXPECT_NE(clouds.Zespamowane[0]->name(), clouds.Zespamowane[1]->name());

    master().UsunChmury();
    EXPECT_TRUE(clouds.Zespamowane.empty());
    EXPECT_EQ(sky::PoolManager::get("Chmury")->spawnedCount(), 0);
    EXPECT_EQ(clouds.KoniecChmur->localPosition().x, clouds.StartPoz.x);
}

TEST_F(SkyTest, ALayerWithoutPiecesOrPoolLogsOnceAndAddsNothing) {
    struct Case {
        const char* name;
        bool turn;
        const char* pool;
        const char* said;
    };
    for (const Case& c : {Case{"Turns", true, "Chmury", "no pieces to take in turn"},
                          Case{"NoPool", false, "Nowhere", "no pool of its name"}}) {
        SCOPED_TRACE(c.name);
        sky::SceneObject* o = engine().createObject(c.name);
        sky::SceneObject* marker = engine().createObject("Koniec", o);
        auto* layer = o->addComponent<Niebo>();
        layer->KoniecChmur = &marker->transform();
        layer->OstatniPlan = c.turn;
        layer->h1 = sky::TemplateRef("Prefab/Chmura0");
        layer->PoolName = c.pool;
        game.step(3);
        EXPECT_TRUE(layer->Zespamowane.empty());
        int said = 0;
        for (const auto& line : game.log())
            if (line.text.find(c.said) != std::string::npos && line.text.find(c.name) != std::string::npos)
                ++said;
        EXPECT_EQ(said, 1);
    }
}

TEST_F(SkyTest, ParallaxLayersMoveByTheirFactors) {
    sky::SceneObject* plane = engine().createObject("Plane");
    plane->transform().setPosition({0, 0, 40});
    plane->addComponent<Plany>()->Speed = 2;
    sky::SceneObject* thing = engine().createObject("Thing");
    thing->transform().setPosition({100, 50, 5});
    thing->addComponent<paralObj>()->Speed = 4;
    game.step();
    sky::Transform& rig = Camera_T::instance->transform();
    Camera_T::instance->target = nullptr;  // the rig stays where the test puts it
    rig.setPosition({800, -400, -10});
    play(0.1);
    EXPECT_EQ(plane->transform().position(), (sky::Vec3{400, -200, 40}));
    EXPECT_EQ(thing->transform().position(), (sky::Vec3{100 - 200, 50 + 100, 5}));
}

TEST_F(SkyTest, ScenerySeesTheSkyOverTheFadeAndAPooledBuildingAtOnce) {
    sky().ZmianaTla(0, 0.01f);
    play(0.2);
    // A building from its pool takes the sky shown when it starts.
    sky::SpawnPool& towns = *sky::PoolManager::get("Miasto");
    sky::SceneObject* town = towns.spawn("Miasto0", {0, 0, 0});
    ASSERT_NE(town, nullptr);
    game.step();
    auto* walls = town->getComponent<sky::SpriteRenderer>();
    EXPECT_TRUE(near(walls->getColor(), sky().KolBuilds[0]));

    // A change fades it: part way at half time, the new sky's colours at the end.
    sky().ZmianaTla(12, 2);
    play(1);
    EXPECT_FALSE(near(walls->getColor(), sky().KolBuilds[0]));
    EXPECT_FALSE(near(walls->getColor(), sky().KolBuilds[12]));
    play(1.1);
    EXPECT_TRUE(near(walls->getColor(), sky().KolBuilds[12]));
    EXPECT_TRUE(
        near(town->children().front()->getComponent<sky::SpriteRenderer>()->getColor(), sky().KolOkien[12]));

    // Back in the pool through a change, out again: the sky of now at once, no fade.
    towns.despawn(town);
    sky().ZmianaTla(7, 2);
    sky::SceneObject* again = towns.spawn("Miasto0", {0, 0, 0});
    ASSERT_EQ(again, town);
    EXPECT_TRUE(near(walls->getColor(), sky().KolBuilds[7]));
}

TEST_F(SkyTest, EachKindOfGroundPaintTakesItsOwnLists) {
    using G = GradientBackground;
    struct Case {
        int kind;
        std::vector<sky::Color> G::*fill;
        std::vector<sky::Color> G::*edge;
    };
    const Case cases[] = {{0, &G::KolPagurFill, &G::KolPagurEdge},
                          {1, &G::Plan1_Fill, &G::Plan1_Edge},
                          {2, &G::GorExtr_Fill, &G::GorExtr_Edge},
                          {3, &G::KolorPlan_Ost, nullptr},
                          {4, &G::Plan1_Fill, nullptr},
                          {9, nullptr, nullptr}};
    sky().ZmianaTla(5, 0.01f);
    play(0.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        sky::SceneObject* o = engine().createObject("Ground");
        auto* mesh = o->addComponent<sky::MeshRenderer>();
        mesh->color = sky::Color::black();
        mesh->edgeColor = sky::Color::black();
        o->addComponent<ColorTest>()->Rodzaj = c.kind;
        game.step();
        EXPECT_TRUE(near(mesh->color, c.fill ? (sky().*c.fill)[5] : sky::Color::black()));
        EXPECT_TRUE(near(mesh->edgeColor, c.edge ? (sky().*c.edge)[5] : sky::Color::black()));
    }

    // With a fog sprite, kind 0 fades the fog alone.
    sky::SceneObject* o = engine().createObject("Fog");
    auto* mesh = o->addComponent<sky::MeshRenderer>();
    mesh->color = sky::Color::black();
    auto* fog = engine().createObject("Mist", o)->addComponent<sky::SpriteRenderer>();
    auto* paint = o->addComponent<ColorTest>();
    paint->SpriteR = fog;
    game.step();
    sky().ZmianaTla(8, 0.5f);
    play(0.6);
    EXPECT_TRUE(near(fog->getColor(), sky().MglaKolor[8]));
    EXPECT_TRUE(near(mesh->color, sky::Color::black()));
}

}  // namespace
