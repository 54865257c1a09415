// Shared set-up for the physics tests: a fresh engine whose content folder has no physics settings
// (so every layer collides and the game's tuning does not leak in), one physics step per frame, and
// helpers that build bodies and colliders in a line.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "support/TempContent.h"

namespace physicstest {

using namespace sky;

// Writes every contact callback it hears as "<kind> <other object's name>".
struct Recorder : Component {
    std::vector<std::string> heard;
    std::vector<Collision> collisions;  // pointers inside are only good during the callback
    Vec2 enterVelocity;
    ContactPoint enterPoint{};
    int enterPoints = 0;
    void onTriggerEnter(Collider& o) override { heard.push_back("trigger enter " + o.object().name()); }
    void onTriggerStay(Collider& o) override { heard.push_back("trigger stay " + o.object().name()); }
    void onTriggerExit(Collider& o) override { heard.push_back("trigger exit " + o.object().name()); }
    void onCollisionEnter(const Collision& c) override {
        heard.push_back("collision enter " + c.object->name());
        enterVelocity = c.relativeVelocity;
        enterPoints = c.contactCount;
        if (c.contactCount > 0) enterPoint = c.contacts[0];
    }
    void onCollisionStay(const Collision& c) override {
        heard.push_back("collision stay " + c.object->name());
    }
    void onCollisionExit(const Collision& c) override {
        heard.push_back("collision exit " + c.object->name());
    }
    int count(const std::string& what) const {
        int n = 0;
        for (auto& h : heard) n += h == what;
        return n;
    }
};

struct PhysicsTest : ::testing::Test {
    testsupport::TempContent content;
    std::unique_ptr<Engine> engine;

    PhysicsTest() { start(); }

    // (Re)starts the engine; a physics.json written to `content` before this is read.
    void start() {
        engine.reset();
        EngineConfig cfg;
        cfg.loadMainScene = false;
        cfg.contentDir = content.dir();
        cfg.frameTime = 0.02;  // exactly one physics step of 0.02 s per frame
        engine = std::make_unique<Engine>(cfg);
        Physics::setGravity({0, 0});
    }
    ~PhysicsTest() override { engine.reset(); }

    void steps(int n) { engine->step(n); }

    SceneObject* object(const std::string& name, Vec2 at, int layer = 0, SceneObject* parent = nullptr) {
        SceneObject* o = engine->createObject(name, parent);
        o->transform().setPosition(Vec3(at));
        o->setLayer(layer);
        return o;
    }
    Rigidbody* body(SceneObject* o, BodyType type = BodyType::Dynamic, float mass = 1) {
        auto* rb = o->addComponent<Rigidbody>();
        rb->setBodyType(type);
        rb->setMass(mass);
        return rb;
    }
    CircleCollider* circle(SceneObject* o, float radius, bool trigger = false) {
        auto* c = o->addComponent<CircleCollider>();
        c->setRadius(radius);
        c->setTrigger(trigger);
        return c;
    }
    BoxCollider* box(SceneObject* o, Vec2 size, bool trigger = false) {
        auto* c = o->addComponent<BoxCollider>();
        c->setSize(size);
        c->setTrigger(trigger);
        return c;
    }
    // A dynamic ball with a recorder.
    Rigidbody* ball(const std::string& name, Vec2 at, float radius = 10, int layer = 0) {
        SceneObject* o = object(name, at, layer);
        auto* rb = body(o);
        circle(o, radius);
        o->addComponent<Recorder>();
        return rb;
    }
    // A static floor whose top is at y = top.
    SceneObject* floor(float top, int layer = 0, const std::string& name = "Floor") {
        SceneObject* o = object(name, {0, top - 25}, layer);
        box(o, {4000, 50});
        o->addComponent<Recorder>();
        return o;
    }
    static Recorder& rec(SceneObject* o) { return *o->getComponent<Recorder>(); }
    static Recorder& rec(Component* c) { return rec(&c->object()); }
};

}  // namespace physicstest
