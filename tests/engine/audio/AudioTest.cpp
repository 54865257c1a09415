// Sound sources on the recording backend of headless runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "support/SilentWav.h"
#include "support/TempContent.h"

using namespace sky;

namespace {

// The WAV files are written before the engine is built on the folder that holds them. Clip names
// are paths below "sounds" without the extension, so sounds/Audio/Beep.wav loads as "Audio/Beep".
// The scene holds one listener and one source; both are plain pointers to components created
// through the engine, so they must not be used once it is gone.
struct AudioFixture : ::testing::Test {
    AudioFixture() {
        testsupport::writeSilentWav(content.dir() / "sounds" / "Audio" / "Beep.wav", 0.5f);
        testsupport::writeSilentWav(content.dir() / "sounds" / "DOOR.wav", 0.25f);
        cfg.loadMainScene = false;
        cfg.contentDir = content.dir();
        engine = std::make_unique<Engine>(cfg);
        auto* l = engine->createObject("Camera");
        listener = l->addComponent<AudioListener>();
        auto* o = engine->createObject("Audio2_1");
        source = o->addComponent<AudioSource>();
    }
    // Declared before the engine, so it is destroyed after it: members go in reverse order, and
    // the content folder outlives the engine that reads from it.
    testsupport::TempFolder content{"skyburrow-audio"};
    EngineConfig cfg;
    std::unique_ptr<Engine> engine;
    AudioListener* listener = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioFixture, RecorderListsPlaysWithPitchAndVolume) {
    // Everything below reads the recorder, so the test ends here if a real mixer is in use.
    ASSERT_FALSE(AudioLog::usingMixer());
    auto clip = AudioClip::load("Audio/Beep");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);
    source->clip = clip;
    source->pitch = 1.2f;
    source->volume = 0.3f;
    source->play();
    // Changing the source after play() must not alter the entry already recorded: the first entry
    // is still expected to hold Audio/Beep, 1.2 and 0.3.
    source->clip = AudioClip::load("DOOR");
    source->pitch = 1;
    source->volume = 1;
    // A frame passes between the two plays so that the second entry gets a later time; the strict
    // comparison below needs it.
    engine->step();
    source->play();
    const auto& played = AudioLog::played();
    // Exactly two entries also means the record was empty when the test began, so nothing carried
    // over from another test.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "Audio/Beep");
    EXPECT_EQ(played[0].source, "Audio2_1");
    EXPECT_FLOAT_EQ(played[0].pitch, 1.2f);
    EXPECT_FLOAT_EQ(played[0].volume, 0.3f);
    EXPECT_TRUE(played[0].heard);
    EXPECT_EQ(played[1].clip, "DOOR");
    EXPECT_GT(played[1].time, played[0].time);
    EXPECT_EQ(AudioLog::count("DOOR"), 1);
}

// An hour of play plays thousands of sounds: the record keeps the latest, the counts keep them all.
TEST_F(AudioFixture, TheRecordStaysBoundedOverALongSession) {
    auto beep = AudioClip::load("Audio/Beep"), door = AudioClip::load("DOOR");
    // Ten times an even or odd kKept is even, so adding 7 makes the number of plays odd. Even
    // turns play the beep, which therefore comes first and last and gets one play more. With a
    // kKept of 100 there would be 1007 plays: 504 beeps and 503 doors.
    const int plays = 10 * static_cast<int>(AudioLog::kKept) + 7;
    size_t most = 0;
    for (int i = 0; i < plays; ++i) {
        source->clip = i % 2 ? door : beep;
        // The volume serves as a serial number: it rises with each play, so an entry's volume
        // tells its place in the sequence.
        source->volume = static_cast<float>(i) / static_cast<float>(plays);
        source->play();
        // The size is sampled after each play, because a peak between two trims would not show at
        // the end. The limit checked is twice kKept, which leaves room to trim in batches, while
        // at least kKept entries must remain.
        most = std::max(most, AudioLog::played().size());
    }
    EXPECT_LE(most, 2 * AudioLog::kKept);
    ASSERT_GE(AudioLog::played().size(), AudioLog::kKept);
    EXPECT_FLOAT_EQ(AudioLog::played().back().volume,
                    static_cast<float>(plays - 1) / static_cast<float>(plays));
    EXPECT_EQ(AudioLog::played().back().clip, "Audio/Beep");
    const auto& kept = AudioLog::played();
    for (size_t i = 1; i < kept.size(); ++i) ASSERT_LT(kept[i - 1].volume, kept[i].volume) << "oldest first";
    EXPECT_EQ(AudioLog::count("Audio/Beep"), plays / 2 + 1);
    EXPECT_EQ(AudioLog::count("DOOR"), plays / 2);
    // Clearing has to reset the counts as well as the entries, since the counts are kept apart
    // from the trimmed record.
    AudioLog::clear();
    EXPECT_TRUE(AudioLog::played().empty());
    EXPECT_EQ(AudioLog::count("DOOR"), 0);
}

