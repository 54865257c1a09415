// The terrain content: every name the level sequencer's tables use resolves to a scene or castle
// that loads without a content error and has its hand-over markers; the files are what the generator
// makes from seed 1; the hills keep to what the dragon can dive into and leap from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/testing/HeadlessGame.h"
#include "run/Master.h"
#include "run/Teren.h"
#include "tools/terrain/Art.h"
#include "tools/terrain/Profile.h"
#include "tools/terrain/Terrain.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = SKY_CONTENT_DIR;

// The names the tables hold: the sequencer's own tables, and the castle and base-loop names the main
// scene sets on the run controller.
struct TableNames {
    std::vector<std::string> scenes;
    std::vector<std::string> castles;
};

TableNames namesInTables() {
    sky::test::HeadlessGame game;
    game.step();
    Master* m = Master::instance.get();
    EXPECT_NE(m, nullptr);
    if (!m) return {};
    TableNames out;
    for (int w = 0; w < 4; ++w) {
        for (auto& set : m->World_Latwe[w]) out.scenes.insert(out.scenes.end(), set.begin(), set.end());
        for (auto& set : m->World_Trudne[w]) out.scenes.insert(out.scenes.end(), set.begin(), set.end());
    }
    out.scenes.insert(out.scenes.end(), m->TutorialLewel.begin(), m->TutorialLewel.end());
    EXPECT_EQ(m->World_BazaLoopLista.size(), 4u);
    for (auto& list : m->World_BazaLoopLista) {
        EXPECT_FALSE(list.empty()) << "every world needs base-loop pieces";
        out.scenes.insert(out.scenes.end(), list.begin(), list.end());
    }
    EXPECT_EQ(m->ZamkiNazwy.size(), 12u);
    out.castles = m->ZamkiNazwy;
    return out;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Checks one chunk as it stands after its load: markers present, the ground runs from the chunk's
// origin at height 0 to its end marker, the middle marker lies between.
void checkChunk(const std::string& name, sky::SceneObject& root) {
    SCOPED_TRACE(name);
    Teren* t = root.getComponent<Teren>();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->Koniec && t->Srodek && t->Plan0 && t->KoniecPlanu0 && t->WykrNL);
    const sky::Vec3 o = root.transform().position();
    const sky::Vec3 end = t->Koniec->position() - o;
    EXPECT_GT(end.x, 1500);
    EXPECT_FLOAT_EQ(end.y, 0);
    EXPECT_GT(t->Srodek->position().x - o.x, 0);
    EXPECT_LT(t->Srodek->position().x - o.x, end.x);
    auto* edge = root.getComponentInChildren<sky::EdgeCollider>(true);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->object().layer(), 8);
    EXPECT_TRUE(edge->oneSided());
    ASSERT_GE(edge->points().size(), 2u);
    EXPECT_EQ(edge->points().front(), sky::Vec2(0, 0));
    EXPECT_EQ(edge->points().back(), sky::Vec2(end.x, 0));
    EXPECT_NE(root.getComponentInChildren<sky::PolygonCollider>(true), nullptr);
    EXPECT_NE(root.getComponentInChildren<sky::MeshRenderer>(true), nullptr);
}

}  // namespace

