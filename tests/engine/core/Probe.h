// A component that writes every callback it gets into a shared journal, for ordering tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"

struct Probe : sky::Component {
    // The list is created on first use and lives until the program ends, so entries remain after
    // their probes are destroyed. Whoever compares it whole must clear it first.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    std::string label = "probe";
    int frames = 0, physicsSteps = 0, pings = 0;
    int lastArg = 0;

    // The label is read when the callback runs: with the label "a", a start is written as
    // "a.start".
    void note(const char* what) { journal().push_back(label + "." + what); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    // Frame and physics callbacks are only counted, so stepping many frames adds nothing to the
    // journal.
    void onFrame() override { ++frames; }
    void onPhysicsStep() override { ++physicsSteps; }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onSpawned() override { note("spawned"); }
    void onDespawned() override { note("despawned"); }
    void Ping() {
        ++pings;
        note("ping");
    }
    void Take(int v) { lastArg = v; }
};
