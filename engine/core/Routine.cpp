#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace sky {

using detail::RoutineRecord;
using detail::WaitKind;

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        logError("routine failed: ", e.what());
    } catch (...) {
        logError("routine failed with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool RoutineHandle::running() const {
    auto* e = Engine::tryCurrent();
    return e && id_ && e->scheduler().running(id_);
}

namespace detail {
static RoutineRecord& recordOf(Routine::Handle h) {
    return *h.promise().record;
}

void suspendOn(Routine::Handle h, WaitKind kind, double seconds) {
    auto& r = recordOf(h);
    const auto& t = Engine::current().time();
    r.wait = kind;
    r.suspendFrame = t.frameCount;
    if (kind == WaitKind::Scaled) r.until = t.time + seconds;
    if (kind == WaitKind::Real) r.until = t.realtime + seconds;
}

void suspendOnPredicate(Routine::Handle h, std::function<bool()> pred) {
    auto& r = recordOf(h);
    r.wait = WaitKind::Until;
    r.predicate = std::move(pred);
    r.suspendFrame = Engine::current().time().frameCount;
}

void suspendOnAsync(Routine::Handle h, AsyncOp op) {
    auto& r = recordOf(h);
    r.wait = WaitKind::Async;
    r.async = std::move(op);
    r.suspendFrame = Engine::current().time().frameCount;
}

bool startChild(Routine::Handle parent, Routine child) {
    auto& r = recordOf(parent);
    RoutineHandle h = r.owner->startRoutine(std::move(child));
    return waitForRoutine(parent, h.id());
}

bool waitForRoutine(Routine::Handle parent, uint64_t id) {
    if (!Engine::current().scheduler().running(id)) return false;
    auto& r = recordOf(parent);
    r.wait = WaitKind::Child;
    r.awaited = id;
    return true;
}
}  // namespace detail

Scheduler::~Scheduler() {
    stopEverything();
}

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    auto rec = std::make_unique<RoutineRecord>();
    rec->id = nextId_++;
    rec->handle = routine.release();
    rec->owner = &owner;
    rec->handle.promise().record = rec.get();
    RoutineRecord* r = rec.get();
    records_.emplace(r->id, std::move(rec));
    order_.push_back(r);
    ++owner.routineCount_;
    uint64_t id = r->id;
    resume(*r);
    return RoutineHandle(id);
}

RoutineRecord* Scheduler::find(uint64_t id) const {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : it->second.get();
}

bool Scheduler::running(uint64_t id) const {
    auto* r = find(id);
    return r && !r->done;
}

void Scheduler::resume(RoutineRecord& r) {
    if (r.done) return;
    r.wait = WaitKind::None;
    r.predicate = nullptr;
    r.async.reset();
    r.running = true;
    r.handle.resume();
    r.running = false;
    if (r.handle.done() || r.stopRequested) finish(r);
}

void Scheduler::finish(RoutineRecord& r) {
    if (r.done) return;
    if (r.running) {  // stopped from inside itself: it ends at its next wait
        r.stopRequested = true;
        return;
    }
    r.done = true;
    --r.owner->routineCount_;
    r.handle.destroy();
    r.handle = {};
    garbage_ = true;
    uint64_t id = r.id;
    // Routines waiting for this one go on at once, as they would after a nested routine ends.
    for (size_t i = 0; i < order_.size(); ++i) {
        RoutineRecord* w = order_[i];
        if (!w->done && w->wait == WaitKind::Child && w->awaited == id) resume(*w);
    }
}

void Scheduler::stop(uint64_t id) {
    if (auto* r = find(id)) finish(*r);
}

void Scheduler::stopAll(const Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (size_t i = 0; i < order_.size(); ++i)
        if (order_[i]->owner == &owner && !order_[i]->done) {
            order_[i]->stopRequested = true;
            finish(*order_[i]);
        }
}

void Scheduler::stopEverything() {
    for (auto* r : order_) {
        if (r->handle) r->handle.destroy();
        r->handle = {};
        r->done = true;
    }
    order_.clear();
    records_.clear();
}

void Scheduler::collect() {
    if (!garbage_) return;
    garbage_ = false;
    std::erase_if(order_, [this](RoutineRecord* r) {
        if (!r->done) return false;
        records_.erase(r->id);
        return true;
    });
}

template <class Pred>
void Scheduler::resumeWhere(Pred ready) {
    size_t n = order_.size();  // routines started meanwhile have already run to their first wait
    for (size_t i = 0; i < n && i < order_.size(); ++i) {
        RoutineRecord* r = order_[i];
        if (!r->done && !r->running && ready(*r)) resume(*r);
    }
    collect();
}

void Scheduler::resumeAfterPhysicsStep() {
    resumeWhere([](const RoutineRecord& r) { return r.wait == WaitKind::PhysicsStep; });
}

void Scheduler::resumeFrame() {
    const uint64_t frame = time_.frameCount;
    const double now = time_.time, real = time_.realtime;
    constexpr double kSlack = 1e-7;  // sums of frame times are not exact
    resumeWhere([&](const RoutineRecord& r) {
        if (r.suspendFrame >= frame) return false;
        switch (r.wait) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::Scaled:
                return now + kSlack >= r.until;
            case WaitKind::Real:
                return real + kSlack >= r.until;
            case WaitKind::Until:
                return r.predicate && r.predicate();
            case WaitKind::Async:
                return !r.async || r.async->done;
            default:
                return false;
        }
    });
}

void Scheduler::resumeEndOfFrame() {
    resumeWhere([](const RoutineRecord& r) { return r.wait == WaitKind::EndOfFrame; });
}

}  // namespace sky
