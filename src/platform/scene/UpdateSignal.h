#pragma once
// The engine's per-frame update signal, carrying the frame time in whole milliseconds.
//
// Order rules the game relies on: the most recently added listener is called first; a listener added
// during a dispatch is not called by that dispatch (it first hears the next one); a one-time listener
// is removed just before it is called; a listener removed during a dispatch is not called afterwards.
// Dispatching allocates nothing.
#include <cstddef>
#include <functional>

#include "platform/runtime/EventSignal.h"

namespace platform {

class UpdateSignal {
public:
    using Handler = std::function<void(int)>;

    ListenerId add(Handler handler) { return _listeners.add(std::move(handler)); }
    ListenerId addOnce(Handler handler) { return _listeners.addOnce(std::move(handler)); }
    bool remove(ListenerId id) { return _listeners.remove(id); }
    void removeAll() { _listeners.removeAll(); }
    bool has(ListenerId id) const { return _listeners.has(id); }
    std::size_t size() const { return _listeners.size(); }

    void dispatch(int milliseconds) { _listeners.dispatchNewestFirst(milliseconds); }

private:
    EventSignal<int> _listeners;
};

}  // namespace platform
