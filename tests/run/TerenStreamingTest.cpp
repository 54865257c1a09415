// Terrain streaming in a run: pieces join end to end, the window of four, the boss zone's castle and
// base loops, the spawn plan's caps, and teardowns and failed loads that leave nothing behind.
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "run/Camera_T.h"
#include "run/Teren.h"
#include "run/Wykryw_Baza.h"
#include "support/TempContent.h"
#include "tests/run/RunFixture.h"

namespace {

// Tests drive the streaming by position: nextPiece() moves the dragon up to the request point, and
// the master's PozKoniec tells when the new piece has started. Loaded scenes and living chunks are
// counted apart, because castles come without a scene.
class TerenStreaming : public runtest::RunFixture {
protected:
    // A run whose dragon stays where the test puts it.
    Kulka& run(sky::Vec3 at = {-1000, 0, 0}) {
        Kulka& dragon = startRun(at);
        // The speed given by startRun would carry the dragon on over later request points and load
        // pieces the test did not ask for.
        dragon.getComponent<sky::Rigidbody>()->setVelocity({0, 0});
        return dragon;
    }
    // Brings the dragon to the request point of the newest piece and waits for the next piece to start.
    sky::SceneObject* nextPiece(Kulka& dragon) {
        const size_t before = master().Tereny.size();
        // Taken before the move, since the piece may start while the dragon is being moved.
        const sky::Vec3 end = master().PozKoniec;  // every piece that starts moves it on
        moveTo(dragon, master().PozSrodek.x - 650);
        // The wait watches the end point and not the number of pieces: once the window is full, an
        // old piece goes as a new one comes and the count can stay the same.
        EXPECT_TRUE(game.stepUntil([&] { return !(master().PozKoniec == end); }, 2)) << "no piece arrived";
        return master().Tereny.size() >= before && !master().Tereny.empty() ? master().Tereny.back().get()
                                                                            : nullptr;
    }
    // Names of the terrain scenes loaded now.
    std::vector<std::string> loadedTerrain() {
        // A scene loaded twice is listed twice. The teardown test depends on these repeats.
        std::vector<std::string> out;
        for (auto* s : engine().loadedScenes())
            if (s->name() != engine().mainSceneName()) out.push_back(s->name());
        return out;
    }
    // Counts chunks by component, so it also finds castles, which loadedTerrain() cannot see.
    int chunksInWorld() { return static_cast<int>(engine().findObjectsOfType<Teren>().size()); }
};

TEST_F(TerenStreaming, PiecesJoinEndToEndAndTheWindowKeepsFour) {
    Kulka& dragon = run();
    // Refs rather than plain pointers, because most of these roots are destroyed during the loop
    // and a Ref then turns empty, which is what the inner loop tests.
    std::vector<sky::Ref<sky::SceneObject>> roots;
    // Seven pieces fill the window and then slide it several times.
    for (int i = 0; i < 7; ++i) {
        const sky::Vec3 end = master().PozKoniec;
        sky::SceneObject* root = nextPiece(dragon);
        ASSERT_NE(root, nullptr) << "piece " << i;
        SCOPED_TRACE(root->name());
        // Placed at the end of the previous piece; its ground starts exactly where the previous ended.
        EXPECT_EQ(root->transform().position(), end);
        auto* edge = root->getComponentInChildren<sky::EdgeCollider>(true);
        ASSERT_NE(edge, nullptr);
        // The edge points are local to the collider, so they are turned into world points first.
        // The first must equal the old end and the last the new one exactly; a small difference
        // would already be a seam in the ground.
        EXPECT_EQ(sky::Vec3(edge->transform().transformPoint(edge->points().front())), end);
        EXPECT_EQ(sky::Vec3(edge->transform().transformPoint(edge->points().back())), master().PozKoniec);
        EXPECT_GT(master().PozKoniec.x, end.x + 1000);
        EXPECT_GT(master().PozSrodek.x, end.x);
        EXPECT_LT(master().PozSrodek.x, master().PozKoniec.x);
        // idLewel is back at 0 once the piece has started, which lets the next one be requested.
        EXPECT_EQ(master().idLewel, 0);
        // Every root is kept for the loop below. When i is 4 there are five: 0 and 1 must be gone,
        // while 2, 3 and 4 pass j + 3 >= 5 and must be alive.
        roots.push_back(root);
        game.step();  // the frame in which a fourth piece started has ended
        EXPECT_LE(loadedTerrain().size(), 3u);
        EXPECT_LE(master().TerenyNazwaSceny.size(), 3u);
        // Both lists are trimmed together; one that lagged behind would pair a piece with the
        // wrong far plane.
        EXPECT_EQ(master().Tereny.size(), master().Plany0.size());
        // The oldest pieces went, the newest three stay.
        for (size_t j = 0; j < roots.size(); ++j)
            EXPECT_EQ(static_cast<bool>(roots[j]), j + 3 >= roots.size()) << "piece " << j << " after " << i;
    }
    // A far-plane strip starts where the previous one ended.
    ASSERT_GE(master().Plany0.size(), 2u);
    auto* a = master().Tereny[master().Tereny.size() - 2]->getComponent<Teren>();
    auto* b = master().Tereny.back()->getComponent<Teren>();
    EXPECT_FLOAT_EQ(b->Plan0->position().x, a->KoniecPlanu0->position().x);
}

TEST_F(TerenStreaming, TheMenuCastleStaysAndTheFirstPieceFollowsIt) {
    // As the screens place it: at the origin, first, moved to (-819, -5).
    master().PozKoniec = {0, 0, 0};
    sky::SceneObject* castle = engine().instantiate(
        *engine().loadTemplate("Prefab/" + master().KtoryZamek(1)), sky::Vec3{}, sky::Quat::identity());
    Teren* t = castle->getComponent<Teren>();
    // These settings come before the first step, in which the chunk starts. An ordinary piece is
    // placed at PozKoniec, but this castle must keep the position given here.
    t->Pierwszy = true;
    t->WykrNL->setActive(false);
    castle->transform().setLocalPosition({-819, -5, 0});
    game.step(2);
    EXPECT_EQ(castle->transform().position(), sky::Vec3(-819, -5, 0));
    EXPECT_EQ(Teren::instance.get(), t);
    EXPECT_EQ(master().PozKoniec, t->Koniec->position());
    // Nothing was requested for this castle, so idLewel ends at -1, where a streamed piece leaves
    // it at 0.
    EXPECT_EQ(master().idLewel, -1);
    EXPECT_NEAR(t->Okno->position().x, 0, 1) << "the window, where the dragon starts, is at x 0";

    // The run begins: the princess runs out and the window breaks.
    t->PlayAnimKsiez();
    t->RozwalOkno();
    EXPECT_TRUE(t->Rozw->activeSelf());
    EXPECT_EQ(master().PartKol, master().Brazowy);
    EXPECT_FLOAT_EQ(master().PartSize, 15);

    Kulka& dragon = run({0, 0, 0});
    sky::SceneObject* first = nextPiece(dragon);
    ASSERT_NE(first, nullptr);
    // The castle has set PozKoniec to its own end marker, so the first streamed piece joins on
    // there, in both the ground and the far plane.
    EXPECT_EQ(first->transform().position(), t->Koniec->position());
    EXPECT_FLOAT_EQ(first->getComponent<Teren>()->Plan0->position().x, t->KoniecPlanu0->position().x);
    EXPECT_EQ(master().Tereny.front().get(), castle);
}

TEST_F(TerenStreaming, BossZoneStreamsTheCastleThenBaseLoopsAndTheBaseStartsTheBossFight) {
    Kulka& dragon = run();
    // One ordinary piece goes first, so that the list of names has an entry before the castle,
    // which adds none.
    nextPiece(dragon);
    master().BossFight = true;
    const sky::Vec3 end = master().PozKoniec;
    sky::SceneObject* castle = nextPiece(dragon);
    ASSERT_NE(castle, nullptr);
    // The castle is that of the level after the current one, hence TempLewelExp + 1; the world of
    // the base loops is chosen in the same way.
    EXPECT_EQ(castle->name(), master().KtoryZamek(master().TempLewelExp + 1));
    EXPECT_EQ(castle->transform().position(), end);
    Teren* t = castle->getComponent<Teren>();
    EXPECT_TRUE(t->BossFight);
    EXPECT_FALSE(t->Pierwszy);
    ASSERT_TRUE(t->WykrBaza);
    EXPECT_TRUE(t->WykrBaza->activeSelf());
    EXPECT_FALSE(t->Logo->object().activeSelf()) << "the logo hides on a boss-zone castle";
    // BazaId has moved from the castle to the loops, so the next piece is taken from the world's
    // list of base loops.
    EXPECT_EQ(master().BazaId, 1);
    // Castles have no scene name, so the list of names lags behind.
    EXPECT_EQ(master().TerenyNazwaSceny.size(), 1u);

    const int world = master().KtorySwiat(master().TempLewelExp + 1);
    sky::SceneObject* loop = nextPiece(dragon);
    ASSERT_NE(loop, nullptr);
    const auto& loops = master().World_BazaLoopLista[static_cast<size_t>(world)];
    // Several loops belong to a world and any of them may be picked, so the name is only looked up
    // in the list.
    EXPECT_NE(std::find(loops.begin(), loops.end(), loop->name()), loops.end()) << loop->name();

    // The camera for the tower shot.
    auto* cam = engine().createObject("Kamera")->addComponent<Camera_T>();
    EXPECT_FALSE(master().JestBossFight);
    // One unit before and one unit after the marker: the fight must begin in crossing it and not
    // on coming near.
    moveTo(dragon, t->WykrBaza->transform().position().x - 1);
    EXPECT_FALSE(master().JestBossFight);
    moveTo(dragon, t->WykrBaza->transform().position().x + 1);
    EXPECT_TRUE(master().JestBossFight);
    EXPECT_TRUE(master().StartBoss);
    EXPECT_EQ(cam->target.get(), t->Okno.get());
    EXPECT_FLOAT_EQ(cam->ZoomInG, 40);
    // The marker goes off with the first crossing, so moving about there does not start the fight
    // again.
    EXPECT_FALSE(t->WykrBaza->activeSelf());
    // The tower shot ends by itself: within 1.7 s the camera is back on the player and the extra
    // zoom of 40 is gone.
    play(1.7);
    EXPECT_EQ(cam->target.get(), master().Player.get());
    EXPECT_FLOAT_EQ(cam->ZoomInG, 0);
}

TEST_F(TerenStreaming, ATeardownDuringALoadLeavesNothingBehind) {
    run();
    // A piece in flight.
    master().idLewel = 1;
    master().WczytajTeren();
    master().UsunWszystkiTereny();
    // The steps give a late load time to arrive. Checking at once would pass even if the piece
    // turned up a frame later.
    game.step(5);
    EXPECT_TRUE(loadedTerrain().empty());
    EXPECT_EQ(chunksInWorld(), 0);
    EXPECT_TRUE(master().Tereny.empty());
    EXPECT_TRUE(master().TerenyNazwaSceny.empty());

    // A castle in flight: no stray castle, no boss fight in the next run.
    master().BossFight = true;
    // BazaId 0 asks for the castle first. This time one step runs before the teardown, so the load
    // is caught at a later stage.
    master().BazaId = 0;
    master().idLewel = 1;
    master().WczytajTeren();
    game.step();
    master().UsunWszystkiTereny();
    master().WyjscieInterface();  // the run-over page destroys the dragon
    EXPECT_TRUE(game.stepUntil([&] { return screens().PodstronT == IntManager::kResultsPage; }, 1));
    EXPECT_EQ(chunksInWorld(), 0);
    // A castle left behind would bring its Wykryw_Baza along and could start the boss fight in the
    // next run.
    EXPECT_TRUE(engine().findObjectsOfType<Wykryw_Baza>().empty());
    // The results page is showing now, so the run page is put back before the next run begins.
    screens().PodstronT = IntManager::kRunPage;
    Kulka& dragon = run({0, 0, 0});
    // Far beyond the place where a stray castle would have stood, so its marker would have been
    // crossed.
    moveTo(dragon, 5000);
    game.step(3);
    EXPECT_FALSE(master().JestBossFight);
}

TEST_F(TerenStreaming, TeardownUnloadsEveryCopyOfARepeatedPiece) {
    Kulka& dragon = run();
    master().BossFight = true;
    master().BazaId = 1;  // base loops at once: two names that repeat
    // Three pieces out of two names mean that one name is loaded twice. Unloading each name just
    // once would leave a copy in the world.
    for (int i = 0; i < 3; ++i) nextPiece(dragon);
    auto names = loadedTerrain();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 2u);
    master().UsunWszystkiTereny();
    game.step(4);
    EXPECT_TRUE(loadedTerrain().empty());
    EXPECT_EQ(chunksInWorld(), 0);
}

