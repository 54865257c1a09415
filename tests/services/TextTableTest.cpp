// The text table and its fonts: the seven sets as content, the rebuild for a language, the labels
// that show a row and refresh on FontCheck, the title logo and the cloud dialog's labels.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/render/Shapes.h"
#include "engine/testing/HeadlessGame.h"
#include "services/DataCR.h"
#include "services/FontSetup.h"
#include "services/LogoChin.h"
#include "services/ObiektyManager.h"
#include "services/OpisCloud.h"
#include "support/TempContent.h"

namespace {

// Rows of the 200 that hold text in the sets; set 3 alone leaves out 97. The tests compare the
// whole set of indices, so a row newly filled or emptied in the content must be changed here too,
// and a gap such as 2 to 4 has to stay empty.
const std::set<int> kFilledRows = {
    0,   1,   5,   6,   7,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  22,
    23,  24,  25,  26,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  39,  40,  45,  46,  50,
    51,  52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,
    70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,  81,  82,  95,  96,  97,  100, 102, 103,
    104, 106, 107, 108, 129, 130, 131, 132, 133, 135, 136, 137, 138, 139, 140, 141, 148, 149, 150,
    151, 152, 153, 154, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165};

// Gives the indices of the rows that are not empty: "a", "", "b" gives {0, 2}. Comparing indices
// shows a missing row and an unexpected one alike.
std::set<int> filledRows(const std::vector<std::string>& rows) {
    std::set<int> out;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (!rows[i].empty()) out.insert(i);
    return out;
}

// The game's own content: the main scene's registry and the seven text sets.
class TextTableTest : public testing::Test {
protected:
    // The game member is built before this body runs, so the scene is loaded, and one frame passes
    // before a test reads the registry.
    TextTableTest() { game.step(); }
    ObiektyManager& registry() { return *ObiektyManager::instance; }
    // Refers into the live table, so read it before the next SetupLanguage or take a copy. at()
    // throws on an index outside the table instead of reading past it.
    const std::string& row(int i) { return registry().Teksty.at(i); }

