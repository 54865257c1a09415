// The run model: life and its loss gate, the death call, run coins with the doubler, the loadout
// refresh after every save and load, the start-up load, the run start, and the shop counters.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dragon/Kulka.h"
#include "engine/testing/HeadlessGame.h"
#include "run/Master.h"
#include "screens/IntManager.h"
#include "screens/ItemStore.h"
#include "screens/Store.h"
#include "screens/Strona.h"
#include "services/DataCR.h"
#include "services/PlayerManager.h"
#include "support/TempContent.h"

namespace {

// The save data and the run model with its labels and life bar, as the main scene wires them.
constexpr const char* kScene = R"({"objects": [
  {"name": "DataCR", "components": [{"type": "DataCR"}]},
  {"name": "PlayerManager", "components": [{"type": "PlayerManager", "DataCrSkr": "DataCR",
      "LifeSprite": "PlayerManager/Bar", "CoinLabelInGame": "PlayerManager/Coins",
      "LewelExpLabel": "PlayerManager/Level"}],
   "children": [
     {"name": "Bar", "position": [0, 7, 3], "components": [{"type": "UISprite"}]},
     {"name": "Coins", "components": [{"type": "UILabel"}]},
     {"name": "Level", "components": [{"type": "UILabel"}]}]}
]})";

class PlayerManagerTest : public testing::Test {
protected:
    PlayerManagerTest() {
        content.write("scenes/Main.json", kScene);
        boot();
    }

    void boot(std::filesystem::path dataDir = {}) {
        game.reset();
        sky::test::GameOptions options;
        options.contentDir = content.dir();
        options.dataDir = dataDir;
        game = std::make_unique<sky::test::HeadlessGame>(options);
        game->step();  // the run model starts: load, and the first save on a first start
    }

    PlayerManager& pm() { return *PlayerManager::instance; }
    DataCR& data() { return *DataCR::instance; }
    sky::Engine& engine() { return game->engine(); }

    // The run controller with its screens on page `page`.
    Master& addMaster(int page = IntManager::kRunPage) {
        auto* master = engine().createObject("Master")->addComponent<Master>();
        auto* screens = engine().createObject("IntManager")->addComponent<IntManager>();
        screens->PodstronT = page;
        master->intManagerSkr = screens;
        return *master;
    }

    // A dragon of a kind, registered once it has started.
    Kulka& addDragon(int kind = 0) {
        auto* dragon = engine().createObject("Dragon")->addComponent<Kulka>();
        dragon->RodzajSmoka = kind;
        game->step();
        return *dragon;
    }

    testsupport::TempContent content;
    std::unique_ptr<sky::test::HeadlessGame> game;
};

TEST_F(PlayerManagerTest, StartingLifeFollowsTheArmourLevel) {
    const int expected[] = {3, 4, 5, 6, 7, 8, 10, 10, 10};
    for (int level = 0; level < 9; ++level) {
        SCOPED_TRACE(level);
        data().UgradeItems[0] = level;
        pm().OdsierzRzeczy();
        EXPECT_EQ(pm().iloscLife, expected[level]);
        EXPECT_FLOAT_EQ(pm().StartLife, static_cast<float>(expected[level]));

        Master::StartGry.raise(true);
        EXPECT_FLOAT_EQ(pm().getLife(), static_cast<float>(expected[level]));
    }
}

TEST_F(PlayerManagerTest, ASavedArmourLevelBelowZeroCountsAsZero) {
    data().UgradeItems[0] = -40;
    pm().OdsierzRzeczy();
    EXPECT_EQ(pm().iloscLife, 3);
    EXPECT_TRUE(game->logContains("below 0"));
}

TEST_F(PlayerManagerTest, LossesNeedADragonThatIsNotOfKindTwo) {
    pm().setLife(6);  // a gain applies with or without a dragon
    EXPECT_FLOAT_EQ(pm().getLife(), 6);
    pm().setLife(2);
    EXPECT_FLOAT_EQ(pm().getLife(), 6) << "no dragon: the loss is ignored";

    Kulka& dragon = addDragon(2);
    pm().setLife(2);
    EXPECT_FLOAT_EQ(pm().getLife(), 6) << "kind 2 takes no damage";

    dragon.RodzajSmoka = 1;
    pm().setLife(2);
    EXPECT_FLOAT_EQ(pm().getLife(), 2);
    pm().setLife(12);  // above the starting life and above 10
    EXPECT_FLOAT_EQ(pm().getLife(), 12);

    engine().destroy(&dragon.object());
    game->step();
    pm().setLife(1);
    EXPECT_FLOAT_EQ(pm().getLife(), 12) << "the dragon is gone";
}

