// The two small sound components: collision sounds that fade with the distance from the dragon and
// wait between plays, and sounds played by animation events on the object's own source.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/testing/HeadlessGame.h"
#include "run/Master.h"
#include "services/AudioManager.h"
#include "services/CollisionSound.h"
#include "services/SoundAnim.h"

namespace {

// Each test starts with one crate that knows the single clip "Wood1" and a dragon that is not yet
// anyone's target. The constructor steps the game once after adding the component and only then
// clears the log, so sounds from start-up never count.
class CollisionSoundTest : public testing::Test {
protected:
    CollisionSoundTest() {
        sky::Engine& engine = game.engine();
        // placeDragon writes through Master::instance, so a Master has to exist; it is created
        // only when the game has not brought one along.
        if (!Master::instance) engine.createObject("Master")->addComponent<Master>();
        dragon = engine.createObject("Dragon");
        crate = engine.createObject("Crate");
        sound = crate->addComponent<CollisionSound>();
        sound->Dzwieki = {"Wood1"};
        game.step();
        sky::AudioLog::clear();
    }

    // A null Player stands for a run without a dragon, so both states can be set on the same
    // fixture.
    void placeDragon(bool present) { Master::instance->Player = present ? &dragon->transform() : nullptr; }
    void collide() { sound->onCollisionEnter(sky::Collision{}); }
    // Bank 1 plays so far.
    static std::vector<sky::PlayRecord> plays() {
        std::vector<sky::PlayRecord> out;
        // rfind with position 0 can match only at the start of the name, so this is a prefix test
        // and not a search.
        for (const auto& r : sky::AudioLog::played())
            if (r.source.rfind("Audio1_", 0) == 0) out.push_back(r);
        return out;
    }

    sky::test::HeadlessGame game;
    sky::SceneObject* dragon = nullptr;
    sky::SceneObject* crate = nullptr;
    CollisionSound* sound = nullptr;
};

TEST_F(CollisionSoundTest, VolumeFadesWithTheDistanceFromTheDragon) {
    struct Case {
        bool dragon;
        float x, volume;
    };
    // The dragon is never moved, so x alone sets the distance: 150 gives full volume, 600 gives
    // half, and no dragon gives 0.6 at any distance. The last case puts both at the same point,
    // where a volume derived by dividing by the distance must still come out as 1.
    const Case cases[] = {{true, 150, 1}, {true, 600, 0.5f}, {false, 150, 0.6f}, {true, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        placeDragon(c.dragon);
        crate->transform().setPosition({c.x, 0, 0});
        sky::AudioLog::clear();
        collide();
        game.advance(0.2);  // the load finishes and the wait is over
        auto played = plays();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].clip, "Wood1");
        EXPECT_FLOAT_EQ(played[0].volume, c.volume);
        // The pitch varies from play to play, so only its range is checked.
        EXPECT_GE(played[0].pitch, 0.79f);
        EXPECT_LE(played[0].pitch, 1.22f);
    }
}

TEST_F(CollisionSoundTest, ASecondCollisionWithinTheWaitIsSilent) {
    placeDragon(true);
    collide();
    EXPECT_TRUE(sound->Poczekaj);
    // Two frames let the first play reach the log while the wait is still running; a longer
    // advance here would let the second collision sound too.
    game.step(2);
    collide();
    game.step(2);
    EXPECT_EQ(plays().size(), 1u);

    // The wait began frames ago, so advancing by its whole length from here is sure to outlast it.
    game.advance(sound->PoczTime);
    EXPECT_FALSE(sound->Poczekaj);
    collide();
    game.step(2);
    EXPECT_EQ(plays().size(), 2u);
}

TEST_F(CollisionSoundTest, InactiveObjectsAndEmptyListsPlayNothing) {
    placeDragon(true);
    sound->Dzwieki.clear();
    collide();
    game.advance(0.2);
    EXPECT_TRUE(plays().empty());

    sound->Dzwieki = {"Wood1"};
    crate->setActive(false);
    collide();
    game.advance(0.2);
    EXPECT_TRUE(plays().empty());

    // Switched off mid-wait, it starts afresh when switched on again.
    crate->setActive(true);
    collide();
    crate->setActive(false);
    crate->setActive(true);
    // No time passes between the collision and this check, so it is the switching that clears the
    // flag, not the wait running out.
    EXPECT_FALSE(sound->Poczekaj);
}

TEST(SoundAnimTest, AnAnimationEventPlaysOneOfItsClipsOnItsOwnSource) {
    sky::test::HeadlessGame game;
    sky::SceneObject* o = game.engine().createObject("Bird");
    auto* source = o->addComponent<sky::AudioSource>();
    // A volume other than full shows that the plays use the source's own setting.
    source->volume = 0.4f;
    auto* anim = o->addComponent<SoundAnim>();
    anim->Klipy = {sky::AudioClip::load("Audio/Criter1"), sky::AudioClip::load("Audio/Criter2")};
    game.step();
    sky::AudioLog::clear();

    // The event arrives by method name, as an animation sends it. Either clip may be picked each
    // time, so the checks accept both and do not require that both occur.
    for (int i = 0; i < 8; ++i) o->sendMessage("PlaySound");
    ASSERT_EQ(sky::AudioLog::played().size(), 8u);
    for (const auto& r : sky::AudioLog::played()) {
        EXPECT_EQ(r.source, "Bird");
        EXPECT_TRUE(r.clip == "Audio/Criter1" || r.clip == "Audio/Criter2") << r.clip;
        EXPECT_GE(r.pitch, 0.89f);
        EXPECT_LE(r.pitch, 1.11f);
        EXPECT_FLOAT_EQ(r.volume, 0.4f);
    }

    anim->Klipy.clear();
    anim->PlaySound();
    EXPECT_EQ(sky::AudioLog::played().size(), 8u);

    // Without a source to play on it logs once and plays nothing.
    sky::SceneObject* bare = game.engine().createObject("Bare");
    auto* lonely = bare->addComponent<SoundAnim>();
    lonely->Klipy = {sky::AudioClip::load("Audio/Criter1")};
    lonely->PlaySound();
    lonely->PlaySound();
    // PlaySound ran twice on the bare object, so a count of 1 shows that the second call stayed
    // quiet.
    int warnings = 0;
    for (const auto& line : game.log())
        if (line.text.find("SoundAnim on \"Bare\"") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