TEST(TerrainContent, EveryTableNameLoadsWithItsHandOverMarkers) {
    const TableNames names = namesInTables();
    ASSERT_EQ(names.scenes.size(), 4u * 2 * 11 + 4 + 8);

    sky::Log::clear();
    {
        // In the running game, so that every chunk also starts, joins the run controller and builds
        // its physics without an error.
        sky::test::HeadlessGame game;
        sky::Engine& engine = game.engine();
        game.step();
        for (const std::string& n : std::set<std::string>(names.scenes.begin(), names.scenes.end())) {
            sky::Scene* s = engine.loadSceneNow(n, sky::LoadMode::Additive);
            ASSERT_NE(s, nullptr) << n;
            ASSERT_EQ(s->roots().size(), 1u) << n;
            EXPECT_EQ(s->roots().front()->name(), n);
            checkChunk(n, *s->roots().front());
        }
        for (const std::string& n : names.castles) {
            const sky::Template* t = engine.loadTemplate("Prefab/" + n);
            ASSERT_NE(t, nullptr) << n;
            sky::SceneObject* o = engine.instantiate(*t, sky::Vec3{}, sky::Quat::identity());
            checkChunk(n, *o);
            Teren* chunk = o->getComponent<Teren>();
            // What the menu, the boss zone and the run start use.
            EXPECT_TRUE(chunk->Okno && chunk->WykrBaza && chunk->CarBoss && chunk->PriincesKont &&
                        chunk->EndBieg && chunk->Rozw && chunk->Logo)
                << n;
            EXPECT_FALSE(chunk->WykrBaza->activeSelf()) << n << ": the base marker waits for a boss zone";
            EXPECT_FALSE(chunk->Rozw->activeSelf()) << n;
            // The menu puts the castle at x -819: the window, where the dragon starts, is then at x 0.
            EXPECT_NEAR(chunk->Okno->position().x - 819, 0, 1) << n;
        }
        game.step(3);
    }
    for (auto& line : sky::Log::lines())
        if (line.level == sky::LogLevel::Error) ADD_FAILURE() << line.text;
}

// The dragon dives with the finger held on layer 10, which passes through the ground's layer 8:
// under every piece and castle, from one end to the other, something solid for both of the dragon's
// layers must close the ground deep down, and a dragon resting on it must still be inside the ground.
TEST(TerrainContent, TheGroundIsClosedBelowFromEndToEnd) {
    const TableNames names = namesInTables();
    sky::test::HeadlessGame game;
    sky::Engine& engine = game.engine();
    game.step();
    uint32_t solid = 0;  // the layers that stop the dragon with the finger down and after a release
    for (int layer = 0; layer < 32; ++layer)
        if (sky::Physics::layersCollide(layer, 10) && sky::Physics::layersCollide(layer, 12))
            solid |= 1u << layer;
    const float dragonRadius = 16;

    // One at a time, each far from the others, so that no neighbour's bedrock stands in.
    float offset = 100000;
    auto check = [&](const std::string& name, sky::SceneObject& root) {
        SCOPED_TRACE(name);
        Teren* t = root.getComponent<Teren>();
        ASSERT_TRUE(t && t->Koniec);
        root.transform().setPosition({offset, 0, 0});
        const float length = t->Koniec->position().x - offset;
        for (float x = 0.5f; x < length; x = std::min(x + 100, length - 0.5f)) {
            const sky::RaycastHit floor = sky::Physics::raycast(
                {offset + x, 1000}, {0, -1}, 20000, sky::LayerMask(solid), sky::QueryTriggers::Ignore);
            ASSERT_TRUE(floor) << "nothing under x " << x;
            EXPECT_LT(floor.point.y, -2000) << "at x " << x << ": the floor lies deep under the hills";
            EXPECT_NE(sky::Physics::overlapCircle(floor.point + sky::Vec2(0, dragonRadius),
                                                  dragonRadius * 0.9f, sky::LayerMask::of({8})),
                      nullptr)
                << "at x " << x << ": a dragon on the floor is still underground";
            if (x >= length - 0.5f) break;
        }
        offset += 10000;
    };
    for (const std::string& n : std::set<std::string>(names.scenes.begin(), names.scenes.end())) {
        sky::Scene* s = engine.loadSceneNow(n, sky::LoadMode::Additive);
        ASSERT_NE(s, nullptr) << n;
        check(n, *s->roots().front());
    }
    for (const std::string& n : names.castles) {
        const sky::Template* t = engine.loadTemplate("Prefab/" + n);
        ASSERT_NE(t, nullptr) << n;
        check(n, *engine.instantiate(*t, sky::Vec3{}, sky::Quat::identity()));
    }
}