    sky::test::HeadlessGame game;
};

TEST_F(TextTableTest, TheShownSetIsSimplifiedChineseAsWritten) {
    ASSERT_EQ(registry().Teksty.size(), 200u);
    EXPECT_EQ(filledRows(registry().Teksty), kFilledRows);
    const std::pair<int, const char*> rows[] = {
        {0, "收集到的金币"},
        {1, "Quorvane"},
        {5, "等级"},
        {9, "总金币"},
        {16, "重置您的数据会删除所有保存的进度，并且金币无法恢复"},
        {32, "小袋\n金币"},
        {35, "给您 6000 枚金币"},
        {39, "！"},
        {54, "终极敌人"},
        {55, "战斗"},
        {103, "复活"},
        {106, "甜蜜的复仇 "},  // the trailing blank belongs to the text
        {129, "1.99美元"},
        {149, "我们在服务器找到与本地数据不同的存档"},
        {157, "载入本地"},
        {158, "载入云端"},
        {165, "在游戏中增强虫结者的能力"},
    };
    for (auto [i, text] : rows) EXPECT_EQ(row(i), text) << "row " << i;

    // This has to be a copy, because the rebuild writes the same table it is compared with. Equal
    // tables show that the start-up set is set 6 and that a second rebuild adds or loses nothing.
    const std::vector<std::string> first = registry().Teksty;
    registry().SetupLanguage(6);
    EXPECT_EQ(registry().Teksty, first);
}

TEST_F(TextTableTest, EverySetFillsTheSameRowsWithItsOwnTitlePunctuationAndPrices) {
    struct Case {
        int lang;
        const char* title;
        const char* bang;
        const char* price;
        const char* boss1;
        const char* boss2;
    };
    // A null boss1 means that rows 54 and 55 are not compared for that set; they must still be
    // filled, as the row check covers them.
    const Case cases[] = {
        {0, "Quorvane", "!", "$1.99", "BOSS", "FIGHT"},
        {1, "QUORVANE", "!", "$1.99", nullptr, nullptr},
        {2, "QUORVANE", "!", "$1.99", nullptr, nullptr},
        {3, "QUORVANE", "!", "1,99 $", nullptr, nullptr},
        {4, "QUORVANE", "!", "1,99 $", "COMBAT", "DE BOSS"},
        {5, "Quorvane", "!", "$1.99", nullptr, nullptr},
        {6, "Quorvane", "！", "1.99美元", "终极敌人", "战斗"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        registry().SetupLanguage(c.lang);
        // Start from a fresh copy for each set, so that the row taken out for set 3 is expected
        // again for the sets after it.
        std::set<int> expected = kFilledRows;
        if (c.lang == 3) expected.erase(97);  // the whole phrase sits in row 106
        EXPECT_EQ(filledRows(registry().Teksty), expected);
        EXPECT_EQ(row(1), c.title);
        EXPECT_EQ(row(39), c.bang);
        EXPECT_EQ(row(129), c.price);
        if (c.boss1) {
            EXPECT_EQ(row(54), c.boss1);
            EXPECT_EQ(row(55), c.boss2);
        }
    }
    registry().SetupLanguage(0);
    EXPECT_EQ(row(5), "等级") << "set 0 keeps twenty rows in Chinese";
    // The phrase is split over rows 106 and 97. In set 0 the blank between the halves is part of
    // the texts, so they are joined as they are; set 4 has no blank there, so the check adds one.
    EXPECT_EQ(row(106) + row(97), "SWEET REVENGE");
    registry().SetupLanguage(3);
    EXPECT_EQ(row(106), "DULCE VENGANZA");
    registry().SetupLanguage(4);
    EXPECT_EQ(row(106) + " " + row(97), "DOUCE VENGEANCE");
    EXPECT_EQ(row(107) + " " + row(108), "SAUT PARFAIT");
    registry().SetupLanguage(2);
    // U+00AD as its two UTF-8 bytes. It marks where a word may break and is normally invisible, so
    // losing it from the content would be hard to notice by eye.
    const std::string softHyphen = "\xC2\xAD";
    for (int i : {63, 66, 69, 74, 103}) EXPECT_NE(row(i).find(softHyphen), std::string::npos) << "row " << i;
}

TEST_F(TextTableTest, ARebuildGivesOnlyItsLanguagesMaterialATexture) {
    // The start-up rebuilds may have counted already, so the check below uses the difference from
    // this value.
    const int unloadsBefore = game.engine().unloadUnusedCalls();
    int raised = 0;
    // The address of the local counter identifies the handler. The handler must be removed before
    // the test ends, because the event belongs to the class and the lambda refers to this local.
    const sky::EventKey key{&raised, {}};
    ObiektyManager::FontCheck.add(key, [&] { ++raised; });

    registry().SetupLanguage(6);
    ASSERT_EQ(registry().F_Material.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        const sky::TexturePtr& t = registry().F_Material[i]->mainTexture;
        if (i == 6) {
            ASSERT_TRUE(t);
            EXPECT_EQ(t, sky::Texture::load("Fonty/Ch_S_0"));
        } else {
            EXPECT_FALSE(t) << "material " << i;
        }
    }
    EXPECT_EQ(game.engine().unloadUnusedCalls(), unloadsBefore + 7) << "once per font";
    EXPECT_TRUE(game.logContains("Lang>>>>>>>>>>>>>>>>>>>6"));
    EXPECT_EQ(raised, 1);

    // Past the fonts: no material keeps a texture, the table is empty, and labels still hear of it.
    registry().SetupLanguage(7);
    // 7 is one past the last of the seven materials, 0 to 6, so no set and no font belongs to it.
    EXPECT_TRUE(filledRows(registry().Teksty).empty());
    for (const auto& m : registry().F_Material) EXPECT_FALSE(m->mainTexture);
    EXPECT_EQ(raised, 2);
    ObiektyManager::FontCheck.remove(key);
}

TEST_F(TextTableTest, ALabelShowsItsRowAndRefreshesOnEveryRebuild) {
    sky::Engine& engine = game.engine();
    // Makes a label with its binding. The starting text tells a label that was never touched from
    // one filled with an empty row: the dynamic label keeps it, while ids 200 and -1 replace it
    // with "".
    auto label = [&](int id, bool dynamic) {
        sky::SceneObject* o = engine.createObject("Label");
        o->setActive(false);  // as content does: the fields are set before the label is enabled
        o->addComponent<sky::UILabel>()->setText("set by code");
        auto* binding = o->addComponent<FontSetup>();
        binding->id = id;
        binding->DynamicText = dynamic;
        o->setActive(true);
        return binding;
    };
    FontSetup* level = label(5, false);
    FontSetup* dynamic = label(5, true);
    FontSetup* outside = label(200, false);
    FontSetup* negative = label(-1, false);
    game.step();
    EXPECT_EQ(level->Label->text, "等级");
    EXPECT_TRUE(game.logContains("等级>>>>>>>>>>>>>>>5"));
    EXPECT_EQ(dynamic->Label->text, "set by code");
    EXPECT_EQ(outside->Label->text, "") << "a row outside 0..199 shows empty";
    EXPECT_EQ(negative->Label->text, "");

    registry().SetupLanguage(0);
    EXPECT_EQ(level->Label->text, "等级");
    // Changing the id shows nothing by itself; the label reads row 56 at the next rebuild, here
    // from set 1.
    level->id = 56;
    registry().SetupLanguage(1);
    EXPECT_EQ(level->Label->text, "MIECZ");
    EXPECT_EQ(dynamic->Label->text, "set by code");

    // A disabled label is left alone and catches up when it is enabled again.
    level->setEnabled(false);
    registry().SetupLanguage(6);
    EXPECT_EQ(level->Label->text, "MIECZ");
    // No rebuild happens between here and the check, so enabling alone must read row 56 again, now
    // from set 6.
    level->setEnabled(true);
    EXPECT_EQ(level->Label->text, "宝剑");
}

TEST_F(TextTableTest, TheLogoFollowsTheStoredLanguage) {
    sky::Engine& engine = game.engine();
    sky::SceneObject* title = engine.createObject("Title");
    title->transform().setPosition({0, 120, 0});
    auto* own = title->addComponent<sky::ShapeRenderer>();
    DataCR& data = *DataCR::instance;

    // The stored language is set before the component is added, because LogoChin picks its logo as
    // it is added, with no frame or rebuild in between.
    data.JakiJezyk = 5;
    auto* logo = title->addComponent<LogoChin>();
    ASSERT_TRUE(logo->ZespaLogo);
    EXPECT_EQ(logo->ZespaLogo->name(), "LogoT_P");
    EXPECT_EQ(logo->ZespaLogo->parent(), title);
    // The logo has the height of its title, 120, so it stands at its parent's place and not at the
    // scene's origin.
    EXPECT_FLOAT_EQ(logo->ZespaLogo->transform().position().y, 120);
    // The title's own shape is hidden while a logo stands in for it, and comes back below once the
    // language has none.
    EXPECT_FALSE(own->enabled());

    data.JakiJezyk = 6;
    registry().SetupLanguage(6);
    ASSERT_TRUE(logo->ZespaLogo);
    EXPECT_EQ(logo->ZespaLogo->name(), "LogoS_P");
    // ZespaLogo already points to the new logo, but the old one is only sure to have left the
    // children after a frame.
    game.step();
    EXPECT_EQ(title->children().size(), 1u) << "the old logo is gone";

    data.JakiJezyk = 2;
    // The rebuild is for 6 while the stored language is 2, and no logo appears: LogoChin goes by
    // JakiJezyk and takes the rebuild only as the signal to look again.
    registry().SetupLanguage(6);
    EXPECT_FALSE(logo->ZespaLogo);
    EXPECT_TRUE(own->enabled());
    game.step();
    EXPECT_TRUE(title->children().empty());
}

TEST_F(TextTableTest, TheCloudDialogShowsTheComposedTexts) {
    DataCR& data = *DataCR::instance;
    data.Mesage = "message";
    data.CloudMesage = "cloud";
    data.LocalMesage = "local";
    sky::Engine& engine = game.engine();
    sky::SceneObject* dialog = engine.createObject("Dialog");
    // The dialog stays inactive until its three label fields are set, as activating it is what
    // copies the texts from DataCR. The messages must be in place by then too.
    dialog->setActive(false);
    auto* texts = dialog->addComponent<OpisCloud>();
    texts->OpisLabelL = engine.createObject("M", dialog)->addComponent<sky::UILabel>();
    texts->OpisCloudL = engine.createObject("C", dialog)->addComponent<sky::UILabel>();
    texts->OpisLocalL = engine.createObject("L", dialog)->addComponent<sky::UILabel>();
    dialog->setActive(true);
    EXPECT_EQ(texts->OpisLabelL->text, "message");
    EXPECT_EQ(texts->OpisCloudL->text, "cloud");
    EXPECT_EQ(texts->OpisLocalL->text, "local");
}

// A label enabled before the registry exists fills itself at the registry's first rebuild, and a
// label made in the first moments refreshes at the rebuild 0.2 seconds in.
TEST(TextTableStartUp, LabelsFillAtTheRebuildsOfTheRegistry) {
    testsupport::TempContent content;
    content.write("scenes/Main.json", R"({"objects": [
      {"name": "Early", "components": [{"type": "UILabel"}, {"type": "FontSetup", "id": 7}]},
      {"name": "Registry", "components": [{"type": "ObiektyManager"}]}]})");
    content.write("text/zh-Hans.json", R"({"rows": {"7": "seven", "8": "eight"}})");
    sky::test::GameOptions options;
    options.contentDir = content.dir();
    sky::test::HeadlessGame game(options);
    // No frame has been stepped yet: the first rebuild happens while the game is being
    // constructed.
    EXPECT_EQ(game.find("Early")->getComponent<sky::UILabel>()->text, "seven");

