/*
 * Keeps each record as bytes in a map under its key, copied in and out, so that a caller's later
 * edits do not reach the stored record.
 */
#pragma once
// A save store in memory, with switches that make writes or flushes fail.
#include <map>

#include "game/persistance/ISaveStore.h"

class MemorySaveStore : public ISaveStore {
public:
    std::map<std::string, std::vector<std::uint8_t>> values;
    bool failWrites = false;
    bool failFlush = false;
    int writeCount = 0;
    int flushCount = 0;

    bool has(const std::string& key) const override { return values.count(key) != 0; }
    std::optional<std::vector<std::uint8_t>> read(const std::string& key) const override {
        auto it = values.find(key);
        if (it == values.end())
            return std::nullopt;
        return it->second;
    }
    bool write(const std::string& key, const std::vector<std::uint8_t>& bytes) override {
        // Counted before the switch is checked, so refused writes count too; a refused write
        // leaves the key's old bytes in place.
        ++writeCount;
        if (failWrites)
            return false;
        values[key] = bytes;
        return true;
    }
    void remove(const std::string& key) override { values.erase(key); }
    bool flush() override {
        ++flushCount;
        // A failed flush undoes nothing: earlier writes stay readable.
        return !failFlush;
    }
};