// ---- the spawn plan ----

class SpawnPlan : public runtest::RunFixture {
protected:
    // A chunk made in code with the named spawners, started at once.
    Teren& chunk(std::initializer_list<sky::Ref<sky::Transform> Teren::*> spawners, bool bossFight = false) {
        sky::SceneObject* root = engine().createObject("Chunk");
        // The chunk stays off until its markers and spawners are set, since switching it on starts
        // it; it would otherwise find none of them.
        root->setActive(false);
        Teren* t = root->addComponent<Teren>();
        auto marker = [&](const char* name, sky::Vec3 p) {
            sky::SceneObject* o = engine().createObject(name, root);
            o->transform().setLocalPosition(p);
            return &o->transform();
        };
        t->Koniec = marker("Koniec", {2000, 0, 0});
        t->Srodek = marker("Srodek", {1000, 0, 0});
        // Each spawner is named by a pointer to member, so a test lists just the ones it needs.
        // The others stay empty and the plan gets nothing from them.
        for (auto s : spawners) (t->*s) = marker("Spamer", {500, 0, 0});
        t->BossFight = bossFight;
        root->setActive(true);
        return *t;
    }
    size_t soldiers() { return master().Wrogowie.size(); }
    // Plain objects are enough here, because the caps look at how long these lists are.
    void fill(std::vector<sky::Ref<sky::Transform>>& list, int n) {
        for (int i = 0; i < n; ++i) list.push_back(&engine().createObject("Stoi")->transform());
    }
};

