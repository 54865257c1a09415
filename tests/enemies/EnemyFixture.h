// The dragon's fixture (a flat field of ground with its surface at y = 0, frames of one physics step)
// with the enemies' templates at hand: soldiers spawned from pool "P" as the terrain spawns them, a
// slope to stand them on, a dragon held in the air, and hand-made contacts.
#pragma once

#include <cmath>
#include <string>

#include "dragon/DragonFixture.h"
#include "enemies/Wrog.h"
#include "engine/pool/Pool.h"
#include "run/Wykrywacz.h"

namespace enemytest {

class EnemyFixture : public dragontest::DragonFixture {
protected:
    sky::SpawnPool& pool() { return *sky::PoolManager::get("P"); }
    Master& master() { return *Master::instance; }

    // A template from pool "P" at `at`.
    sky::SceneObject* spawnFromPool(const std::string& path, sky::Vec3 at) {
        const sky::Template* t = engine().loadTemplate(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? pool().spawn(*t, at) : nullptr;
    }

    // A foot soldier as a terrain chunk spawns it: from the pool and onto Master.Wrogowie. Its
    // detector has no random lead.
    Wrog& soldier(const std::string& name, sky::Vec3 at) {
        sky::SceneObject* o = spawnFromPool("Prefab/" + name, at);
        Wrog* w = o->getComponent<Wrog>();
        master().Wrogowie.push_back(&o->transform());
        if (Wykrywacz* d = w->WykrSkr.get()) d->OffsetD = 0;
        return *w;
    }

    // A dragon in the air that keeps the speed it is given, listed as the run's dragon.
    Kulka& floating(sky::Vec3 where) {
        Kulka& dragon = spawn(where);
        dragon.Rig->setGravityScale(0);
        dragon.SilaUpGdyWLotcie = 0;
        dragon.MinSpeedX = 0;
        master().Player = &dragon.transform();
        master().PlayerSkr = &dragon;
        return dragon;
    }

    // A hill side of `degrees` whose surface passes through (x0, 0), from x0 - 400 to x0 + 400.
    void slope(float x0, float degrees) {
        sky::SceneObject* o = engine().createObject("Zbocze");
        o->setLayer(8);
        const float t = std::tan(degrees * 3.14159265f / 180);
        auto* c = o->addComponent<sky::PolygonCollider>();
        c->setPoints({{x0 - 400, -400 * t - 600},
                      {x0 + 400, -400 * t - 600},
                      {x0 + 400, 400 * t},
                      {x0 - 400, -400 * t}});
    }

    // A trigger on `layer`: a piece of fire, a blast, water or a lethal collider.
    sky::Collider& thing(int layer, sky::Vec3 at, const std::string& tag = "", float radius = 8,
                         const std::string& name = "Rzecz") {
        sky::SceneObject* o = engine().createObject(name);
        o->setLayer(layer);
        o->setTag(tag);
        o->transform().setPosition(at);
        auto* c = o->addComponent<sky::CircleCollider>();
        c->setRadius(radius);
        c->setTrigger(true);
        return *c;
    }

    bool listed(const Wrog& w) {
        for (const auto& t : master().Wrogowie)
            if (t.get() == &w.transform()) return true;
        return false;
    }
    static bool alive(const Wrog& w) { return w.object().activeInHierarchy(); }
};

}  // namespace enemytest
