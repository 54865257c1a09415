// The sound content: every sound the game plays by name or path, and every sound the catalogue and
// the content files name, is a clip the engine can read; and the committed clips are exactly what
// the sound tool makes, byte for byte, for its seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/testing/HeadlessGame.h"
#include "services/AudioKontener.h"
#include "tools/sound/SoundSynth.h"

namespace {

namespace fs = std::filesystem;

// The sounds and music the game's code plays by path, as its parts name them.
const char* const kPlayedByPath[] = {
    "A_Atak1",      "A_Atak2",
    "A_Charge1",    "A_Charge2",
    "A_Charge3",    "A_Wlucz",
    "Armata",       "BloodP",
    "Bonus_",       "Brr",
    "BurnHurt",     "Burn_Jump",
    "Cash",         "Churek",
    "CoinB",        "CoinColect",
    "Cymb1",        "DOOR",
    "Error",        "Exp",
    "Exp2",         "Exp3",
    "ExploIce",     "ExploSmal",
    "Froze",        "GodzillS",
    "HurtArgh",     "IceFroz",
    "Jump_1",       "Jump_2",
    "Jump_3",       "K1",
    "M_arh1",       "Magnez",
    "MagnezOut",    "Metal",
    "Missle",       "MonstArgh",
    "MonstArgh2",   "MonstDeth",
    "Nakrec",       "Piorun",
    "Rekord",       "Rocket",
    "Struna",       "U4",
    "WElektro",     "WElektro2",
    "WhipFast",     "Whoosh",
    "Wood1",        "Wray",
    "Zarowka",      "chlipOut",
    "derbis2",      "explo1",
    "explo2",       "heartbeat",
    "hit",          "pop",
    "powerOff",     "struna2",
    "walk___",      "whip1",
    "Audio/ZombSm", "Zamek/Walk_Tower2",
    "Zamek/door",   "Cry/Supr",
    "M/GodRestYe",  "M/FleeingEnemy",
    "M/m3",         "M/Return_of_the_King-60_sec",
};

// A clip has to load and also have a length above zero, so a file that opens but holds no sound
// fails as well. The null check comes first, so a failed load is never dereferenced.
bool readable(const std::string& path) {
    auto clip = sky::AudioClip::load(path);
    return clip && clip->length() > 0;
}

// EXPECT rather than ASSERT, so one run lists every unreadable path instead of stopping at the
// first.
TEST(AudioClipsTest, EverySoundPlayedByPathIsAClip) {
    sky::test::HeadlessGame game;
    for (const char* path : kPlayedByPath) EXPECT_TRUE(readable(path)) << path;
}

TEST(AudioClipsTest, TheCataloguesNamesAndClipsAreAllThere) {
    sky::test::HeadlessGame game;
    ASSERT_TRUE(AudioKontener::instance);
    const AudioKontener& k = *AudioKontener::instance;

    // Pointers let the loop walk the catalogue's own strings without copying them. The quotes in
    // the message make an empty name visible.
    for (const std::string* name : {&k.PotworGinie, &k.StrzałaWbita, &k.RzutWhip, &k.WbicieWCialao, &k.Coin,
                                    &k.CoinBlum, &k.CoinColect, &k.ExploKaroca, &k.Metal_Pac})
        EXPECT_TRUE(readable(*name)) << '"' << *name << '"';
    // The vector is held by reference, so a row is valid only while the game that owns the
    // catalogue is alive.
    struct List {
        const char* field;
        const std::vector<std::string>& names;
        size_t atLeast;  // callers draw among this many first entries, or redraw on a repeat
        // Put before the name when it is checked: an entry "X" of RykSmoka is loaded as "Audio/X",
        // an entry "X" of Deth as plain "X".
        const char* prefix;
    };
    const List lists[] = {
        {"LudekLapie", k.LudekLapie, 1, "Audio/"},
        {"RykSmoka", k.RykSmoka, 1, "Audio/"},
        {"PrincesArack", k.PrincesArack, 2, ""},
        {"Destruct", k.Destruct, 2, ""},
        {"TarczownikAtak", k.TarczownikAtak, 1, ""},
        {"AAA", k.AAA, 1, ""},
        {"Hua", k.Hua, 1, ""},
        {"Chrup", k.Chrup, 1, ""},
        {"ChargeA", k.ChargeA, 1, ""},
        {"KsPlacz", k.KsPlacz, 3, ""},
        {"Criters", k.Criters, 3, ""},
        {"Deth", k.Deth, 4, ""},
    };
    // The minimum guards the callers' draws, while the inner loop covers entries beyond it too: a
    // Deth list of six passes the size check and has six names loaded.
    for (const List& l : lists) {
        EXPECT_GE(l.names.size(), l.atLeast) << l.field;
        for (const std::string& name : l.names)
            EXPECT_TRUE(readable(l.prefix + name)) << l.field << ": " << name;
    }
    // Stops the test here when the list is empty, because the next line indexes its first entry.
    ASSERT_FALSE(k.RykSmoka.empty());
    EXPECT_TRUE(readable(k.RykSmoka[0])) << "RykSmoka's first roar is also played by its path as given";

    // These fields hold clips that are already loaded, not names, so the check below is for a null
    // pointer and the message gives the index.
    struct Clips {
        const char* field;
        const std::vector<sky::AudioClipPtr>& clips;
        size_t atLeast;
    };
    const Clips clipLists[] = {{"Coins", k.Coins, 1},
                               {"IceChrup", k.IceChrup, 4},
                               {"SnowHit", k.SnowHit, 3},
                               {"Udezenia", k.Udezenia, 4}};
    for (const Clips& c : clipLists) {
        EXPECT_GE(c.clips.size(), c.atLeast) << c.field;
        for (size_t i = 0; i < c.clips.size(); ++i) EXPECT_TRUE(c.clips[i]) << c.field << "[" << i << "]";
    }
    // The table above accepts four or more; here the count must be exactly four, and it is
    // asserted before index 3 is read.
    ASSERT_EQ(k.Udezenia.size(), 4u);
    EXPECT_EQ(k.Udezenia[3]->path(), "Audio/U4");
    EXPECT_TRUE(k.SnowImpact);
    EXPECT_TRUE(k.Killed);
    // Looked at last, so that it also covers what the loads above may have logged.
    EXPECT_FALSE(game.logContains("no sound"));
}

// Sound fields of the content files that name clips by path: clip fields, clip lists and name lists.
void collectSoundNames(const nlohmann::json& j, std::vector<std::string>& out) {
    // Arrays add nothing themselves; their elements are searched in order, so objects nested at
    // any depth are reached.
    if (j.is_array()) {
        for (const auto& e : j) collectSoundNames(e, out);
        return;
    }
    // Ends the recursion at plain values. A bare string is not collected here: a name counts only
    // through a known field of an object with a known type.
    if (!j.is_object()) return;
    // The type must be a string before it is read as one, since the conversion would throw on a
    // number or null. An object without a usable type is still searched below.
    if (auto type = j.find("type"); type != j.end() && type->is_string()) {
        // Takes a field that is one name or a list of names. A missing field is fine and elements
        // that are not strings are skipped: ["A", null, "B"] yields A and B.
        auto add = [&](const char* field) {
            auto f = j.find(field);
            if (f == j.end()) return;
            if (f->is_string()) out.push_back(f->get<std::string>());
            if (f->is_array())
                for (const auto& e : *f)
                    if (e.is_string()) out.push_back(e.get<std::string>());
        };
        const std::string t = type->get<std::string>();
        if (t == "AudioSource") add("clip");
        if (t == "SoundAnim") add("Klipy");
        if (t == "CollisionSound") add("Dzwieki");
    }
    // Runs for typed objects too, because they can contain others. A name list visited again here
    // adds nothing, as its strings end the recursion, so names are not collected twice.
    for (const auto& [key, value] : j.items()) collectSoundNames(value, out);
}

TEST(AudioClipsTest, EverySoundTheContentNamesIsAClip) {
    sky::test::HeadlessGame game;
    size_t checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SKY_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // The last argument turns exceptions off, so a malformed file gives a discarded value
        // instead of ending the test.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) continue;  // the content loader's own test reports broken files
        std::vector<std::string> names;
        collectSoundNames(j, names);
        for (const std::string& name : names) {
            EXPECT_TRUE(readable(name)) << entry.path().filename().string() << ": " << name;
            ++checked;
        }
    }
    // Without this the test would pass while checking nothing, for example if the type or field
    // names in the content changed.
    EXPECT_GT(checked, 0u);  // the music source's clip at least
}

