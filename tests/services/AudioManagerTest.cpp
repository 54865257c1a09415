// The sound manager of the main scene: its banks and their cursors, plays by clip and by path, the
// counted loads and the unload they trigger, and the music source that the switch drives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/testing/HeadlessGame.h"
#include "services/AudioManager.h"
#include "services/DataCR.h"

namespace {

// Each test boots its own game, so bank cursors and the load counter start fresh. The play log is
// reached through static calls, not through the game, and is therefore cleared by hand.
class AudioManagerTest : public testing::Test {
protected:
    AudioManagerTest() {
        game.step();  // the manager starts and builds its banks
        // Cleared after the step, so sounds played during start-up do not appear in the tests'
        // expectations.
        sky::AudioLog::clear();
    }

    AudioManager& sound() { return *AudioManager::instance; }

    // Reports a path that does not load but still returns the null pointer, so the test goes on
    // after the failure.
    static sky::AudioClipPtr clip(const char* path) {
        auto c = sky::AudioClip::load(path);
        EXPECT_TRUE(c) << path;
        return c;
    }

    // The source objects that played so far on the banks ("Audio2_1"), in order.
    static std::vector<std::string> bankPlays() {
        std::vector<std::string> out;
        // Filters by the source object's name, so plays on objects named otherwise are left out of
        // the bank order.
        for (const sky::PlayRecord& r : sky::AudioLog::played())
            if (r.source.rfind("Audio", 0) == 0) out.push_back(r.source);
        return out;
    }
    // Needs at least one logged play, as back() on an empty log is undefined. Read it at once: a
    // later play or clear may invalidate the reference.
    static const sky::PlayRecord& lastPlay() { return sky::AudioLog::played().back(); }

