#pragma once
// The completion callback of a tween or timer: any callable without arguments, kept inside the
// callback itself, so that starting tweens and timers allocates nothing (the battle starts several for
// every actor it spawns).
//
// A callable may capture up to CAPACITY bytes (a few pointers, shared pointers, a std::function); a
// larger capture does not compile. Like std::function it is copyable (tween options are passed by value),
// and it must not throw when moved. An empty std::function or a null function pointer gives an empty
// callback.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

class TweenCallback {
public:
    static constexpr std::size_t CAPACITY = 64;

    TweenCallback() noexcept = default;
    TweenCallback(std::nullptr_t) noexcept {}

    template <class F, class Fn = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<Fn, TweenCallback> && std::is_invocable_v<Fn&>>>
    TweenCallback(F&& callable) {
        static_assert(sizeof(Fn) <= CAPACITY, "the callback captures too much to be kept without allocating");
        static_assert(alignof(Fn) <= alignof(std::max_align_t), "the callback's capture is over-aligned");
        static_assert(std::is_nothrow_move_constructible_v<Fn>, "the callback must not throw when moved");
        static_assert(std::is_copy_constructible_v<Fn>, "the callback must be copyable");
        if constexpr (std::is_constructible_v<bool, const Fn&>) {
            if (!static_cast<bool>(callable)) {
                return;  // an empty std::function or a null function pointer
            }
        }
        ::new (static_cast<void*>(_storage)) Fn(std::forward<F>(callable));
        _ops = &OPS<Fn>;
    }

    TweenCallback(TweenCallback&& other) noexcept { take(other); }
    TweenCallback& operator=(TweenCallback&& other) noexcept {
        if (this != &other) {
            reset();
            take(other);
        }
        return *this;
    }
    TweenCallback& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    TweenCallback(const TweenCallback& other) { copy(other); }
    TweenCallback& operator=(const TweenCallback& other) {
        if (this != &other) {
            TweenCallback copied(other);
            *this = std::move(copied);
        }
        return *this;
    }
    ~TweenCallback() { reset(); }

    explicit operator bool() const noexcept { return _ops != nullptr; }
    // Calls the callable; an empty callback does nothing.
    void operator()() {
        if (_ops != nullptr) {
            _ops->call(_storage);
        }
    }

private:
    struct Ops {
        void (*call)(void* self);
        void (*moveTo)(void* self, void* to) noexcept;
        void (*copyTo)(const void* self, void* to);
        void (*destroy)(void* self) noexcept;
    };

    template <class Fn>
    static constexpr Ops OPS = {
        [](void* self) { (*static_cast<Fn*>(self))(); },
        [](void* self, void* to) noexcept {
            ::new (to) Fn(std::move(*static_cast<Fn*>(self)));
            static_cast<Fn*>(self)->~Fn();
        },
        [](const void* self, void* to) { ::new (to) Fn(*static_cast<const Fn*>(self)); },
        [](void* self) noexcept { static_cast<Fn*>(self)->~Fn(); },
    };

    void reset() noexcept {
        if (_ops != nullptr) {
            const Ops* ops = _ops;
            _ops = nullptr;
            ops->destroy(_storage);
        }
    }
    void take(TweenCallback& other) noexcept {
        if (other._ops != nullptr) {
            other._ops->moveTo(other._storage, _storage);
            _ops = other._ops;
            other._ops = nullptr;
        }
    }

    void copy(const TweenCallback& other) {
        if (other._ops != nullptr) {
            other._ops->copyTo(other._storage, _storage);
            _ops = other._ops;
        }
    }

    alignas(std::max_align_t) unsigned char _storage[CAPACITY];
    const Ops* _ops = nullptr;
};

}  // namespace platform
