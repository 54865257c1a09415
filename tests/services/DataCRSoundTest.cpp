// The three stored values behind properties: the coin label, the master volume and the music follow
// them, whether they are written by the game or by a load.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/UIWidget.h"
#include "services/AudioManager.h"
#include "services/DataCR.h"
#include "services/PlayerManager.h"
#include "support/SilentWav.h"
#include "support/TempContent.h"

namespace {

class DataCRSoundTest : public testing::Test {
protected:
    DataCRSoundTest() {
        content.write("scenes/Main.json",
                      R"({"objects": [{"name": "DataCR", "components": [{"type": "DataCR"}]}]})");
        testsupport::writeSilentWav(content.dir() / "sounds" / "M" / "Loop.wav", 1.0f, 8000);
        sky::test::GameOptions options;
        options.contentDir = content.dir();
        game = std::make_unique<sky::test::HeadlessGame>(options);
    }

    DataCR& data() { return *DataCR::instance; }

    // The sound manager with its music source, playing a looped clip.
    sky::AudioSource& addMusic() {
        sky::Engine& engine = game->engine();
        auto* sound = engine.createObject("AudioManager")->addComponent<AudioManager>();
        auto* music = engine.createObject("Music", &sound->object())->addComponent<sky::AudioSource>();
        music->clip = sky::AudioClip::load("M/Loop");
        music->loop = true;
        sound->MusicSource = music;
        return *music;
    }

    // The run model with its coin-balance label.
    sky::UILabel& addCoinLabel() {
        sky::Engine& engine = game->engine();
        auto* runModel = engine.createObject("PlayerManager")->addComponent<PlayerManager>();
        auto* label = engine.createObject("TotalCoins", &runModel->object())->addComponent<sky::UILabel>();
        runModel->TotalCoinLabel = label;
        return *label;
    }

    testsupport::TempContent content;
    std::unique_ptr<sky::test::HeadlessGame> game;
};

TEST_F(DataCRSoundTest, WritingTheCoinBalanceShowsItOnTheRunModelsLabel) {
    data().setTotalCoin(40);  // no run model yet: only the value changes
    EXPECT_EQ(data().getTotalCoin(), 40);

    sky::UILabel& label = addCoinLabel();
    data().setTotalCoin(1250);
    EXPECT_EQ(label.text, "1250");
    EXPECT_EQ(data().TotalCoinT, 1250);
    data().setTotalCoin(-3);
    EXPECT_EQ(label.text, "-3");
}

TEST_F(DataCRSoundTest, TheSoundSwitchSetsTheMasterVolume) {
    data().setAudioOff(true);
    EXPECT_EQ(sky::AudioListener::volume(), 0.0f);
    data().setAudioOff(false);
    EXPECT_EQ(sky::AudioListener::volume(), 1.0f);
    EXPECT_FALSE(data().AudioOffT);
}

TEST_F(DataCRSoundTest, TheMusicSwitchStopsTheMusicAndRestartsItFromTheBeginning) {
    data().setMusicOff(true);  // no sound manager yet: only the value changes
    EXPECT_TRUE(data().getMusicOff());

    sky::AudioSource& music = addMusic();
    data().setMusicOff(true);
    EXPECT_FALSE(music.enabled());
    EXPECT_FALSE(music.isPlaying());

    data().setMusicOff(false);
    EXPECT_TRUE(music.enabled());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(sky::AudioLog::count("M/Loop"), 1);
    game->advance(0.5);
    EXPECT_GT(music.time(), 0.0f);

    // Already on: switching it on again starts the clip over.
    data().setMusicOff(false);
    EXPECT_EQ(sky::AudioLog::count("M/Loop"), 2);
    EXPECT_EQ(music.time(), 0.0f);
}

TEST_F(DataCRSoundTest, ALoadAppliesTheStoredSwitchesAndBalance) {
    sky::AudioSource& music = addMusic();
    sky::UILabel& label = addCoinLabel();
    DataCR::PlayerData stored;
    stored.TotalCoin = 777;
    stored.AudioOff = true;
    stored.MusicOff = true;
    data().apply(stored);
    data().SaveZmienne();
    data().apply(DataCR::PlayerData{});
    ASSERT_EQ(sky::AudioListener::volume(), 1.0f);

    data().LoadZmienne();
    EXPECT_EQ(label.text, "777");
    EXPECT_EQ(sky::AudioListener::volume(), 0.0f);
    EXPECT_FALSE(music.enabled());

    // The reset turns sound and music back on.
    data().Delete();
    EXPECT_EQ(label.text, "0");
    EXPECT_EQ(sky::AudioListener::volume(), 1.0f);
    EXPECT_TRUE(music.isPlaying());
}

}  // namespace
