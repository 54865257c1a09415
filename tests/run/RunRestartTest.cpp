// The run-over page takes a finished run down so that the next run starts on fresh ground: the dragon
// and its bin, the terrain, the screen pool, a new world pool, the terrain chain at the origin and the
// camera's ears; and the in-run display is on only while a run is.
#include <string>
#include <vector>

#include "dragon/KulaOgon.h"
#include "engine/audio/Audio.h"
#include "engine/pool/Pool.h"
#include "run/RunFixture.h"

namespace {

class RunRestartTest : public runtest::RunFixture {
protected:
    // Brings the dragon to the request point of the newest piece and waits for the next piece.
    void nextPiece(Kulka& dragon) {
        const sky::Vec3 end = master().PozKoniec;
        moveTo(dragon, master().PozSrodek.x - 650);
        EXPECT_TRUE(game.stepUntil([&] { return !(master().PozKoniec == end); }, 2)) << "no piece arrived";
    }
    std::vector<std::string> loadedTerrain() {
        std::vector<std::string> out;
        for (auto* s : engine().loadedScenes())
            if (s->name() != engine().mainSceneName()) out.push_back(s->name());
        return out;
    }
};

TEST_F(RunRestartTest, TheRunOverPageTakesTheRunDownAndTheNextRunStartsOnFreshGround) {
    Kulka& first = startRun();
    first.getComponent<sky::Rigidbody>()->setVelocity({0, 0});
    nextPiece(first);
    nextPiece(first);
    ASSERT_EQ(master().Tereny.size(), 2u);
    ASSERT_FALSE(loadedTerrain().empty());
    const std::vector<sky::Ref<sky::SceneObject>> pieces(master().Tereny.begin(), master().Tereny.end());
    const sky::Ref<Kulka> oldDragon = &first;
    const sky::Ref<sky::SceneObject> oldBin = master().DoSakowania;
    const sky::Ref<sky::SceneObject> oldPool = master().PoolP;
    // A body segment that was never parked under the bin, and a popup still on the screen pool.
    sky::SceneObject* segment = engine().createObject("Segment");
    first.WagonLista.push_back(segment->addComponent<KulaOgon>());
    const sky::Ref<sky::SceneObject> oldSegment = segment;
    master().Score(5, first.transform().position());
    ASSERT_GT(sky::PoolManager::get("GUI")->spawnedCount(), 0);
    ASSERT_FALSE(master().CamAudioListener->enabled()) << "a dragon that starts takes the camera's ears";
    ASSERT_TRUE(oldBin);

    master().WyjscieZGry();
    EXPECT_EQ(screens().PodstronT, IntManager::kRunOverPage);
    EXPECT_TRUE(game.stepUntil([&] { return screens().PodstronT == IntManager::kResultsPage; }, 1));
    EXPECT_FALSE(oldDragon);
    EXPECT_FALSE(oldSegment);
    EXPECT_FALSE(oldBin);
    EXPECT_FALSE(master().Player);
    for (const auto& piece : pieces) EXPECT_FALSE(piece);
    EXPECT_TRUE(master().Tereny.empty());
    EXPECT_TRUE(game.stepUntil([&] { return loadedTerrain().empty(); }, 1));
    EXPECT_FALSE(oldPool);
    ASSERT_TRUE(master().PoolP);
    EXPECT_EQ(sky::PoolManager::get("P"), master().PoolP->getComponent<sky::SpawnPool>());
    EXPECT_EQ(sky::PoolManager::get("GUI")->spawnedCount(), 0);
    EXPECT_EQ(master().PozKoniec, sky::Vec3{});
    EXPECT_TRUE(master().CamAudioListener->enabled());

    // The next run: its terrain starts again at the origin and its distance counts from nothing.
    screens().setPodstrona(IntManager::kRunPage);
    Kulka& next = startRun();
    next.getComponent<sky::Rigidbody>()->setVelocity({0, 0});
    EXPECT_EQ(master().Dystans, 0);
    nextPiece(next);
    ASSERT_EQ(master().Tereny.size(), 1u);
    EXPECT_EQ(master().Tereny.front()->transform().position(), sky::Vec3{});
    moveTo(next, 100);
    moveTo(next, 200);
    EXPECT_EQ(master().Dystans, 2);
}

TEST_F(RunRestartTest, TheInRunDisplayIsOnDuringARunAndGivesWayToTheTotalCoinsOutsideIt) {
    const struct {
        const char* name;
        void (IntManager::*call)();
        bool inRun;
    } cases[] = {{"off", &IntManager::TurnOFFBinGame, false}, {"on", &IntManager::TurnOnBinGame, true}};
    sky::SceneObject* pause = engine().createObject("ButtonPauza");
    screens().ButtonPauza = &pause->transform();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (screens().*c.call)();
        EXPECT_EQ(pause->activeSelf(), c.inRun);
        EXPECT_EQ(screens().CoinsInGame->object().activeSelf(), c.inRun);
        EXPECT_EQ(run().LifeSprite->object().activeSelf(), c.inRun);
        EXPECT_EQ(screens().TotalCoinsObj->object().activeSelf(), !c.inRun);
    }
    // The run page switches it on once its run starts.
    screens().TurnOFFBinGame();
    screens().PodstronT = IntManager::kResultsPage;
    screens().setPodstrona(IntManager::kRunPage);
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_TRUE(game.stepUntil([&] { return master().GameOn; }, 2));
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_FALSE(screens().TotalCoinsObj->object().activeSelf());
}

}  // namespace
