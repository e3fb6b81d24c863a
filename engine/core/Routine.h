#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct WaitSpec {
    enum class Kind { Frame, Seconds, Realtime, EndOfFrame, FixedStep, Condition };
    Kind kind = Kind::Frame;
    double seconds = 0.0;
    std::function<bool()> condition;  // Condition: resume once it returns true
};

// Waits. Any type with `WaitSpec ToSpec() const` can be awaited in a routine.
struct NextFrame {
    WaitSpec ToSpec() const { return {WaitSpec::Kind::Frame, 0.0, {}}; }
};
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    WaitSpec ToSpec() const { return {WaitSpec::Kind::Seconds, seconds, {}}; }
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    WaitSpec ToSpec() const { return {WaitSpec::Kind::Realtime, seconds, {}}; }
};
struct WaitForEndOfFrame {
    WaitSpec ToSpec() const { return {WaitSpec::Kind::EndOfFrame, 0.0, {}}; }
};
struct WaitForFixedUpdate {
    WaitSpec ToSpec() const { return {WaitSpec::Kind::FixedStep, 0.0, {}}; }
};
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    WaitSpec ToSpec() const { return {WaitSpec::Kind::Condition, 0.0, condition}; }
};
struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    WaitSpec ToSpec() const {
        auto c = condition;
        return {WaitSpec::Kind::Condition, 0.0, [c] { return !c(); }};
    }
};

// The return type of a routine (a C++20 coroutine), started with
// Behaviour::StartRoutine. Its first step runs inside the start call.
// Coroutine lambdas must not capture: their captures dangle after the first
// suspension. Use member coroutines, or pass values as parameters.
//
// A wait that owns something (WaitUntil, WaitWhile: a condition and what its
// lambda captured) is awaited by name, never as a temporary:
//     engine::WaitWhile busy([self] { return self && self->Busy(); });
//     co_await busy;
// GCC 12 destroys a temporary in a co_await operand twice, which released a
// captured handle's life record under its object (a use-after-free at world
// teardown). Awaiting such a temporary does not compile; waits with nothing to
// destroy (NextFrame, WaitForSeconds, a routine handle) may be temporaries.
class Routine {
public:
    struct promise_type {
        WaitSpec wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // Owns nothing, so the compiler's extra destruction of it is harmless.
        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept {}
            void await_resume() const noexcept {}
        };
        template <class W>
        Awaiter await_transform(const W& w) {
            wait = w.ToSpec();
            return {};
        }
        template <class W>
            requires(!std::is_reference_v<W> && std::is_trivially_destructible_v<W>)
        Awaiter await_transform(W&& w) {
            wait = w.ToSpec();
            return {};
        }
        // A temporary wait that owns something: name it first (see above).
        template <class W>
            requires(!std::is_reference_v<W> && !std::is_trivially_destructible_v<W>)
        Awaiter await_transform(W&& w) = delete;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    Handle Release() { return std::exchange(_handle, {}); }
    explicit operator bool() const { return static_cast<bool>(_handle); }

private:
    Handle _handle;
};

// Names a started routine. Stale handles are harmless: stopping a finished
// routine does nothing. Awaiting a handle waits until that routine finishes.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsRunning() const;
    explicit operator bool() const { return id != 0; }
    WaitSpec ToSpec() const;
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
