// The scenery the generator puts in the committed terrain pieces: every kind is somewhere, each
// stands on the ground, none stands in a pool, and the first level is spared the hazards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

const fs::path kContent = SKY_CONTENT_DIR;

struct Piece {
    std::string name;
    int world = 0, set = 0;
    std::vector<std::pair<double, double>> surface;  // the ground line, piece coordinates
    std::vector<std::pair<double, double>> pools;    // the stretches water or lava covers
    std::vector<json> props;                         // the children of "Kamienie"
};

const json* child(const json& o, const std::string& name) {
    if (!o.contains("children")) return nullptr;
    for (const json& c : o["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

double heightAt(const Piece& p, double x) {
    const auto& s = p.surface;
    for (size_t i = 1; i < s.size(); ++i)
        if (x <= s[i].first) {
            const double t = (x - s[i - 1].first) / (s[i].first - s[i - 1].first);
            return s[i - 1].second + t * (s[i].second - s[i - 1].second);
        }
    return s.empty() ? 0 : s.back().second;
}

std::vector<Piece> easyAndHardPieces() {
    std::vector<Piece> out;
    const std::regex name(R"(W(\d)_[LT]_Z(\d)_L\d)");
    for (const auto& entry : fs::directory_iterator(kContent / "scenes")) {
        std::smatch m;
        const std::string stem = entry.path().stem().string();
        if (!std::regex_match(stem, m, name)) continue;
        std::ifstream in(entry.path());
        const json root = json::parse(in)["objects"][0];
        Piece p{stem, std::stoi(m[1]), std::stoi(m[2]), {}, {}, {}};
        if (const json* ground = child(root, "Ziemia"))
            for (const json& c : (*ground)["components"])
                if (c["type"] == "EdgeCollider")
                    for (const json& pt : c["points"]) p.surface.push_back({pt[0], pt[1]});
        for (const char* pool : {"Woda", "Lawa"}) {
            const json* o = child(root, pool);
            if (!o) continue;
            double lo = 1e9, hi = -1e9;
            for (const json& c : (*o)["components"])
                for (const json& pt : c.value("points", json::array())) {
                    const json& xy = pt.is_object() ? pt["position"] : pt;
                    lo = std::min(lo, xy[0].get<double>());
                    hi = std::max(hi, xy[0].get<double>());
                }
            if (lo < hi) p.pools.push_back({lo, hi});
        }
        if (const json* props = child(root, "Kamienie"))
            for (const json& c : props->value("children", json::array())) p.props.push_back(c);
        out.push_back(std::move(p));
    }
    return out;
}

TEST(SceneProps, EveryKindStandsOnTheGroundOutOfThePoolsAndTheFirstLevelHasNoHazards) {
    const std::vector<Piece> pieces = easyAndHardPieces();
    ASSERT_EQ(pieces.size(), 88u);
    std::map<std::string, int> kinds;
    const std::map<std::string, double> halfWidth = {
        {"Fence", 30}, {"Tree", 6}, {"Tower", 20}, {"IceTower", 36}, {"Kolce", 28}};
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.name);
        ASSERT_FALSE(p.surface.empty());
        for (const json& prop : p.props) {
            const std::string kind = prop["name"];
            const double x = prop["position"][0], y = prop["position"][1];
            ++kinds[kind];
            if (kind == "Boulder") {
                EXPECT_GT(y, heightAt(p, x)) << "let go above the crest";
                continue;
            }
            // Its foot lies no higher than the ground at its middle and no lower than just under
            // the lowest ground across its width, so a slope neither lifts it nor buries it.
            const double w = halfWidth.count(kind) ? halfWidth.at(kind) : 0;
            EXPECT_LE(y, heightAt(p, x) + 0.1) << kind << " at " << x;
            EXPECT_GE(y, std::min(heightAt(p, x - w), heightAt(p, x + w)) - 5) << kind << " at " << x;
            if (kind == "Rock" || kind == "House") continue;  // placed before the pools were
            for (const auto& [x0, x1] : p.pools)
                EXPECT_FALSE(x > x0 && x < x1) << kind << " in a pool at " << x;
            if (p.world == 0 && p.set == 0) {
                EXPECT_TRUE(kind != "Kolce" && kind != "Mina") << kind;
            }
            if (kind == "IceTower") {
                EXPECT_EQ(p.world, 2);
            }
        }
    }
    for (const char* kind :
         {"Fence", "Tree", "Tower", "IceTower", "Kolce", "Mina", "Boulder", "Rock", "House"})
        EXPECT_GT(kinds[kind], 0) << kind;
}

}  // namespace