TEST(TerrainContent, CommittedFilesAreWhatSeedOneGives) {
    const auto files = terraingen::allFiles(1);
    EXPECT_EQ(terraingen::allFiles(1).size(), files.size());
    for (const auto& f : files) {
        ASSERT_TRUE(fs::exists(kContent / f.path)) << f.path;
        EXPECT_TRUE(readFile(kContent / f.path) == f.bytes)
            << f.path << " differs from the generator: run make_terrain and commit the result";
    }
    // Another seed gives other hills.
    EXPECT_NE(terraingen::allFiles(2).front().bytes, files.front().bytes);
}

TEST(TerrainContent, HillsSuitTheDiveAndLeap) {
    for (const auto& piece : terraingen::pieces()) {
        SCOPED_TRACE(piece.name);
        contenttool::Random random(terraingen::seedFor(1, piece.name));
        const terraingen::Profile p = terraingen::pieceProfile(piece, random);
        const auto pts = p.points();
        // Joins without a step: level at both ends.
        EXPECT_EQ(pts.front().second, 0);
        EXPECT_EQ(pts.back().second, 0);
        EXPECT_NEAR(pts[1].second, 0, 3);
        EXPECT_NEAR(pts[pts.size() - 2].second, 0, 3);
        // Slopes the dragon can burrow into and leap from.
        const double cap = piece.kind == terraingen::PieceKind::Hard ? 0.8 : 0.55;
        EXPECT_LE(p.steepestSlope(), cap + 1e-9);
        // At least one real valley and one real crest, and no cliff out of the camera's 360 units.
        double lo = 0, hi = 0;
        for (auto& [x, y] : pts) lo = std::min(lo, y), hi = std::max(hi, y);
        if (piece.kind != terraingen::PieceKind::BaseLoop) {
            EXPECT_LT(lo, -30);
            EXPECT_GT(hi, 30);
        }
        EXPECT_LT(hi - lo, 360);
        // Long waves: a valley or crest spans hundreds of units, not a bump of a few points.
        int turns = 0;
        for (size_t i = 2; i < pts.size(); ++i) {
            const double a = pts[i - 1].second - pts[i - 2].second, b = pts[i].second - pts[i - 1].second;
            if ((a > 0.5 && b < -0.5) || (a < -0.5 && b > 0.5)) ++turns;
        }
        EXPECT_LE(turns, static_cast<int>(p.length / 250)) << "too many small bumps";
    }
}

TEST(TerrainContent, EachWorldHasItsOwnLook) {
    std::set<std::string> looks;
    for (int w = 0; w < 4; ++w) {
        const std::string name = "W" + std::to_string(w) + "_L_Z0_L0";
        auto j = nlohmann::json::parse(readFile(kContent / "scenes" / (name + ".json")));
        const auto& ground = j["objects"][0]["children"][0];
        ASSERT_EQ(ground["name"], "Ziemia");
        for (const auto& c : ground["components"])
            if (c["type"] == "MeshRenderer") looks.insert(c["edgeColor"].dump() + c["color"].dump());
    }
    EXPECT_EQ(looks.size(), 4u);
}

