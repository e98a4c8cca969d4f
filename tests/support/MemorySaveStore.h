#pragma once
// A save store in memory, with switches that make reads, writes or flushes fail, and the trouble they
// report.
#include <map>

#include "game/persistance/ISaveStore.h"

class MemorySaveStore : public ISaveStore {
public:
    std::map<std::string, std::vector<std::uint8_t>> values;
    bool failReads = false;   // of a key that holds bytes
    bool failWrites = false;  // writes and renames
    bool failFlush = false;
    // What a failed read, write, rename or flush reports.
    SaveTrouble trouble = SaveTrouble::DiskFull;
    int writeCount = 0;
    int flushCount = 0;

    bool has(const std::string& key) const override { return values.count(key) != 0; }
    std::optional<std::vector<std::uint8_t>> read(const std::string& key) const override {
        auto it = values.find(key);
        if (it == values.end())
            return std::nullopt;
        if (failReads) {
            fail();
            return std::nullopt;
        }
        return it->second;
    }
    bool write(const std::string& key, const std::vector<std::uint8_t>& bytes) override {
        ++writeCount;
        if (failWrites)
            return fail();
        values[key] = bytes;
        return true;
    }
    void remove(const std::string& key) override { values.erase(key); }
    bool rename(const std::string& key, const std::string& newKey) override {
        auto it = values.find(key);
        if (failWrites || it == values.end() || values.count(newKey) != 0)
            return fail();
        values[newKey] = std::move(it->second);
        values.erase(key);
        return true;
    }
    bool flush() override {
        ++flushCount;
        return failFlush ? fail() : true;
    }
    SaveTrouble lastTrouble() const override { return _last; }

private:
    bool fail() const {
        _last = trouble;
        return false;
    }
    mutable SaveTrouble _last = SaveTrouble::None;
};