    sky::SceneObject* late = game.engine().createObject("Late");
    auto* label = late->addComponent<sky::UILabel>();
    game.step();
    // The file changes after the first rebuild, so "SEVEN" can only come from a rebuild that reads
    // the file again.
    content.write("text/zh-Hans.json", R"({"rows": {"7": "SEVEN"}})");
    auto* binding = late->addComponent<FontSetup>();  // its label is found on the object
    EXPECT_EQ(label->text, "");
    // The id is set after the binding was enabled, so row 7 appears only at the next rebuild.
    // Advancing 0.25 seconds passes the one at 0.2.
    binding->id = 7;
    game.advance(0.25);
    EXPECT_EQ(label->text, "SEVEN");
}

// A bad row costs only itself: 3 and 5 load although they stand among bad keys and a value that is
// not text. A file that cannot be parsed or read empties the whole table.
TEST(TextTableContent, BrokenSetsLeaveEmptyRowsAndSayWhere) {
    testsupport::TempContent content;
    content.write("scenes/Main.json",
                  R"({"objects": [{"name": "Registry", "components": [{"type": "ObiektyManager"}]}]})");
    // Rows run from 0 to 199, so 200 is the first number too high and -1 the first too low; x is
    // no number, and row 4 has a valid key with a number as its value.
    content.write("text/zh-Hans.json",
                  R"({"rows": {"3": "three", "200": "too far", "x": "no row", "-1": "below",
                                             "4": 12, "5": "five"}})");
    sky::test::GameOptions options;
    options.contentDir = content.dir();
    sky::test::HeadlessGame game(options);
    ObiektyManager& registry = *ObiektyManager::instance;
    EXPECT_EQ(filledRows(registry.Teksty), (std::set<int>{3, 5}));
    EXPECT_TRUE(game.logContains("rows.200"));
    EXPECT_TRUE(game.logContains("rows.x"));
    EXPECT_TRUE(game.logContains("rows.-1"));
    EXPECT_TRUE(game.logContains("rows.4 is not text"));

    int raised = 0;
    const sky::EventKey key{&raised, {}};
    ObiektyManager::FontCheck.add(key, [&] { ++raised; });
    content.write("text/zh-Hans.json", "{ not json");
    registry.SetupLanguage(6);
    // Rows 3 and 5 of the earlier load are gone, so a failed read does not leave old text
    // standing.
    EXPECT_TRUE(filledRows(registry.Teksty).empty());
    EXPECT_TRUE(game.logContains("zh-Hans.json is not"));
    registry.SetupLanguage(1);  // no file for this set here
    EXPECT_TRUE(game.logContains("pl.json cannot be read"));
    // Both failed rebuilds still raise FontCheck, so labels hear of the emptied table.
    EXPECT_EQ(raised, 2);
    ObiektyManager::FontCheck.remove(key);
}

}  // namespace