TEST_F(PlayerManagerTest, LifeStopsAtZeroAndEveryWriteThereReportsTheDeath) {
    Master& master = addMaster(IntManager::kRunPage);
    addDragon();
    pm().setLife(3);
    pm().setLife(-5);
    EXPECT_FLOAT_EQ(pm().getLife(), 0);
    EXPECT_TRUE(master.KoniezZyciaB);

    // The run controller takes the first call of a life only; a later write at 0 calls again.
    master.KoniezZyciaB = false;
    pm().setLife(0);
    EXPECT_FLOAT_EQ(pm().getLife(), 0);
    EXPECT_TRUE(master.KoniezZyciaB);
    master.KoniezZyciaB = false;
    pm().setLife(-1);
    EXPECT_TRUE(master.KoniezZyciaB);
}

TEST_F(PlayerManagerTest, TheLifeBarShowsLifeOutOfTenAndSlidesSixteenPerLife) {
    sky::UISprite& bar = *pm().LifeSprite;
    struct Case {
        float life, fill, x;
    };
    for (const Case& c : {Case{12, 1, -32}, Case{10, 1, 0}, Case{4, 0.4f, 96}}) {
        SCOPED_TRACE(c.life);
        pm().ResetLife(c.life);
        EXPECT_FLOAT_EQ(bar.getFillAmount(), c.fill);
        const sky::Vec3 p = bar.transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, 7) << "y is kept";
        EXPECT_FLOAT_EQ(p.z, 0);
    }
}

// A life above the starting value (a pick-up, or a run left from the menu) must not carry into the
// next run, whether the new run's dragon has registered yet or not.
TEST_F(PlayerManagerTest, EachRunStartsAtTheStartingLifeWhateverWasLeft) {
    data().UgradeItems[0] = 2;  // starting life 5
    pm().setLife(12);
    pm().setCoinCollected(80);
    Master::StartGry.raise(false);
    EXPECT_FLOAT_EQ(pm().getLife(), 12) << "a run end changes nothing";
    EXPECT_EQ(pm().getCoinCollected(), 80);

    Master::StartGry.raise(true);
    EXPECT_FLOAT_EQ(pm().getLife(), 5) << "no dragon yet";
    EXPECT_EQ(pm().getCoinCollected(), 0);
    EXPECT_EQ(pm().CoinLabelInGame->text, "0");

    addDragon();
    pm().setLife(12);
    Master::StartGry.raise(true);
    EXPECT_FLOAT_EQ(pm().getLife(), 5) << "the dragon of the last run still there";
}

TEST_F(PlayerManagerTest, TheDoublerCountsEveryCoinAddedTwice) {
    struct Case {
        bool doubler;
        int from, write, stored;
    };
    const Case cases[] = {{true, 10, 15, 20}, {true, 10, 0, 0}, {true, 0, 7, 14}, {false, 10, 15, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.doubler << " " << c.from << " -> " << c.write);
        data().CoinDubler = false;
        pm().setCoinCollected(c.from);
        data().CoinDubler = c.doubler;
        pm().setCoinCollected(c.write);
        EXPECT_EQ(pm().getCoinCollected(), c.stored);
        EXPECT_EQ(pm().CoinLabelInGame->text, std::to_string(c.stored));
    }
}

TEST_F(PlayerManagerTest, EverySaveAndLoadRefreshesTheLoadout) {
    int raised = 0;
    const sky::EventKey key{&raised, {}};
    PlayerManager::CosKupione.add(key, [&] { ++raised; });

    data().UgradeItems[1] = 3;
    data().UgradeItems[0] = 5;
    data().SingleUseItems[0] = true;
    data().SaveZmienne();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(pm().KtoryMiecz, 3);
    EXPECT_EQ(pm().iloscLife, 8);
    EXPECT_TRUE(pm().getOdrodzenie());

    // The refresh never takes a revive away; only using it does.
    data().SingleUseItems[0] = false;
    data().UgradeItems[1] = 1;
    data().LoadZmienne();  // the file still owns the revive and sword 3
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(pm().KtoryMiecz, 3);
    EXPECT_TRUE(pm().getOdrodzenie());

    PlayerManager::CosKupione.remove(key);
}

