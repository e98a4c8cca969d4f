#pragma once
// The engine's per-frame update signal, carrying the frame time in whole milliseconds.
//
// Order rules the game relies on: the most recently added listener is called first; a listener added
// during a dispatch is not called by that dispatch (it first hears the next one); a one-time listener
// is removed just before it is called; a listener removed during a dispatch is not called afterwards.
// Dispatching allocates nothing.
#include <deque>
#include <functional>

#include "platform/runtime/EventSignal.h"

namespace platform {

class UpdateSignal {
public:
    using Handler = std::function<void(int)>;

    ListenerId add(Handler handler);
    ListenerId addOnce(Handler handler);
    bool remove(ListenerId id);
    void removeAll();
    bool has(ListenerId id) const;
    std::size_t size() const { return _aliveCount; }

    void dispatch(int milliseconds);

private:
    struct Entry {
        ListenerId id = 0;
        Handler handler;
        bool once = false;
        bool alive = true;
    };
    ListenerId push(Handler handler, bool once);
    void kill(Entry& entry);
    void compact();

    std::deque<Entry> _entries;  // oldest first; a deque keeps entries in place during a dispatch
    ListenerId _nextId = 0;
    std::size_t _aliveCount = 0;
    int _depth = 0;
    bool _dirty = false;
};

}  // namespace platform