TEST_F(SpawnPlan, WavesGrowWithDistanceAndWaitForLevelTwoOrSeventyMetres) {
    struct Case {
        int level;
        float distance;
        size_t knights;
    } cases[] = {{2, 0, 0}, {2, 250, 3}, {2, 300, 3}, {2, 301, 4}, {1, 60, 0}, {1, 100, 1}, {2, 60, 1}};
    for (const Case& c : cases) {
        // Knights of the round before would count towards the cap and could hold back a wave.
        master().Wrogowie.clear();
        master().TempLewelExp = c.level;
        master().Dystans = c.distance;
        // Level and distance are set before the chunk starts its plan. Waves are the distance over
        // 100, rounded up: 250 and 300 give 3, 301 gives 4 and 0 gives none, with one knight in
        // each. On level 1 a distance of 60 gives nothing, as it is under 70.
        chunk({&Teren::SpamerRycerz});
        play(2);
        EXPECT_EQ(soldiers(), c.knights) << "level " << c.level << " distance " << c.distance;
    }
}

TEST_F(SpawnPlan, AWaveBeginsOnlyAtSevenOrFewerSoldiersAndThenCompletes) {
    master().TempLewelExp = 3;
    master().Dystans = 200;  // two waves
    fill(master().Wrogowie, 8);
    chunk({&Teren::SpamerRycerz, &Teren::SpamerSpartan});
    play(2);
    EXPECT_EQ(soldiers(), 8u) << "a wave that begins with 8 live soldiers is skipped";

    master().Wrogowie.clear();
    // Seven is the highest number that still lets a wave begin. The first adds 1 + 4 and reaches
    // 12; the second then finds 12 and is skipped. The cap is looked at when a wave begins, not
    // for each soldier.
    fill(master().Wrogowie, 7);
    chunk({&Teren::SpamerRycerz, &Teren::SpamerSpartan});
    play(0.35);
    EXPECT_LT(soldiers(), 12u) << "the spartans come 0.1 s apart";
    play(2);
    EXPECT_EQ(soldiers(), 12u)
        << "the first wave completes (a knight and four spartans), the second is skipped";
}