TEST_F(AudioFixture, SourcesEndLoopPauseAndStop) {
    source->clip = AudioClip::load("Audio/Beep");
    source->pitch = 2;  // half a second at double speed: a quarter of a second
    source->play();
    // The 0.25 s of sound must outlast 10 frames and be over by 18. With frames of 1/60 s it would
    // end around the 15th, clear of both checks.
    engine->step(10);
    EXPECT_TRUE(source->isPlaying());
    engine->step(8);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->play();
    // Long enough for several passes of the clip, so only looping can explain that it still plays.
    engine->step(60);
    EXPECT_TRUE(source->isPlaying());
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    // The position is read after pausing and must not move over ten frames; unPause() then makes
    // the same play count as playing again.
    float at = source->time();
    engine->step(10);
    EXPECT_FLOAT_EQ(source->time(), at);
    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());

    // Disabling the source stops it; a disabled source does not start.
    source->play();
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // A refused play() must leave no trace in the record, so the size is compared as well as the
    // playing state.
    size_t before = AudioLog::played().size();
    source->play();
    EXPECT_EQ(AudioLog::played().size(), before);
}

TEST_F(AudioFixture, ListenerPauseMuteAndMissingClips) {
    source->clip = AudioClip::load("Audio/Beep");
    // The pause is set on the class, not on this listener. A play made under it is still recorded,
    // but marked as not heard.
    AudioListener::setPaused(true);
    source->play();
    engine->step(60);
    EXPECT_FALSE(AudioLog::played().back().heard);
    AudioListener::setPaused(false);
    engine->step(60);
    EXPECT_FALSE(source->isPlaying());  // it waited while paused, then played out

    listener->setEnabled(false);
    source->play();
    EXPECT_FALSE(AudioLog::played().back().heard);  // no enabled listener: nothing is heard
    // The listener is switched back on first, so that the mute alone accounts for the next unheard
    // entry.
    listener->setEnabled(true);
    source->mute = true;
    source->play();
    EXPECT_FALSE(AudioLog::played().back().heard);
    EXPECT_TRUE(AudioLog::played().back().muted);

    EXPECT_EQ(AudioClip::load("Audio/NoSuchSound"), nullptr);
    // Playing without a clip is allowed and does nothing: no entry is added and the source does
    // not count as playing.
    source->clip = nullptr;
    size_t before = AudioLog::played().size();
    source->play();
    EXPECT_EQ(AudioLog::played().size(), before);
    EXPECT_FALSE(source->isPlaying());
}

// Both requests are made before the frame. The failed one also becomes done, with an empty result,
// so a caller has to test the result and not only the done flag; otherwise waiting on a missing
// clip would look like success.
TEST_F(AudioFixture, AsynchronousLoadFinishesOnTheNextFrame) {
    auto req = AudioClip::loadAsync("Audio/Beep");
    auto missing = AudioClip::loadAsync("Audio/Nothing");
    EXPECT_FALSE(req->done);
    engine->step();
    EXPECT_TRUE(req->done);
    ASSERT_TRUE(req->result);
    EXPECT_EQ(req->result->path(), "Audio/Beep");
    EXPECT_TRUE(missing->done);
    EXPECT_FALSE(missing->result);
}

}  // namespace
