// The dragon's end: the death with its segment-by-segment break-up, and leaving the run.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "DragonFixture.h"
#include "dragon/Princes.h"
#include "engine/audio/Audio.h"
#include "run/Camera_T.h"
#include "run/effects/Kosc.h"
#include "screens/IntManager.h"
#include "support/TempContent.h"

namespace dragontest {
namespace {

class DeathTest : public DragonFixture {
protected:
    using DragonFixture::DragonFixture;

    // Lets the dragon die as a run would: on the run's page, with life running out.
    void lifeRunsOut(Kulka& dragon) {
        Master& master = *Master::instance;
        master.intManagerSkr->PodstronT = IntManager::kRunPage;
        master.Player = &dragon.transform();
        master.PlayerSkr = &dragon;
        run().setLife(0);
        EXPECT_TRUE(master.KoniezZyciaB) << "the run controller's death is reached";
        // The dragon's own death, which the run controller's calls in turn; a second call changes nothing.
        dragon.KoniecZycia();
    }

    struct BreakUp {
        double head = -1, dragon = -1;  // when the head and the whole dragon went inactive
        std::vector<double> segments;   // when each segment did
    };
    // Steps through the break-up, noting when each part goes.
    BreakUp watch(Kulka& dragon, double seconds) {
        BreakUp seen;
        seen.segments.assign(dragon.WagonLista.size(), -1);
        const double died = now();
        auto note = [&](double& when, bool gone) {
            if (gone && when < 0) when = now() - died;
        };
        for (int i = 0; i < static_cast<int>(seconds / 0.02); ++i) {
            game.step();
            note(seen.head, !dragon.Glowa->object().activeSelf());
            note(seen.dragon, !dragon.object().activeSelf());
            for (size_t x = 0; x < seen.segments.size(); ++x)
                note(seen.segments[x], !dragon.WagonLista[x]->object().activeSelf());
        }
        return seen;
    }
    // The bones lying about.
    std::vector<Kosc*> bones() { return engine().findObjectsOfType<Kosc>(); }
};

TEST_F(DeathTest, ADragonWhoseLifeRunsOutStopsAndBreaksUpWithItsTiming) {
    Kulka& dragon = spawn({0, 3000, 0});
    play(0.3);  // falling
    const sky::Vec2 dying = v(dragon);
    ASSERT_LT(dying.y, -50);
    lifeRunsOut(dragon);
    EXPECT_TRUE(dragon.Zabity);
    EXPECT_TRUE(dragon.Rig->isKinematic());
    EXPECT_EQ(v(dragon), (sky::Vec2{0, 0})) << "a kinematic body would carry on falling";
    EXPECT_EQ(dragon.OstatniaPredkosc, dying);
    EXPECT_EQ(Camera_T::instance->target.get(), &dragon.transform());
    sky::SceneObject* bin = Master::instance->DoSakowania.get();
    ASSERT_NE(bin, nullptr);
    EXPECT_EQ(bin->transform().position(), dragon.transform().position());
    const sky::Vec3 where = dragon.transform().position();

    const size_t n = dragon.WagonLista.size();
    ASSERT_EQ(n, 7u);
    const BreakUp seen = watch(dragon, 1.2);
    // Each part goes on the first frame (0.02 s) at or after its time.
    EXPECT_GE(seen.head, 0.05 - 1e-6);
    EXPECT_LE(seen.head, 0.07 + 1e-6);
    for (size_t x = 0; x < n; ++x) {
        const double due = 0.13 + 0.085 * static_cast<double>(x);
        EXPECT_GE(seen.segments[x], due - 1e-6) << "segment " << x;
        EXPECT_LE(seen.segments[x], due + 0.02 + 1e-6) << "segment " << x;
    }
    const double end = 0.13 + 0.085 * static_cast<double>(n);
    EXPECT_GE(seen.dragon, end - 1e-6);
    EXPECT_LE(seen.dragon, end + 0.02 + 1e-6);
    // (Its speed limit nudges it on by a unit a second until its own steps stop.)
    EXPECT_NEAR(sky::Vec3::distance(dragon.transform().position(), where), 0, 0.5f)
        << "it lies where it died";

    // Everything lies under the bin; the princess fell off and the listener is back.
    EXPECT_EQ(dragon.object().parent(), bin);
    for (const auto& seg : dragon.WagonLista) EXPECT_EQ(seg->object().parent(), bin);
    ASSERT_TRUE(dragon.Anim);
    sky::SceneObject& princess = dragon.Anim->object();
    EXPECT_EQ(princess.parent(), bin);
    ASSERT_NE(princess.getComponent<sky::Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(princess.getComponent<sky::Rigidbody>()->gravityScale(), 50);
    EXPECT_TRUE(princess.getComponent<Princes>()->enabled());
    EXPECT_FALSE(princess.getComponent<Princes>()->PodZiemia);
    EXPECT_TRUE(princess.getComponent<sky::Collider>()->enabled()) << "in the air she lands on the ground";
    EXPECT_TRUE(Master::instance->CamAudioListener->enabled());
    EXPECT_EQ(bones().size(), n + 1) << "a bone a segment and one for the head";

    // The roar of every segment rises along the body.
    std::vector<float> pitches;
    for (const sky::PlayRecord& p : sky::AudioLog::played())
        if (p.clip == "Burn_Jump") pitches.push_back(p.pitch);
    ASSERT_EQ(pitches.size(), n);
    for (size_t x = 0; x < n; ++x) EXPECT_NEAR(pitches[x], static_cast<float>(x) / 7 + 0.5f, 1e-5f);
}

TEST_F(DeathTest, ADragonDyingInTheGroundLeavesItsBonesAndThePrincessFallingThroughIt) {
    Kulka& dragon = spawn({0, -60, 0});
    game.step();
    ASSERT_TRUE(dragon.underGroundTemp);
    dragon.Tlen = 0.5f;  // short of breath: the oxygen bar is up
    game.step();
    sky::UISprite* oxygen = Master::instance->PrelTlen.get();
    ASSERT_TRUE(oxygen && oxygen->object().activeSelf());
    dragon.KoniecZycia();
    watch(dragon, 1);
    EXPECT_FALSE(oxygen->object().activeSelf()) << "a dead dragon's oxygen bar stays hidden";
    ASSERT_FALSE(bones().empty());
    for (Kosc* bone : bones()) {
        sky::Rigidbody* body = bone->getComponent<sky::Rigidbody>();
        if (bone->object().name() == "Kosc0") {
            EXPECT_TRUE(body->isKinematic()) << "the head's bone stays where it is";
            EXPECT_EQ(body->velocity(), (sky::Vec2{0, 0}));
        } else {
            EXPECT_FALSE(body->isKinematic());
            EXPECT_FALSE(bone->getComponent<sky::Collider>()->enabled()) << "no bone is stuck in the ground";
        }
    }
    sky::SceneObject& princess = dragon.Anim->object();
    EXPECT_TRUE(princess.getComponent<Princes>()->PodZiemia);
    EXPECT_FALSE(princess.getComponent<sky::Collider>()->enabled());
}

TEST_F(DeathTest, LeavingTheRunPutsTheDragonAwayAtOnceAndTheNextDragonThrowsItAway) {
    Kulka& dragon = spawn();
    sky::Ref<sky::SceneObject> bin = Master::instance->DoSakowania;
    ASSERT_TRUE(bin);
    dragon.WyjscieZgry();
    EXPECT_FALSE(dragon.object().activeSelf());
    EXPECT_EQ(dragon.object().parent(), bin.get());
    for (const auto& seg : dragon.WagonLista) {
        EXPECT_FALSE(seg->object().activeSelf());
        EXPECT_EQ(seg->object().parent(), bin.get());
    }
    sky::Ref<Kulka> left = &dragon;
    Kulka& next = spawn({500, 150, 0});
    game.step();
    EXPECT_FALSE(bin) << "the next dragon's start destroys the bin";
    EXPECT_FALSE(left) << "and the dragon in it";
    EXPECT_TRUE(Master::instance->DoSakowania);
    EXPECT_EQ(Kulka::instance.get(), &next);
}

// The main content without some of the break-up's templates.
sky::test::GameOptions contentWithout(const testsupport::TempContent& folder,
                                      std::vector<const char*> missing) {
    namespace fs = std::filesystem;
    fs::copy(SKY_CONTENT_DIR, folder.dir(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const char* path : missing) fs::remove(folder.dir() / (std::string(path) + ".json"));
    sky::test::GameOptions options = testsupport::onePhysicsStepPerFrame();
    options.contentDir = folder.dir();
    return options;
}

// The copied content is made before the game that boots it and goes after it.
struct CopiedContent {
    testsupport::TempContent folder;
};

class MissingPiecesTest : private CopiedContent, public DeathTest {
protected:
    MissingPiecesTest()
        : DeathTest(contentWithout(folder, {"Prefab/GKrew", "Prefab/Kosc0", "Prefab/Kosc1"})) {}
};

TEST_F(MissingPiecesTest, AMissingBreakUpTemplateSkipsThatSpawnAndTheDeathGoesOn) {
    Kulka& dragon = spawn({0, 3000, 0});
    dragon.KoniecZycia();
    const BreakUp seen = watch(dragon, 1);
    EXPECT_GT(seen.dragon, 0) << "the break-up ran to its end";
    EXPECT_EQ(dragon.object().parent(), Master::instance->DoSakowania.get());
    for (Kosc* bone : bones()) EXPECT_EQ(bone->object().name(), "Kosc2");
    EXPECT_TRUE(game.logContains("Prefab/GKrew"));
}

}  // namespace
}  // namespace dragontest
