#pragma once
// A small listener list for the platform's events (taps, pointer, resize, activation).
//
// Listeners are called in the order they were added (dispatchNewestFirst: the reverse). A listener is
// identified by the id that add() returns; remove(id) forgets it. The list may change while it
// dispatches: a listener added during a dispatch is first called by the next dispatch, a listener
// removed during a dispatch is not called again, not even later in the same dispatch. Dispatching
// allocates nothing, and a signal that never had a listener holds no list at all (scene nodes carry a
// tap signal each, and most of them never take a tap).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

using ListenerId = std::uint64_t;

template <class... Args>
class EventSignal {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a listener; returns its id (never 0).
    ListenerId add(Handler handler) { return push(std::move(handler), false); }
    // Adds a listener that is removed just before its first call.
    ListenerId addOnce(Handler handler) { return push(std::move(handler), true); }

    // Removes the listener with this id; unknown ids are ignored. Returns whether one was removed.
    bool remove(ListenerId id) {
        if (!_entries) {
            return false;
        }
        for (auto& entry : *_entries) {
            if (entry.id == id && entry.alive) {
                kill(entry);
                compact();
                return true;
            }
        }
        return false;
    }

    void removeAll() {
        if (!_entries) {
            return;
        }
        for (auto& entry : *_entries) {
            if (entry.alive) {
                kill(entry);
            }
        }
        compact();
    }

    bool has(ListenerId id) const {
        if (!_entries) {
            return false;
        }
        for (const auto& entry : *_entries) {
            if (entry.id == id && entry.alive) {
                return true;
            }
        }
        return false;
    }

    std::size_t size() const { return _aliveCount; }
    bool empty() const { return _aliveCount == 0; }

    void dispatch(Args... args) {
        if (!_entries) {
            return;
        }
        std::deque<Entry>& entries = *_entries;
        const std::size_t count = entries.size();
        ++_depth;
        for (std::size_t i = 0; i < count; ++i) {
            call(entries[i], args...);
        }
        --_depth;
        compact();
    }

    // The same, but the most recently added listener is called first.
    void dispatchNewestFirst(Args... args) {
        if (!_entries) {
            return;
        }
        std::deque<Entry>& entries = *_entries;
        ++_depth;
        for (std::size_t i = entries.size(); i > 0; --i) {
            call(entries[i - 1], args...);
        }
        --_depth;
        compact();
    }

private:
    struct Entry {
        ListenerId id = 0;
        Handler handler;
        bool once = false;
        bool alive = true;
    };

    ListenerId push(Handler handler, bool once) {
        const ListenerId id = ++_nextId;
        if (!_entries) {
            _entries = std::make_unique<std::deque<Entry>>();
        }
        _entries->push_back(Entry{id, std::move(handler), once, true});
        ++_aliveCount;
        return id;
    }

    // The entry stays in place until compaction, which waits for the outermost dispatch.
    void call(Entry& entry, Args... args) {
        if (!entry.alive) {
            return;
        }
        if (entry.once) {
            kill(entry);
        }
        entry.handler(args...);
    }

    void kill(Entry& entry) {
        entry.alive = false;
        --_aliveCount;
        _dirty = true;
    }

    void compact() {
        if (_depth != 0 || !_dirty) {
            return;
        }
        std::deque<Entry>& entries = *_entries;
        std::size_t out = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].alive) {
                if (out != i) {
                    entries[out] = std::move(entries[i]);
                }
                ++out;
            }
        }
        entries.resize(out);
        _dirty = false;
    }

    // A deque keeps every entry in place while listeners are added during a dispatch. It is made with
    // the first listener and kept from then on (emptied, not freed, when the listeners go).
    std::unique_ptr<std::deque<Entry>> _entries;
    ListenerId _nextId = 0;
    std::size_t _aliveCount = 0;
    int _depth = 0;
    bool _dirty = false;
};

}  // namespace platform