// The refresh's effects in their order: the achievement check sees the loadout as it was, the armour
// is dressed once the loadout is re-read, and CosKupione comes last.
TEST_F(PlayerManagerTest, TheRefreshChecksAchievementsFirstAndRaisesItsEventLast) {
    static std::vector<std::string> seen;
    seen.clear();
    const auto achievements = PlayerManager::checkAchievements;
    const auto armour = PlayerManager::dressArmour;
    PlayerManager::checkAchievements = [] {
        seen.push_back("achievements at sword " + std::to_string(PlayerManager::instance->KtoryMiecz));
    };
    PlayerManager::dressArmour = [](int level) {
        seen.push_back("armour " + std::to_string(level) + " at " +
                       std::to_string(PlayerManager::instance->iloscLife) + " lives");
    };
    const sky::EventKey key{&seen, {}};
    PlayerManager::CosKupione.add(key, [] { seen.push_back("CosKupione"); });

    data().UgradeItems[0] = 2;
    data().UgradeItems[1] = 4;
    data().SaveZmienne();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"achievements at sword 0", "armour 2 at 5 lives", "CosKupione"}));

    PlayerManager::CosKupione.remove(key);
    PlayerManager::checkAchievements = achievements;
    PlayerManager::dressArmour = armour;
}

TEST_F(PlayerManagerTest, UsingTheReviveSavesEvenWhenItWasNotOwned) {
    const int before = data().Kroki;
    pm().setOdrodzenie(false);
    EXPECT_EQ(data().Kroki, before + 1);
    EXPECT_FALSE(pm().getOdrodzenie());

    data().SingleUseItems[0] = true;
    data().SaveZmienne();
    ASSERT_TRUE(pm().getOdrodzenie());
    pm().setOdrodzenie(false);
    EXPECT_FALSE(data().SingleUseItems[0]);
    EXPECT_FALSE(pm().getOdrodzenie());
}

TEST_F(PlayerManagerTest, FirstStartSavesOnceAndLaterStartsOnlyLoad) {
    EXPECT_EQ(data().Kroki, 1);
    ASSERT_TRUE(std::filesystem::exists(DataCR::saveFile()));
    EXPECT_EQ(pm().LewelExpLabel->text, "1");

    data().LevelExp = 4;
    data().SaveZmienne();  // Kroki 2 in the file
    const std::filesystem::path kept =
        game->dataDir().parent_path() / (game->dataDir().filename().string() + "-kept");
    std::filesystem::copy(game->dataDir(), kept);
    boot(kept);
    EXPECT_EQ(data().Kroki, 2) << "a start with a save file does not save";
    EXPECT_EQ(data().LevelExp, 4);
    EXPECT_EQ(pm().LewelExpLabel->text, "4");
    EXPECT_EQ(pm().iloscLife, 3);
    game.reset();
    std::filesystem::remove_all(kept);
}

TEST_F(PlayerManagerTest, LevelLengths) {
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {1, 250}, {2, 300}, {3, 300}, {4, 300}, {40, 300}};
    for (auto [level, metres] : cases) EXPECT_EQ(PlayerManager::JakiDystansSetup(level), metres) << level;
}

TEST_F(PlayerManagerTest, ShopCountersCountAffordableItemsPerPage) {
    auto* shop = engine().createObject("Store")->addComponent<Store>();
    auto page = [&](const char* name) {
        return engine().createObject(name, &shop->object())->addComponent<Strona>();
    };
    auto item = [&](Strona* p, int price, bool buyable) {
        auto* card = engine().createObject("Card", &p->object())->addComponent<ItemStore>();
        card->CenaDoWyswietlenia = price;
        card->DoKupieniaT = buyable;
        p->ItemsSkr.push_back(card);
    };
    auto counter = [&] {
        return engine().createObject("Counter", &shop->object())->addComponent<sky::UILabel>();
    };

    Strona* weapons = page("Weapons");
    item(weapons, 100, true);
    item(weapons, 500, true);   // too dear
    item(weapons, 100, false);  // already bought
    item(weapons, 300, true);   // exactly affordable
    Strona* items = page("Items");
    item(items, 900, true);
    Strona* extras = page("Extras");  // no counter label of its own
    item(extras, 1, true);
    shop->StonySkr = {weapons, items, extras};
    sky::UILabel* weaponsCount = counter();
    sky::UILabel* itemsCount = counter();
    shop->DostepneWKat = {weaponsCount, itemsCount};
    data().setTotalCoin(300);

    pm().OdswiezDostepneProdukty();
    EXPECT_EQ(weaponsCount->text, "2");
    EXPECT_TRUE(weaponsCount->object().activeSelf());
    EXPECT_EQ(itemsCount->text, "0");
    EXPECT_FALSE(itemsCount->object().activeSelf()) << "a count of 0 is hidden";

    data().setTotalCoin(1000);
    pm().OdswiezDostepneProdukty();
    EXPECT_EQ(itemsCount->text, "1");
    EXPECT_TRUE(itemsCount->object().activeSelf());
}

TEST_F(PlayerManagerTest, ShopCountersWithoutAShopDoNothing) {
    ASSERT_FALSE(Store::instance);
    pm().OdswiezDostepneProdukty();
    SUCCEED();
}

}  // namespace
