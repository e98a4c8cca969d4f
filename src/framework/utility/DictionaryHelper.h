/*
 * Small templates over map types that offer size, clear and key-value entries.
 */
#pragma once
#include <cstddef>
#include <vector>

// Operations on maps.
class DictionaryHelper {
public:
    template <class Map>
    static int getLength(const Map& map) {
        return static_cast<int>(map.size());
    }
    template <class Map>
    static void clear(Map& map) {
        map.clear();
    }
    // The values, one per key.
    template <class Map>
    static std::vector<typename Map::mapped_type> toArray(const Map& map) {
        std::vector<typename Map::mapped_type> values;
        // Reserving one slot per entry avoids regrowth; the values follow the map's own iteration
        // order.
        values.reserve(map.size());
        for (const auto& entry : map)
            values.push_back(entry.second);
        return values;
    }
};
