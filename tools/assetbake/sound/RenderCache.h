#pragma once
// Remembers rendered notes: a loop plays the same hit or chord tone many times, and a note with
// the same settings renders to the same samples, so each is made once.
#include <cstdint>
#include <map>

#include "Dsp.h"

namespace assetbake::sound {

class RenderCache {
public:
    // The key packs an instrument tag and three small settings (each below 2^16).
    template <class Render>
    const Mono& get(std::uint32_t tag, std::uint32_t a, std::uint32_t b, std::uint32_t c, Render render) {
        std::uint64_t key = (std::uint64_t{tag & 0xFFFFu} << 48) | (std::uint64_t{a & 0xFFFFu} << 32) |
                            (std::uint64_t{b & 0xFFFFu} << 16) | std::uint64_t{c & 0xFFFFu};
        auto found = _notes.find(key);
        if (found == _notes.end())
            found = _notes.emplace(key, render()).first;
        return found->second;
    }

private:
    std::map<std::uint64_t, Mono> _notes;
};

}  // namespace assetbake::sound
