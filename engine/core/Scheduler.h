// Keeps the started routines and resumes each in the frame phase its wait belongs to.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace sky {

class Component;
struct TimeState;

namespace detail {
struct RoutineRecord {
    uint64_t id = 0;
    Routine::Handle handle;
    Component* owner = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0;
    uint64_t suspendFrame = 0;
    uint64_t awaited = 0;  // the routine this one waits for
    std::function<bool()> predicate;
    AsyncOp async;
    bool running = false;
    bool stopRequested = false;
    bool done = false;
};
}  // namespace detail

class Scheduler {
public:
    explicit Scheduler(const TimeState& time) : time_(time) {}
    ~Scheduler();

    RoutineHandle start(Component& owner, Routine routine);
    bool running(uint64_t id) const;
    void stop(uint64_t id);
    void stopAll(const Component& owner);
    void stopEverything();

    // Resumes the routines whose wait ended, for the given phase.
    void resumeAfterPhysicsStep();
    void resumeFrame();
    void resumeEndOfFrame();

    size_t count() const { return records_.size(); }
    detail::RoutineRecord* find(uint64_t id) const;

private:
    void resume(detail::RoutineRecord& r);
    void finish(detail::RoutineRecord& r);
    void collect();
    template <class Pred>
    void resumeWhere(Pred ready);

    const TimeState& time_;
    uint64_t nextId_ = 1;
    std::unordered_map<uint64_t, std::unique_ptr<detail::RoutineRecord>> records_;
    std::vector<detail::RoutineRecord*> order_;
    bool garbage_ = false;
};

}  // namespace sky
