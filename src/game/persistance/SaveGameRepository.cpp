/*
 * Moves the save record between the store and memory. init() makes sure something is stored under
 * KEY, reads it and lets decode() judge it; a refused record goes through keepDamaged() before
 * createDefault() may replace it. From then on the copy in _save is the one that counts: callers
 * change it in place through profile() or save(), and nothing reaches the store until push()
 * writes the whole record. A further init() replaces _save, so pointers handed out earlier must
 * not be kept across it.
 */
#include "game/persistance/SaveGameRepository.h"

#include <iostream>
#include <stdexcept>

#include "Constants.h"
#include "game/persistance/ByteArray.h"
#include "game/persistance/ISaveStore.h"

namespace {
std::vector<std::uint8_t> encode(const SaveData& data) {
    ByteArray b;
    data.write(b);
    b.rewind();
    return b.bytes();
}

// One profile is enough for the preselected index 0, and decode() would refuse a record with none.
std::unique_ptr<SaveData> makeDefault() {
    auto data = std::make_unique<SaveData>();
    data->version = 0;
    data->profiles.push_back(ProfileData::createDefault());
    return data;
}
}  // namespace

SaveGameRepository::SaveGameRepository(ISaveStore* store) : _store(store) {}

// Returns the record, or null with the reason in fault. The record must parse, hold at least one
// profile and have a full unlock grid in every profile; one bad profile refuses the whole record.
std::unique_ptr<SaveData> SaveGameRepository::decode(const std::vector<std::uint8_t>& bytes,
                                                     std::string& fault) {
    // No failure of reading a stored record may stop the game: whatever goes wrong, the record is kept
    // aside and the default one is used.
    std::unique_ptr<SaveData> data;
    try {
        ByteArray b(bytes);
        b.rewind();
        data = std::make_unique<SaveData>();
        data->read(b);
    } catch (const std::exception& e) {
        fault = std::string("record of ") + std::to_string(bytes.size()) + " bytes cannot be read (" +
                e.what() + ")";
        return nullptr;
    }
    if (data->profiles.empty()) {
        fault = "no profile 0";
        return nullptr;
    }
    for (std::size_t i = 0; i < data->profiles.size(); ++i) {
        const auto& unlocks = data->profiles[i]->unlocks;
        // Measuring the first row is enough, since ProfileData::read() makes all rows of a grid
        // equally long.
        const std::size_t columns = unlocks.empty() ? 0 : unlocks[0].size();
        if (unlocks.size() != static_cast<std::size_t>(Constants::WEAPON_COUNT) ||
            columns != static_cast<std::size_t>(Constants::UPGRADE_COUNT_PER_WEAPON)) {
            fault = "profile " + std::to_string(i) + " has unlock flags of " +
                    std::to_string(unlocks.size()) + " by " + std::to_string(columns) + " instead of 3 by 8";
            return nullptr;
        }
    }
    return data;
}

void SaveGameRepository::keepDamaged(const std::vector<std::uint8_t>& bytes, const std::string& fault) {
    std::string key = DAMAGED_KEY;
    // Takes the first free key, so records kept earlier are not overwritten: "save.damaged", then
    // "save.damaged.2", "save.damaged.3" and so on.
    for (int n = 2; _store->has(key); ++n) {
        key = std::string(DAMAGED_KEY) + "." + std::to_string(n);
    }
    // The key is noted only after both the write and the flush succeeded, because init() takes a
    // noted key as leave to replace the record under KEY.
    if (_store->write(key, bytes) && _store->flush()) {
        _damagedKey = key;
        std::cerr << "Save game : stored save data is damaged (" << fault << "); kept it under the key \""
                  << key << "\" and starting from default save data" << std::endl;
    } else {
        std::cerr << "Save game : stored save data is damaged (" << fault
                  << ") and could not be kept under the key \"" << key << "\"" << std::endl;
    }
}

// Fills the store only; init() sets the record in memory itself, so a failed write here does not
// keep the game from starting.
void SaveGameRepository::createDefault() {
    std::cerr << "Save game : No save found, creating default save data..." << std::endl;
    auto data = makeDefault();
    const auto bytes = encode(*data);
    if (_store->write(KEY, bytes) && _store->flush()) {
        std::cerr << "Save game : New save game flushed to disk" << std::endl;
    } else {
        std::cerr << "Save game : New save game could not be written to disk" << std::endl;
    }
}

void SaveGameRepository::init() {
    // With the record removed, the has() check below finds nothing and a default one is written,
    // as on a first start.
    if (freshStartMode) {
        _store->remove(KEY);
    }
    if (!_store->has(KEY)) {
        createDefault();
    }
    std::cerr << "Loading save data from disk..." << std::endl;
    auto stored = _store->read(KEY);
    std::string fault;
    std::unique_ptr<SaveData> data;
    if (!stored) {
        fault = "could not be read";
    } else {
        data = decode(*stored, fault);
    }
    if (!data) {
        // Two failures are told apart here: bytes that were read but refused can be copied aside,
        // while bytes that could not be read cannot, so in that case KEY is left alone and the
        // default record lives in memory until a push().
        if (stored) {
            // Keep what the player had before anything replaces it.
            keepDamaged(*stored, fault);
            // Without a noted key a lasting copy is not assured, so the bytes under KEY are not
            // replaced at this point.
            if (!_damagedKey.empty()) {
                createDefault();
            }
        } else {
            std::cerr << "Save game : stored save data " << fault << "; playing with default save data"
                      << std::endl;
        }
        data = makeDefault();
    }
    std::cerr << "Save data loaded from disk!" << std::endl;
    _save = std::move(data);
}

void SaveGameRepository::selectProfile(int index) {
    // Any index is accepted, even before init(); the check is made in profile(), which answers
    // null for one that has no profile.
    _profileIndex = index;
}

ProfileData* SaveGameRepository::profile() const {
    if (!_save || _profileIndex < 0 || static_cast<std::size_t>(_profileIndex) >= _save->profiles.size()) {
        return nullptr;
    }
    return _save->profiles[static_cast<std::size_t>(_profileIndex)].get();
}

bool SaveGameRepository::push() {
    std::cerr << "Pushing new save data to disk..." << std::endl;
    if (!_save) {
        std::cerr << "Save game : nothing to push, no save data is loaded" << std::endl;
        return false;
    }
    const auto bytes = encode(*_save);
    // The flush runs only after a successful write, and a failure of either counts as a failed
    // push; the changes stay in _save, so a later push() can try again.
    if (!_store->write(KEY, bytes) || !_store->flush()) {
        std::cerr << "Save game : pushing save data to disk failed; the saved game on disk is unchanged"
                  << std::endl;
        return false;
    }
    std::cerr << "Save data pushed to disk!" << std::endl;
    return true;
}