TEST_F(SpawnPlan, VehiclesRespectTheirCapsAndTheBossZoneStopsOnlyTheWaves) {
    master().TempLewelExp = 6;
    master().Dystans = 300;
    // At distance 300 three waves would be due, so the 0 soldiers come from the boss zone alone,
    // while the wagons still appear.
    master().BossFight = true;
    fill(master().Wozy, 1);
    chunk({&Teren::SpamerRycerz, &Teren::WozSpamer, &Teren::WozLucz, &Teren::OwcaSpamer});
    play(1);
    EXPECT_EQ(soldiers(), 0u);
    ASSERT_EQ(master().Wozy.size(), 2u) << "a wagon blocks another wagon but not an archer wagon";
    EXPECT_EQ(master().Wozy.back()->object().name(), "WozLucz");

    master().Wozy.clear();
    // Two riders are enough to hold back the worm but not the mounted knight, so exactly one joins
    // them and the list grows from 2 to 3.
    fill(master().WrogNaKoniu, 2);
    chunk({&Teren::KonRyc1Spam, &Teren::SpamerRobak});
    play(1);
    EXPECT_EQ(master().WrogNaKoniu.size(), 3u) << "a mounted knight at 2, no worm above 1";
}

TEST_F(SpawnPlan, BossesOfTheLevelComeOneFrameApartAndAMissingOneIsSkipped) {
    // A reference to the live list, so the name broken further down changes B too; the checks of
    // the order have to come before that.
    const std::vector<std::string>& B = master().Bossy;
    const std::string M = master().MiniBossy[0];
    EXPECT_EQ(Teren::bossesOfLevel(9, B, master().MiniBossy, 2),
              (std::vector<std::string>{B[1], B[0], B[2], M, M}));
    EXPECT_EQ(Teren::bossesOfLevel(13, B, master().MiniBossy, 0),
              (std::vector<std::string>{B[1], B[0], M, M}));
    EXPECT_EQ(Teren::bossesOfLevel(22, B, master().MiniBossy, 3), (std::vector<std::string>{B[3], B[1]}));
    // Levels of 0 and below give an empty list, so a chunk started there brings no boss.
    EXPECT_TRUE(Teren::bossesOfLevel(0, B, master().MiniBossy, 0).empty());
    EXPECT_TRUE(Teren::bossesOfLevel(-3, B, master().MiniBossy, 0).empty());

    master().TempLewelExp = 7;  // B1, B2, M, M
    master().Bossy[2] = "Prefab/NoSuchBoss";
    sky::Log::clear();
    Teren& t = chunk({&Teren::CarBoss}, true);
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    ASSERT_NE(pool, nullptr);
    // Counted before the first step. The bosses come a frame apart, so the difference after a
    // second is the number that really spawned.
    const int before = pool->spawnedCount();
    play(1);
    // The unknown boss stays in the list of four and is passed over only when its turn comes, so
    // three are spawned and the ones after it are not lost.
    EXPECT_EQ(t.JakieBossy.size(), 4u);
    EXPECT_TRUE(sky::Log::contains("BRAK TAKIEGO BOSSA --Prefab/NoSuchBoss"));
    EXPECT_EQ(pool->spawnedCount() - before, 3);
}

