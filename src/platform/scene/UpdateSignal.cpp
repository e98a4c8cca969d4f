/*
 * Keeps listeners in the order they were added and calls them from the back. Removal happens in
 * two steps: kill() marks an entry dead, and compact() erases dead entries once no dispatch is
 * running, so the indexes a dispatch walks by stay valid.
 */
#include "platform/scene/UpdateSignal.h"

namespace platform {

ListenerId UpdateSignal::add(Handler handler) {
    return push(std::move(handler), false);
}

ListenerId UpdateSignal::addOnce(Handler handler) {
    return push(std::move(handler), true);
}

ListenerId UpdateSignal::push(Handler handler, bool once) {
    const ListenerId id = ++_nextId;
    _entries.push_back(Entry{id, std::move(handler), once, true});
    ++_aliveCount;
    return id;
}

void UpdateSignal::kill(Entry& entry) {
    entry.alive = false;
    --_aliveCount;
    _dirty = true;
}

bool UpdateSignal::remove(ListenerId id) {
    for (auto& entry : _entries) {
        if (entry.id == id && entry.alive) {
            kill(entry);
            compact();
            return true;
        }
    }
    return false;
}

void UpdateSignal::removeAll() {
    for (auto& entry : _entries) {
        if (entry.alive) {
            kill(entry);
        }
    }
    compact();
}

bool UpdateSignal::has(ListenerId id) const {
    for (const auto& entry : _entries) {
        if (entry.id == id && entry.alive) {
            return true;
        }
    }
    return false;
}

void UpdateSignal::dispatch(int milliseconds) {
    // Only the listeners present when the dispatch starts, newest first.
    std::size_t i = _entries.size();
    // The depth is a count, not a flag, because a handler may dispatch again; the erasing waits
    // for the outermost dispatch.
    ++_depth;
    while (i > 0) {
        --i;
        Entry& entry = _entries[i];
        if (!entry.alive) {
            continue;
        }
        // Killed before its call, so a nested dispatch made by the handler does not call it a
        // second time.
        if (entry.once) {
            kill(entry);
        }
        entry.handler(milliseconds);
    }
    --_depth;
    compact();
}

void UpdateSignal::compact() {
    if (_depth != 0 || !_dirty) {
        return;
    }
    // Slides live entries down without reordering them, since dispatch relies on their order: with
    // the second of three dead, the third moves to index 1 and the size becomes 2.
    std::size_t out = 0;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].alive) {
            if (out != i) {
                _entries[out] = std::move(_entries[i]);
            }
            ++out;
        }
    }
    _entries.resize(out);
    _dirty = false;
}

}  // namespace platform