namespace {

// The generated files of seed 1 that are scenes or castles, parsed: their root objects by name.
struct GeneratedRoot {
    std::string name;
    int world = 0;
    nlohmann::json root;
};

std::vector<GeneratedRoot> generatedRoots() {
    std::vector<GeneratedRoot> out;
    for (const auto& f : terraingen::allFiles(1)) {
        if (!f.path.ends_with(".json")) continue;
        auto j = nlohmann::json::parse(f.bytes);
        const nlohmann::json& root = j.contains("objects") ? j["objects"][0] : j;
        const std::string name = root["name"];
        const size_t w = name.find('W');
        out.push_back({name, name[w + 1] - '0', root});
    }
    return out;
}

// Every object under `o`, with its path below the root and its position in the root's space.
struct Placed {
    std::string path;
    double x, y;
    const nlohmann::json* object;
};

void walk(const nlohmann::json& o, const std::string& path, double x, double y, std::vector<Placed>& out) {
    const double ox = x + o["position"][0].get<double>(), oy = y + o["position"][1].get<double>();
    out.push_back({path, ox, oy, &o});
    if (o.contains("children")) {
        for (const auto& c : o["children"]) walk(c, path + "/" + c["name"].get<std::string>(), ox, oy, out);
    }
}

std::vector<Placed> placed(const nlohmann::json& root) {
    std::vector<Placed> out;
    walk(root, "", -root["position"][0].get<double>(), -root["position"][1].get<double>(), out);
    return out;
}

const nlohmann::json* component(const nlohmann::json& o, const std::string& type) {
    if (o.contains("components"))
        for (const auto& c : o["components"])
            if (c["type"] == type) return &c;
    return nullptr;
}

// The surface of a piece: its edge chain, as a height at any x along it.
struct Surface {
    std::vector<std::pair<double, double>> points;
    double at(double x) const {
        if (x <= points.front().first) return points.front().second;
        for (size_t i = 1; i < points.size(); ++i)
            if (x <= points[i].first) {
                const auto& [x0, y0] = points[i - 1];
                const auto& [x1, y1] = points[i];
                return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
            }
        return points.back().second;
    }
    double lowest(double x0, double x1) const {
        double lo = std::min(at(x0), at(x1));
        for (auto& [x, y] : points)
            if (x > x0 && x < x1) lo = std::min(lo, y);
        return lo;
    }
};

Surface surfaceOf(const std::vector<Placed>& objects) {
    Surface s;
    for (const Placed& p : objects)
        if (const auto* edge = component(*p.object, "EdgeCollider"))
            for (const auto& pt : (*edge)["points"]) s.points.push_back({pt[0], pt[1]});
    return s;
}

}  // namespace

// The drawn ground and far hills of neighbouring pieces meet at their joints: every mesh ends at
// the same heights in the same colours at both ends of every piece, castle and base loop of a world,
// and every solid one reaches past the ends so that the next piece's drawing covers the joint.
TEST(TerrainContent, DrawingsMeetTheirNeighboursAtTheJoints) {
    std::map<int, std::vector<std::string>> reference;  // a world's end profile, from its first file
    for (const GeneratedRoot& g : generatedRoots()) {
        SCOPED_TRACE(g.name);
        const auto objects = placed(g.root);
        double length = 0;
        for (const Placed& p : objects)
            if (p.path == "/Koniec") length = p.x;
        ASSERT_GT(length, 0);
        std::vector<std::string> ends[2];
        for (const Placed& p : objects) {
            const auto* mesh = component(*p.object, "MeshRenderer");
            if (!mesh || !(p.path.starts_with("/Ziemia") || p.path.starts_with("/Plan0"))) continue;
            const auto& pts = (*mesh)["points"];
            const nlohmann::json colors = mesh->value("colors", nlohmann::json::array());
            double lo = 1e9, hi = -1e9;
            for (const auto& pt : pts)
                lo = std::min(lo, p.x + pt[0].get<double>()), hi = std::max(hi, p.x + pt[0].get<double>());
            // A clear strip (the tufts over the surface) has nothing solid to show a seam.
            const bool clear = (*mesh)["color"].is_array() && (*mesh)["color"][3] == 0;
            if (!clear) {
                EXPECT_LT(lo, -1) << p.path << " does not reach past the start";
                EXPECT_GT(hi, length + 1) << p.path << " does not reach past the end";
            }
            for (size_t i = 0; i < pts.size(); ++i) {
                const double x = p.x + pts[i][0].get<double>();
                if (x != lo && x != hi) continue;
                const std::string color = i < colors.size() ? colors[i].dump() : (*mesh)["color"].dump();
                char line[160];
                std::snprintf(line, sizeof line, "%s y %.1f %s", p.path.c_str(),
                              p.y + pts[i][1].get<double>(), color.c_str());
                ends[x == hi ? 1 : 0].push_back(line);
            }
        }
        for (auto& e : ends) std::sort(e.begin(), e.end());
        EXPECT_FALSE(ends[0].empty());
        EXPECT_EQ(ends[0], ends[1]) << "the start and the end differ";
        auto [it, first] = reference.emplace(g.world, ends[0]);
        if (!first) {
            EXPECT_EQ(ends[0], it->second) << "differs from the other pieces of world " << g.world;
        }
    }
    EXPECT_EQ(reference.size(), 4u);
}