TEST(AudioClipsTest, TheToolMakesTheSameBytesForTheSameSeed) {
    const soundsynth::Recipe* noisy = soundsynth::findRecipe("Exp");
    const soundsynth::Recipe* tonal = soundsynth::findRecipe("Cash");
    const soundsynth::Recipe* music = soundsynth::findRecipe("M/FleeingEnemy");
    ASSERT_TRUE(noisy && tonal && music);
    // Two separate calls are compared, so state carried over from one synthesis to the next would
    // show up as a difference.
    for (const soundsynth::Recipe* r : {noisy, tonal, music})
        EXPECT_EQ(soundsynth::synthesize(*r, 1), soundsynth::synthesize(*r, 1)) << r->path;
    // The seed has to matter as well: a tool that ignored it would pass the loop above.
    EXPECT_NE(soundsynth::synthesize(*noisy, 1), soundsynth::synthesize(*noisy, 2));

    // The clips in content/ are the tool's output for its default seed: regenerating changes nothing.
    for (const soundsynth::Recipe& r : soundsynth::manifest()) {
        // A recipe path may contain a folder: "M/FleeingEnemy" becomes sounds/M/FleeingEnemy.wav.
        // Binary mode keeps the bytes free of newline translation, which would break the
        // comparison.
        std::ifstream in(fs::path(SKY_CONTENT_DIR) / "sounds" / (std::string(r.path) + ".wav"),
                         std::ios::binary);
        ASSERT_TRUE(in) << r.path << " is missing: run make_sounds";
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::vector<uint8_t> committed((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
        // Compared with == inside EXPECT_TRUE, so a mismatch reports the path and not the contents
        // of two byte vectors.
        EXPECT_TRUE(committed == soundsynth::synthesize(r, 1)) << r.path << " differs from the tool's output";
    }
}

TEST(AudioClipsTest, EverySoundFileLivesInTheSoundsFolder) {
    // The empty last part adds a trailing separator, so a sibling folder such as "sounds_old" does
    // not pass as being inside.
    const std::string sounds = (fs::path(SKY_CONTENT_DIR) / "sounds" / "").string();
    size_t found = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SKY_CONTENT_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".wav" && ext != ".ogg" && ext != ".WAV" && ext != ".OGG") continue;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(entry.path().string().rfind(sounds, 0), 0u)
            << entry.path() << " is not below content/sounds/, where the game looks sounds up";
        ++found;
    }
    // The byte comparison above needs a file for each recipe; equal counts add the other
    // direction, so a stray sound file with no recipe fails here.
    EXPECT_EQ(found, soundsynth::manifest().size());
}