TEST_F(SpawnPlan, MissingMarkersAndTemplatesAreLoggedAndSkipped) {
    sky::Log::clear();
    sky::SceneObject* root = engine().createObject("Bare");
    // This chunk is active from the start and has no markers at all, so it starts with nothing to
    // place the next piece by.
    root->addComponent<Teren>();
    master().Dystans = 300;
    master().TempLewelExp = 4;
    game.step(3);
    EXPECT_TRUE(sky::Log::contains("no end marker"));
    EXPECT_EQ(master().idLewel, -1) << "the gate still opens";

    // There is no sheep template: the plan skips it with one line.
    sky::Log::clear();
    // Two chunks ask for the same template that does not exist, and the log may name it once at
    // most, not once for each chunk.
    chunk({&Teren::OwcaSpamer});
    chunk({&Teren::OwcaSpamer});
    play(1);
    int lines = 0;
    for (auto& l : sky::Log::lines()) lines += l.text.find("\"Prefab/Owca\"") != std::string::npos;
    EXPECT_LE(lines, 1);
}

// ---- loads that fail ----

TEST(TerenLoads, ASceneThatFailsToBuildOrBringsNoChunkReopensTheGate) {
    // A tiny game with nothing but a Master, so the loads under test are the only ones that
    // happen.
    testsupport::TempContent content;
    content.write("scenes/Main.json",
                  R"({"objects": [{"name": "Master", "components": [{"type": "Master"}]}]})");
    // Two ways to fail: this scene has a component type that does not exist and cannot be built,
    // while the next one loads well but has no Teren in it to report a start.
    content.write("scenes/Zepsuty.json",
                  R"({"objects": [{"name": "X", "components": [{"type": "NoSuchType"}]}]})");
    content.write("scenes/BezTerenu.json", R"({"objects": [{"name": "Plain"}]})");
    sky::test::GameOptions options;
    options.contentDir = content.dir();
    sky::test::HeadlessGame game(options);
    game.step();
    Master& m = *Master::instance;
    for (const char* name : {"Zepsuty", "BezTerenu"}) {
        sky::Log::clear();
        m.idLewel = 1;
        m.Testowanie = true;
        m.LewelStringi = {"", name};
        m.Wylosowane = 0;
        m.WczytajTeren();
        // The load takes some frames, so the gate is still shut right after the call. Had it
        // stayed shut after the steps below, no further piece could be requested and the run would
        // have no ground ahead.
        EXPECT_EQ(m.idLewel, 1);
        game.step(4);
        EXPECT_EQ(m.idLewel, 0) << name;
        EXPECT_TRUE(sky::Log::contains(std::string("terrain scene \"") + name + "\"")) << name;
    }
    // The scene without a chunk was really loaded, so its name must stay in the list for the
    // teardown to find.
    EXPECT_EQ(m.TerenyNazwaSceny, (std::vector<std::string>{"BezTerenu"}))
        << "a scene that never loaded is dropped";
}

}  // namespace

