/*
 * Sets up the Box2D world with its gravity and layer matrix, and runs each physics step in a fixed
 * order. Settings are read once, during construction, over defaults that stay in force wherever
 * the file is absent or a value is rejected. A step first takes in what the game changed, then
 * lets Box2D move the bodies, writes the poses back, and gathers contact changes before telling
 * the game. Once shutdown is flagged, no further step runs.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace sky::physics_detail {
namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
const Vec2 kDefaultGravity{0, -490.5f};
}  // namespace

// One counter serves all callers, so records in different worlds get different generations too,
// until it wraps. After 4294967295 the increment gives 0, which is passed over for 1.
uint32_t nextGeneration() {
    static uint32_t last = 0;
    if (++last == 0) ++last;  // 0 names no record
    return last;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    // All bits set: every layer collides with every other until a setting clears a pair.
    matrix_.fill(~0u);
    world_ = std::make_unique<b2World>(toB2(kDefaultGravity));
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    // Has to follow the matrix fill and the creation of the world, because the settings are
    // applied through setCollides and setGravity.
    loadSettings(engine.config().contentDir / "physics.json");
    current_ = this;
}

PhysicsWorld::~PhysicsWorld() {
    if (current_ == this) current_ = nullptr;
    // Components are torn down before the modules; the handles of anything left find nothing once
    // the records go with the world.
    world_->SetContactListener(nullptr);
    world_.reset();
}

void PhysicsWorld::onShutdown() {
    shutdown_ = true;
}

// ---- settings ----

void PhysicsWorld::loadSettings(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        logWarning(name, ": no physics settings; default gravity and every layer colliding");
        return;  // the defaults: see Physics.h
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    nlohmann::json j;
    std::string error;
    if (!parseJsonText(text, j, error)) {
        logError(name, ": not a JSON object that can be read (", error, "); default physics settings used");
        return;
    }
    if (!j.is_object()) {
        logError(name, ": not a JSON object; default physics settings used");
        return;
    }
    if (auto g = j.find("gravity"); g != j.end()) {
        // The range is checked as a double, before the conversion: 1e39 is a valid JSON number but
        // does not fit a float.
        auto component = [](const nlohmann::json& v) {
            return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
        };
        if (g->is_array() && g->size() == 2 && component((*g)[0]) && component((*g)[1]))
            setGravity({(*g)[0].get<float>(), (*g)[1].get<float>()});
        else
            logError(name, ": gravity: expected [x, y] of numbers in range; default gravity used");
    }
    if (auto nc = j.find("noCollision"); nc != j.end()) {
        if (!nc->is_array()) {
            logError(name, ": noCollision: expected a list of layer pairs");
        } else {
            // A bad entry is skipped and the rest still count. The entry [3, 5] clears bit 5 in
            // row 3 and bit 3 in row 5.
            for (size_t i = 0; i < nc->size(); ++i) {
                const auto& e = (*nc)[i];
                auto layerOk = [](const nlohmann::json& v) {
                    return v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 31;
                };
                if (!e.is_array() || e.size() != 2 || !layerOk(e[0]) || !layerOk(e[1])) {
                    logError(name, ": noCollision/", i,
                             ": expected [layer, layer] with layers 0-31; skipped");
                    continue;
                }
                setCollides(e[0].get<int>(), e[1].get<int>(), false);
            }
        }
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "gravity" && it.key() != "noCollision")
            logWarning(name, ": unknown setting \"", it.key(), "\" ignored");
}

Vec2 PhysicsWorld::gravity() const {
    return fromB2(world_->GetGravity());
}

void PhysicsWorld::setGravity(Vec2 g) {
    if (!finite(g)) return;
    world_->SetGravity(toB2(g));
    // Box2D does not apply gravity to sleeping bodies, so without the wake a resting body would
    // ignore the new direction.
    for (BodyRec* b : bodies_.live())
        if (b->dynamic()) b->body->SetAwake(true);
}

// Both rows are written to keep the matrix symmetric, so collides gives the same answer in either
// order. The dirty flag leaves existing contacts to the next sync.
void PhysicsWorld::setCollides(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
    matrixDirty_ = true;
}

// ---- the step ----

void PhysicsWorld::onPhysicsStep(float step) {
    // Written as !(step > 0) so that NaN is refused along with zero and negative steps.
    if (shutdown_ || !(step > 0) || !std::isfinite(step)) return;
    sync();
    stepping_ = true;
    world_->Step(step, kVelocityIterations, kPositionIterations);
    stepping_ = false;
    // Poses are written back before dispatch, so callbacks see transforms as the step left them.
    // The overlap pass precedes reconcile, which needs both its marks and Box2D's contacts to tell
    // which pairs have ended. Dispatch is last, when the world is no longer locked and callbacks
    // may add or remove bodies.
    writeBack();
    overlapPass();
    reconcile();
    dispatch();
}

SKY_MODULE(PhysicsWorld, 20);

}  // namespace sky::physics_detail