    sky::test::HeadlessGame game;
};

TEST_F(AudioManagerTest, BanksAreBuiltIndexByIndexUnderTheManager) {
    ASSERT_TRUE(AudioManager::instance);
    std::vector<std::string> names;
    for (const auto& child : sound().object().children())
        if (child->name().rfind("Audio", 0) == 0) {
            names.push_back(child->name());
            EXPECT_TRUE(child->getComponent<sky::AudioSource>()) << child->name();
        }
    // The index is the outer step and the bank the inner one: source 0 of the four banks comes
    // first, then source 1 of the four.
    const std::vector<std::string> expected = {
        "Audio1_0", "Audio2_0", "Audio3_0", "Audio4_0", "Audio1_1", "Audio2_1", "Audio3_1", "Audio4_1",
        "Audio1_2", "Audio2_2", "Audio3_2", "Audio4_2", "Audio1_3", "Audio2_3", "Audio3_3", "Audio4_3"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(sound().Audio3[2]->name(), "Audio3_2");
}

TEST_F(AudioManagerTest, EachBankTakesSourcesOneTwoZeroAndNeverThree) {
    const auto beep = clip("CoinBlum");
    // Wraps the four calls in one signature, since banks 2 and 3 take a volume and banks 1 and 4
    // do not. Bank n sits at index n - 1.
    const std::vector<std::function<void()>> playOn = {
        [&] { sound().Audio1S(beep, 1); },
        [&] { sound().Audio2S(beep, 1, 1); },
        [&] { sound().Audio3S(beep, 1, 1); },
        [&] { sound().Audio4S(beep, 1); },
    };
    for (int bank = 1; bank <= 4; ++bank) {
        SCOPED_TRACE(bank);
        sky::AudioLog::clear();
        // Seven plays are two full rounds and one more, so the wrap from 2 to 0 is seen twice. The
        // cursor moves before the play, which is why the first sound lands on source 1.
        for (int i = 0; i < 7; ++i) playOn[static_cast<size_t>(bank - 1)]();
        const std::string b = "Audio" + std::to_string(bank) + "_";
        EXPECT_EQ(bankPlays(),
                  (std::vector<std::string>{b + "1", b + "2", b + "0", b + "1", b + "2", b + "0", b + "1"}));
    }
    // The cursor holds the index played last: after 1, 2, 0, 1, 2, 0, 1 it stands at 1.
    EXPECT_EQ(sound().a1, 1);
    EXPECT_EQ(sound().a4, 1);
    // A fourth overlapping sound cuts off the oldest: only three sources of a bank ever sound.
    EXPECT_FALSE(sound().source(2, 3)->isPlaying());
}

TEST_F(AudioManagerTest, ClipPlaysOnBanksOneAndFourKeepTheSourcesVolume) {
    // Leaves a volume of 0.3 on Audio1_1, which the clip plays further down come back to.
    sound().Audio1FromString("DOOR", 1.1f, 0.3f);
    game.step(2);
    ASSERT_EQ(bankPlays(), std::vector<std::string>{"Audio1_1"});
    EXPECT_FLOAT_EQ(lastPlay().volume, 0.3f);

    const auto beep = clip("CoinBlum");
    sound().Audio1S(beep, 1);  // sources 2 and 0 still have the template's volume
    EXPECT_FLOAT_EQ(lastPlay().volume, 1.0f);
    sound().Audio1S(beep, 1);
    // The two plays before used sources 2 and 0, so this third one is back on source 1.
    sound().Audio1S(beep, 1.5f);
    EXPECT_EQ(lastPlay().source, "Audio1_1");
    EXPECT_EQ(lastPlay().clip, "CoinBlum");
    EXPECT_FLOAT_EQ(lastPlay().pitch, 1.5f);
    // The clip and the pitch were replaced, but the 0.3 set by the "DOOR" play is still on the
    // source.
    EXPECT_FLOAT_EQ(lastPlay().volume, 0.3f);

    // In contrast to bank 1, this call carries a volume and writes it to the source.
    sound().Audio2S(beep, 1, 0.25f);
    EXPECT_FLOAT_EQ(lastPlay().volume, 0.25f);

    sound().Audio4S_3D(beep, 0.9f, 120, -40, 5);
    EXPECT_EQ(lastPlay().source, "Audio4_1");
    EXPECT_FLOAT_EQ(lastPlay().position.x, 120);
    EXPECT_FLOAT_EQ(lastPlay().position.y, -40);
    EXPECT_FLOAT_EQ(lastPlay().pitch, 0.9f);
}

TEST_F(AudioManagerTest, PathPlaysTakeTheirSourceWhenTheLoadFinishes) {
    sound().Audio3FromString("Exp", 1.2f, 0.8f);
    sound().Audio3FromString("pop", 0.9f, 0.5f);
    EXPECT_TRUE(bankPlays().empty());  // the call never waits for the load
    // The counter rises when a load finishes, not when it is requested.
    EXPECT_EQ(sound().getLicznik(), 0);

    // A clip play made meanwhile takes the next source first.
    sound().Audio3S(clip("Wood1"), 1, 1);
    game.step(2);
    const auto& played = sky::AudioLog::played();
    // Asserted, because the lines below index the second to last record of the log.
    ASSERT_EQ(bankPlays(), (std::vector<std::string>{"Audio3_1", "Audio3_2", "Audio3_0"}));
    EXPECT_EQ(played[played.size() - 2].clip, "Exp");
    EXPECT_FLOAT_EQ(played[played.size() - 2].pitch, 1.2f);
    EXPECT_FLOAT_EQ(played[played.size() - 2].volume, 0.8f);
    EXPECT_EQ(played.back().clip, "pop");
    EXPECT_FLOAT_EQ(played.back().volume, 0.5f);
    // Two and not three: the play of a ready clip does not count as a load.
    EXPECT_EQ(sound().getLicznik(), 2);

    // A caller may run the routine itself and wait for it.
    sky::RoutineHandle h = sound().startRoutine(sound().Audio4FromStringE("whip1", 1, 1));
    EXPECT_TRUE(h.running());
    game.step(2);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(lastPlay().source, "Audio4_1");
    EXPECT_EQ(lastPlay().clip, "whip1");
    EXPECT_EQ(sound().getLicznik(), 3);
}

TEST_F(AudioManagerTest, APathWithNoClipSilencesItsSourceButStillCounts) {
    const auto beep = clip("CoinBlum");
    // Three plays go round sources 1, 2 and 0, so the failing path play below has to land on
    // source 1 while that one is still sounding.
    sound().Audio4S(beep, 1);
    sound().Audio4S(beep, 1);
    sound().Audio4S(beep, 1);
    sky::AudioSource* first = sound().source(4, 1);
    ASSERT_TRUE(first->isPlaying());
    sound().Audio4FromString("NoSuchSound", 1, 1);
    game.step(2);
    // A failed load still uses up its turn: the cursor moves to 1 and the counter rises, and the
    // source loses its old clip and stops.
    EXPECT_EQ(sound().a4, 1);
    EXPECT_EQ(sound().getLicznik(), 1);
    EXPECT_FALSE(first->clip);
    EXPECT_FALSE(first->isPlaying());
    // The three plays from the set-up; the failed load adds no record.
    EXPECT_EQ(bankPlays().size(), 3u);
}

TEST_F(AudioManagerTest, TheThreeHundredAndFirstCountedLoadUnloadsUnusedResources) {
    // Start-up may have unloaded already, so the test compares with this number instead of with
    // zero.
    const int unloadsBefore = game.engine().unloadUnusedCalls();
    // These plays load and count within the call, so no frame has to pass in the loop.
    for (int i = 0; i < AudioManager::kLoadsBeforeUnload; ++i) sound().Audio2StringArrayRand({"U1"}, 1, 1);
    EXPECT_EQ(sound().getLicznik(), 300);
    EXPECT_EQ(game.engine().unloadUnusedCalls(), unloadsBefore);

    // The counter may stand at 300; the step to 301 unloads once and sets it back to 0.
    sound().Audio2StringArrayRand({"U1"}, 1, 1);
    EXPECT_EQ(sound().getLicznik(), 0);
    EXPECT_EQ(game.engine().unloadUnusedCalls(), unloadsBefore + 1);

    // Writing the counter directly follows the same rule.
    sound().setLicznik(300);
    EXPECT_EQ(game.engine().unloadUnusedCalls(), unloadsBefore + 1);
    // The rule sits in the setter: 300 was stored as it is, while 301 triggers the unload and
    // reads back as 0.
    sound().setLicznik(sound().getLicznik() + 1);
    EXPECT_EQ(sound().getLicznik(), 0);
    EXPECT_EQ(game.engine().unloadUnusedCalls(), unloadsBefore + 2);
    game.step();  // the clips still on the sources survive the release
    EXPECT_TRUE(sound().source(2, 1)->clip);
}

TEST_F(AudioManagerTest, TheRandomNamePlayLoadsUnderAudioAtOnce) {
    // Fixes the draw so that a failure can be repeated. The checks accept any of the three names
    // and do not depend on the sequence.
    sky::Random::seed(7);
    const std::vector<std::string> roars = {"Ryk1", "Ryk2", "Ryk3"};
    for (int i = 0; i < 6; ++i) sound().Audio2StringArrayRand(roars, 1.1f, 0.7f);
    ASSERT_EQ(bankPlays().size(), 6u);  // in the same frame
    for (const sky::PlayRecord& r : sky::AudioLog::played()) {
        EXPECT_TRUE(r.clip == "Audio/Ryk1" || r.clip == "Audio/Ryk2" || r.clip == "Audio/Ryk3") << r.clip;
        EXPECT_FLOAT_EQ(r.volume, 0.7f);
    }
    EXPECT_EQ(sound().getLicznik(), 6);
}

TEST_F(AudioManagerTest, EmptyDrawsAndUnknownBanksPlayNothing) {
    sound().Audio2StringArrayRand({}, 1, 1);
    sound().Audio1FromString("", 1, 1);
    sound().Audio2S(nullptr, 1, 1);
    sound().Audio1S(nullptr, 1);
    const auto a = clip("Coin"), b = clip("CoinB"), c = clip("CoinBlum");
    // The fourth argument is the bank. This call has nothing for 4 or 0 and drops the play,
    // although a fourth bank exists.
    sound().AudioRandom(a, b, c, 4, 1);
    sound().AudioRandom(a, b, c, 0, 1);
    // Gives a pending load time to finish, so an empty log means that nothing was played and not
    // that it was too early to tell.
    game.step(2);
    EXPECT_TRUE(bankPlays().empty());
    EXPECT_EQ(sound().getLicznik(), 0);
    // A refused play must not move the cursor, or the next real sound would skip a source.
    EXPECT_EQ(sound().a1, 0);
    EXPECT_EQ(sound().a2, 0);
}

TEST_F(AudioManagerTest, RandomClipsStayOnTheirBank) {
    const auto a = clip("Coin"), b = clip("CoinB"), c = clip("CoinBlum");
    for (int i = 0; i < 3; ++i) sound().AudioRandom(a, b, c, 2, 0.4f);
    EXPECT_EQ(bankPlays(), (std::vector<std::string>{"Audio2_1", "Audio2_2", "Audio2_0"}));
    for (const sky::PlayRecord& r : sky::AudioLog::played()) {
        EXPECT_TRUE(r.clip == "Coin" || r.clip == "CoinB" || r.clip == "CoinBlum") << r.clip;
        // The pitch is drawn by the call itself, so only its range can be checked, while the bank
        // and the volume are the ones passed in.
        EXPECT_GE(r.pitch, 0.832f);
        EXPECT_LE(r.pitch, 1.111f);
        EXPECT_FLOAT_EQ(r.volume, 0.4f);
    }
}

TEST_F(AudioManagerTest, PlaysAfterTheSourcesAreRemovedDoNothing) {
    sound().UsunObiekty();
    // The removal is checked after a frame has passed; by then the bank's entry is empty.
    game.step();
    EXPECT_FALSE(sound().Audio1[0]);
    sound().Audio1S(clip("Coin"), 1);
    // A path play looks for its source after the load, so the missing source is met in a later
    // frame than for the clip play above.
    sound().Audio3FromString("Exp", 1, 1);
    game.step(2);
    EXPECT_TRUE(bankPlays().empty());
}

TEST_F(AudioManagerTest, TheMusicSourceFollowsTheMusicSwitchAndNotTheBanks) {
    ASSERT_TRUE(sound().MusicSource);
    sky::AudioSource& music = *sound().MusicSource;
    DataCR& data = *DataCR::instance;

    // Both changes show straight after the call, with no frame stepped in between.
    data.setMusicOff(true);
    EXPECT_FALSE(music.enabled());
    EXPECT_FALSE(music.isPlaying());

    data.setMusicOff(false);
    // Asserted, because the next line dereferences the source's clip.
    ASSERT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clip->path(), "M/Return_of_the_King-60_sec");
    EXPECT_TRUE(music.loop);

    // However busy the banks are, the music plays on.
    const auto beep = clip("Coin");
    // Twenty rounds take each bank's three sources through more than six full turns, so a music
    // source shared with a bank would be overwritten.
    for (int i = 0; i < 20; ++i) {
        sound().Audio1S(beep, 1);
        sound().Audio2S(beep, 1, 1);
        sound().Audio3S(beep, 1, 1);
        sound().Audio4S(beep, 1);
    }
    game.advance(0.5);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_GT(music.time(), 0.0f);
}

// The volume is the reference divided by the distance, capped at 1: 300 / 600 gives 0.5, while 300
// / 150 would be 2 and becomes 1.
TEST(AudioDistanceVolume, FadesWithDistanceAndIsFullAtTheDragon) {
    struct Case {
        float reference, distance, volume;
    };
    // Zero, negative and not-a-number distances must come out as full volume, so a bad distance
    // cannot pass an infinite, negative or undefined volume on to a source.
    const Case cases[] = {
        {300, 150, 1},    {300, 600, 0.5f},
        {300, 500, 0.6f}, {300, 300, 1},
        {100, 500, 0.2f}, {300, 0, 1},  // at the dragon itself: full, not a division by zero
        {300, -1, 1},     {300, std::numeric_limits<float>::quiet_NaN(), 1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AudioManager::DistanceVolume(c.reference, c.distance), c.volume)
            << c.reference << " / " << c.distance;
}

}  // namespace