namespace {

TEST(TerenPrincess, SheRunsIntoTheCastleAndIsHiddenAtTheEnd) {
    testsupport::TempContent content;
    content.write("scenes/Main.json",
                  R"({"objects": [{"name": "Master", "components": [{"type": "Master"}]}]})");
    content.write("Prefab/PrincesAnim.json",
                  R"({"name": "PrincesAnim", "components": [{"type": "Animator"}]})");
    sky::test::GameOptions options;
    options.contentDir = content.dir();
    sky::test::HeadlessGame game(options);
    game.step();
    sky::Engine& e = game.engine();
    sky::SceneObject* root = e.createObject("Zamek");
    // Switched on only when Pierwszy and both markers are set, because the princess is put in
    // place as the chunk starts.
    root->setActive(false);
    Teren* t = root->addComponent<Teren>();
    t->Pierwszy = true;
    sky::SceneObject* holder = e.createObject("PriincesKont", root);
    holder->transform().setLocalPosition({100, 50, 0});
    sky::SceneObject* end = e.createObject("EndBieg", root);
    // The end lies 80 units to the left of the holder, one second of running at 80 units a second.
    end->transform().setLocalPosition({20, 50, 0});
    t->PriincesKont = &holder->transform();
    t->EndBieg = &end->transform();
    root->setActive(true);
    game.step();
    ASSERT_TRUE(t->Anim);
    sky::SceneObject* her = &t->Anim->object();
    EXPECT_EQ(her->transform().parent(), &holder->transform());
    EXPECT_EQ(her->transform().position(), sky::Vec3(100, 50, 0));

    t->PlayAnimKsiez();
    // By now she has begun to run. Measuring from here leaves any wait before the start out of the
    // speed check: half a second must take 40 units off x.
    game.advance(0.65);
    EXPECT_TRUE(her->activeSelf());
    const float x0 = her->transform().position().x;
    game.advance(0.5);
    EXPECT_NEAR(her->transform().position().x, x0 - 40, 2)
        << "80 units a second, turned round into the castle";
    // At most 40 units are left, half a second's run, so another second is more than enough for
    // her to arrive and be hidden. She stops near x 20, with 7 units of room for the last step.
    game.advance(1);
    EXPECT_FALSE(her->activeSelf());
    EXPECT_NEAR(her->transform().position().x, 20, 7);
}

}  // namespace