TEST(AudioClipsTest, ToolClipsAreShortMonoAndAtTheirLength) {
    for (const soundsynth::Recipe& r : soundsynth::manifest()) {
        std::vector<uint8_t> wav = soundsynth::synthesize(r, 1);
        // 44 bytes is the size of a plain PCM WAV header. Asserting more than that demands sample
        // data and keeps the unsigned subtraction below from wrapping.
        ASSERT_GT(wav.size(), 44u) << r.path;
        // Music takes its length from f1 and not from the seconds field: with f1 at 120 it is 8 *
        // 60 / 120 = 4 seconds.
        const double seconds = r.kind == soundsynth::Kind::Music ? 8 * 60.0 / r.f1 : r.seconds;
        const int bytesPerSample = soundsynth::bitsFor(r.kind) / 8;
        // The divisor has no channel count, so a stereo clip would come out at twice its length
        // and fail.
        EXPECT_NEAR(static_cast<double>(wav.size() - 44) / (bytesPerSample * soundsynth::kRate), seconds,
                    0.001)
            << r.path;
        // For music the 6 second limit means f1 may not go below 80, since 480 / 80 = 6.
        EXPECT_LE(seconds, r.kind == soundsynth::Kind::Music ? 6.0 : 2.0) << r.path;
    }
}

}  // namespace
