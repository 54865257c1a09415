// The level sequencer: worlds and castles of levels, the easy and hard draws, and which scene each
// request asks for (tutorial, easy, hard, boss zone, test mode), with empty lists and missing scenes.
#include <gtest/gtest.h>

#include <set>

#include "engine/testing/HeadlessGame.h"
#include "run/Master.h"

namespace {

class LevelSequencer : public testing::Test {
protected:
    LevelSequencer() { game.step(); }
    Master& m() { return *Master::instance; }

    // The scene names the next `n` requests ask for (nothing is stepped, so nothing loads).
    std::vector<std::string> requests(int n) {
        const size_t before = m().TerenyNazwaSceny.size();
        for (int i = 0; i < n; ++i) {
            m().idLewel = 1;
            m().WczytajTeren();
        }
        return {m().TerenyNazwaSceny.begin() + static_cast<long>(before), m().TerenyNazwaSceny.end()};
    }
    // A fresh run: the counters the run start resets.
    void newRun(int level, bool tutorialDone = true) {
        m().TempLewelExp = level;
        m().NaliczanieTerenow = 0;
        m().NaliczanieTerenowTrud = 0;
        m().BazaId = 0;
        m().BylLewelTutorial = tutorialDone;
        m().BossFight = false;
    }
    static std::string setOf(const std::string& name) { return name.substr(0, name.rfind("_L")); }

    sky::test::HeadlessGame game;
};

TEST_F(LevelSequencer, WorldOfALevel) {
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0},  {1, 0},  {2, 0},  {3, 0},  {4, 1},  {5, 1},
                                         {6, 1},  {7, 2},  {8, 2},  {9, 2},  {10, 3}, {11, 3}, {12, 3},
                                         {13, 0}, {16, 1}, {19, 2}, {22, 3}, {25, 0}, {37, 0}};
    for (auto [level, world] : cases) EXPECT_EQ(m().KtorySwiat(level), world) << "level " << level;
}

TEST_F(LevelSequencer, CastleOfALevel) {
    ASSERT_EQ(m().ZamkiNazwy.size(), 12u);
    EXPECT_EQ(m().KtoryZamek(1), m().ZamkiNazwy[0]);
    EXPECT_EQ(m().KtoryZamek(13), m().KtoryZamek(1));
    EXPECT_EQ(m().KtoryZamek(12), m().ZamkiNazwy[11]);
    EXPECT_EQ(m().KtoryZamek(4), m().World1_Zamek[0]);
    // Levels below 1 never read before the list: they take the first castle.
    EXPECT_EQ(m().KtoryZamek(0), m().ZamkiNazwy[0]);
    EXPECT_EQ(m().KtoryZamek(-7), m().ZamkiNazwy[0]);
    // A shorter list than twelve still stays in range.
    m().World1_Zamek = m().World2_Zamek = m().World3_Zamek = {};
    m().NazwyZamkow();
    EXPECT_EQ(m().KtoryZamek(5), m().ZamkiNazwy[1]);
    m().World0_Zamek = {};
    m().NazwyZamkow();
    EXPECT_EQ(m().KtoryZamek(3), "");
}

TEST_F(LevelSequencer, DrawsUseTheUnlockedSetsAndNeverRepeatRecentNames) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        sky::Random::seed(seed);
        for (int level : {1, 2, 3, 4, 5, 9, 10, 14}) {
            m().TempLewelExp = level;
            m().LosujZestawLatwy();
            m().LosujZestawTrudny();
            const int w = m().KtorySwiat(level);
            const int first = std::array<int, 4>{1, 4, 7, 10}[static_cast<size_t>(w)];
            const int unlock = std::clamp(level - first, 0, 2);
            for (const auto* draw : {&m().WylosowaneLatwe, &m().WylosowaneTrudne}) {
                ASSERT_EQ(draw->size(), draw == &m().WylosowaneLatwe ? 5u : 4u);
                // Any five consecutive names differ.
                EXPECT_EQ(std::set<std::string>(draw->begin(), draw->end()).size(), draw->size())
                    << "seed " << seed << " level " << level;
                for (const std::string& name : *draw) {
                    const char kind = draw == &m().WylosowaneLatwe ? 'L' : 'T';
                    const std::string prefix = "W" + std::to_string(w) + "_" + kind + "_Z";
                    ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
                    EXPECT_LE(name[prefix.size()] - '0', unlock) << name << " on level " << level;
                }
            }
        }
    }
    // Level 1: the easy draw is the five names of set 0 in some order.
    m().TempLewelExp = 1;
    m().LosujZestawLatwy();
    EXPECT_EQ(std::set<std::string>(m().WylosowaneLatwe.begin(), m().WylosowaneLatwe.end()),
              std::set<std::string>(m().World_Latwe[0][0].begin(), m().World_Latwe[0][0].end()));
}

