// Resumable routines: C++20 coroutines owned by a component.
//
// A routine is a member function returning `Routine` that uses co_await on the waits below. Started
// with Component::startRoutine it runs at once up to its first wait; the engine then resumes it in the
// frame phase its wait belongs to. Life cycle: running -> finished (returned), or stopped (by handle,
// by stopAllRoutines, when its object is deactivated or destroyed). Disabling the component alone does
// not stop it. A routine stopped while it runs ends at its next wait.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace sky {

class Component;

namespace detail {
struct RoutineRecord;
}

class Routine {
public:
    struct promise_type {
        detail::RoutineRecord* record = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

    // co_await on a routine starts it under the same owner and waits until it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle h_;
};

// Names one started routine; it may outlive the routine (running() is then false).
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    bool running() const;
    explicit operator bool() const { return running(); }
    uint64_t id() const { return id_; }
    bool operator==(const RoutineHandle&) const = default;

    struct Awaiter;
    Awaiter operator co_await() const;

private:
    uint64_t id_ = 0;
};

// The state of an asynchronous load that routines can wait for.
struct AsyncState {
    bool done = false;
    bool cancelled = false;
    bool failed = false;  // done, but what was asked for could not be loaded
    float progress = 0;
};
using AsyncOp = std::shared_ptr<AsyncState>;

namespace detail {
enum class WaitKind { None, Scaled, Real, NextFrame, EndOfFrame, PhysicsStep, Child, Until, Async };
// Records the wait of the routine that is suspending.
void suspendOn(Routine::Handle h, WaitKind kind, double seconds = 0);
void suspendOnPredicate(Routine::Handle h, std::function<bool()> pred);
void suspendOnAsync(Routine::Handle h, AsyncOp op);
// Starts `child` under the owner of `parent`; returns false when it already ended.
bool startChild(Routine::Handle parent, Routine child);
bool waitForRoutine(Routine::Handle parent, uint64_t id);
}  // namespace detail

// Waits `seconds` of scaled game time (at least until the next frame).
struct Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendOn(h, detail::WaitKind::Scaled, seconds); }
    void await_resume() const noexcept {}
};
// Waits `seconds` of real time, unaffected by the time scale.
struct WaitReal {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendOn(h, detail::WaitKind::Real, seconds); }
    void await_resume() const noexcept {}
};
// Waits until the per-frame phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendOn(h, detail::WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};
// Waits until the end of this frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendOn(h, detail::WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};
// Waits until just after the next physics step.
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendOn(h, detail::WaitKind::PhysicsStep); }
    void await_resume() const noexcept {}
};
// Waits until `pred` returns true, tested once per frame.
// (The awaiters that own something have constructors: g++ 12 destroys a braced aggregate temporary
// of a co_await expression twice.)
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    bool await_ready() const { return pred(); }
    void await_suspend(Routine::Handle h) const { detail::suspendOnPredicate(h, pred); }
    void await_resume() const noexcept {}
};
// Waits until an asynchronous load is done.
struct WaitAsync {
    explicit WaitAsync(AsyncOp o) : op(std::move(o)) {}
    AsyncOp op;
    bool await_ready() const { return !op || op->done; }
    void await_suspend(Routine::Handle h) const { detail::suspendOnAsync(h, op); }
    void await_resume() const noexcept {}
};

struct Routine::ChildAwaiter {
    explicit ChildAwaiter(Routine r) : child(std::move(r)) {}
    Routine child;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Routine::Handle h) { return detail::startChild(h, std::move(child)); }
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter(std::move(*this));
}

struct RoutineHandle::Awaiter {
    explicit Awaiter(uint64_t i) : id(i) {}
    uint64_t id;
    bool await_ready() const { return !RoutineHandle(id).running(); }
    bool await_suspend(Routine::Handle h) const { return detail::waitForRoutine(h, id); }
    void await_resume() const noexcept {}
};
inline RoutineHandle::Awaiter RoutineHandle::operator co_await() const {
    return Awaiter(id_);
}

}  // namespace sky