// The soil and the far hills are coloured by point, and the renderer cuts each mesh into triangles of
// its own choosing: only a colour that follows height in a straight line looks the same however it
// is cut, so every mesh's colours must be one straight function of height.
TEST(TerrainContent, MeshColoursFollowHeightAlone) {
    for (const GeneratedRoot& g : generatedRoots()) {
        for (const Placed& p : placed(g.root)) {
            const auto* mesh = component(*p.object, "MeshRenderer");
            if (!mesh || !mesh->contains("colors")) continue;
            SCOPED_TRACE(g.name + p.path);
            const auto& pts = (*mesh)["points"];
            const auto& colors = (*mesh)["colors"];
            ASSERT_EQ(colors.size(), pts.size());
            // "#rrggbb" as channels 0..255.
            auto channel = [&](size_t i, int c) {
                return std::stoi(colors[i].get<std::string>().substr(1 + 2 * static_cast<size_t>(c), 2),
                                 nullptr, 16);
            };
            size_t lo = 0, hi = 0;
            for (size_t i = 0; i < pts.size(); ++i) {
                if (pts[i][1] < pts[lo][1]) lo = i;
                if (pts[i][1] > pts[hi][1]) hi = i;
            }
            const double y0 = pts[lo][1], y1 = pts[hi][1];
            for (size_t i = 0; i < pts.size(); ++i)
                for (int c = 0; c < 3; ++c) {
                    const double t = (pts[i][1].get<double>() - y0) / (y1 - y0);
                    const double expected = channel(lo, c) + t * (channel(hi, c) - channel(lo, c));
                    // Within the rounding of the two ends and of this point.
                    ASSERT_NEAR(channel(i, c), expected, 1.5) << "point " << i;
                }
        }
    }
}

// Nothing drawn floats or pokes out: the palisade stands on the lowest ground under each section
// with its foot hidden, stones and fossils lie under the grass, roots hang from the turf, and the
// castle's walls go down into the ground.
TEST(TerrainContent, SceneryStandsOnTheGroundOrLiesInIt) {
    constexpr double kGrass = 16;
    int palisades = 0, buried = 0, roots = 0;
    for (const GeneratedRoot& g : generatedRoots()) {
        const auto objects = placed(g.root);
        const Surface ground = surfaceOf(objects);
        ASSERT_FALSE(ground.points.empty()) << g.name;
        for (const Placed& p : objects) {
            const auto* sprite = component(*p.object, "SpriteRenderer");
            if (!sprite) continue;
            SCOPED_TRACE(g.name + p.path);
            const double w = (*sprite)["size"][0], h = (*sprite)["size"][1];
            const double bottom = p.y - h / 2, top = p.y + h / 2;
            const double lowest = ground.lowest(p.x - w / 2, p.x + w / 2);
            const std::string name = (*p.object)["name"];
            if (name == "Pale") {
                ++palisades;
                const double foot = bottom + terraingen::kStakeSink;
                EXPECT_NEAR(foot, lowest, 0.2) << "a palisade section stands on the lowest ground under it";
            } else if (name == "Kamien" || name == "Skamielina") {
                ++buried;
                EXPECT_LT(top, lowest - kGrass) << "lies under the grass";
            } else if (name == "Korzen") {
                ++roots;
                EXPECT_LT(top, lowest);
                EXPECT_GT(top, lowest - kGrass) << "hangs from the turf";
            } else if (name == "Mur" || name == "WiezaLewa" || name == "Wieza") {
                EXPECT_LT(bottom, lowest - 10) << "the walls go into the ground";
            }
        }
    }
    EXPECT_GT(palisades, 0);
    EXPECT_GT(buried, 0);
    EXPECT_GT(roots, 0);
}