TEST_F(LevelSequencer, DrawsStayWithinRecentNamesOverLongerDraws) {
    // With every set open and a longer draw, no name comes back within four names of itself.
    m().TempLewelExp = 20;
    m().IloscTrudnych = 40;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        sky::Random::seed(seed);
        m().LosujZestawTrudny();
        const auto& d = m().WylosowaneTrudne;
        ASSERT_EQ(d.size(), 40u);
        for (size_t i = 0; i < d.size(); ++i)
            for (size_t j = i + 1; j < std::min(d.size(), i + 5); ++j) EXPECT_NE(d[i], d[j]) << i << " " << j;
    }
}

TEST_F(LevelSequencer, ARunPlaysTheTutorialThenFiveEasyThenHardPieces) {
    sky::Random::seed(3);
    newRun(1, false);
    m().Tutor_L_id = 0;
    const auto names = requests(3 + 5 + 4 + 4);
    ASSERT_EQ(names.size(), 16u);
    EXPECT_EQ(names[0], "W0_T_0");
    EXPECT_EQ(names[1], "W0_T_1");
    EXPECT_EQ(names[2], "W0_T_0");
    EXPECT_TRUE(m().BylLewelTutorial);
    for (int i = 3; i < 8; ++i) EXPECT_EQ(setOf(names[static_cast<size_t>(i)]), "W0_L_Z0") << i;
    EXPECT_EQ(std::set<std::string>(names.begin() + 3, names.begin() + 8).size(), 5u);
    for (int i = 8; i < 16; ++i) EXPECT_EQ(names[static_cast<size_t>(i)].substr(0, 5), "W0_T_") << i;
    // The tenth normal piece is the first name of a second hard draw.
    EXPECT_EQ(names[12], m().WylosowaneTrudne[0]);
    EXPECT_EQ(m().NaliczanieTerenow, 13);
}

TEST_F(LevelSequencer, AfterABeatenBossTheNextPieceIsHardInTheNewWorld) {
    sky::Random::seed(5);
    newRun(3);
    requests(6);
    // The level-up of the run controller.
    m().TempLewelExp = 4;
    m().NaliczanieTerenowTrud = 0;
    m().LosujZestawTrudny();
    m().LosujZestawLatwy();
    const auto next = requests(1);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].substr(0, 5), "W1_T_");
}

TEST_F(LevelSequencer, BossZoneStreamsBaseLoopsFromWhereTheLastZoneStopped) {
    newRun(3);
    m().BossFight = true;
    m().BazaId = 1;  // the castle is placed
    m().World_BazaLoopLista[1] = {"W1_Baza_0", "W1_Baza_1"};
    m().IdBazaLoop = 0;
    EXPECT_EQ(requests(3), (std::vector<std::string>{"W1_Baza_1", "W1_Baza_0", "W1_Baza_1"}));
    // An index left beyond the end of a shorter list wraps to 0.
    m().IdBazaLoop = 5;
    EXPECT_EQ(requests(1), (std::vector<std::string>{"W1_Baza_0"}));
    // A level counts nothing in the boss zone.
    EXPECT_EQ(m().NaliczanieTerenow, 0);
}

TEST_F(LevelSequencer, EmptyListsFallBackToOrdinaryPieces) {
    sky::Random::seed(2);
    newRun(1);
    m().BossFight = true;
    m().BazaId = 1;
    m().World_BazaLoopLista[0].clear();
    sky::Log::clear();
    auto names = requests(1);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(setOf(names[0]), "W0_L_Z0");
    EXPECT_TRUE(sky::Log::contains("no base-loop pieces"));

    newRun(1);
    m().Testowanie = true;
    m().LewelStringi.clear();
    names = requests(1);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(setOf(names[0]), "W0_L_Z0");
    EXPECT_TRUE(sky::Log::contains("test mode has no scene names"));
}

TEST_F(LevelSequencer, TestModePlaysItsListFromTheSecondEntry) {
    newRun(1);
    m().Testowanie = true;
    m().LewelStringi = {"W2_L_Z0_L0", "W2_L_Z0_L1", "W2_L_Z0_L2"};
    m().Wylosowane = 1;
    EXPECT_EQ(requests(4),
              (std::vector<std::string>{"W2_L_Z0_L2", "W2_L_Z0_L0", "W2_L_Z0_L1", "W2_L_Z0_L2"}));
    EXPECT_EQ(m().NaliczanieTerenow, 4);
}

TEST_F(LevelSequencer, AMissingSceneIsLoggedAndTheGateReopens) {
    newRun(1);
    m().Testowanie = true;
    m().LewelStringi = {"W0_L_Z0_L0", "NoSuchPiece"};
    m().Wylosowane = 0;
    sky::Log::clear();
    EXPECT_TRUE(requests(1).empty());
    EXPECT_EQ(m().idLewel, 0);
    EXPECT_TRUE(sky::Log::contains("terrain scene \"NoSuchPiece\" cannot be loaded"));
    // The next request goes on streaming.
    EXPECT_EQ(requests(1), (std::vector<std::string>{"W0_L_Z0_L0"}));
}

TEST_F(LevelSequencer, ARequestWhileANewCastleIsAwaitedLoadsNothing) {
    newRun(1);
    m().WczytajNowyZamek = true;
    EXPECT_TRUE(requests(3).empty());
    EXPECT_EQ(m().NaliczanieTerenow, 0);
}

}  // namespace
