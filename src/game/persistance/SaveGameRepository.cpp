#include "game/persistance/SaveGameRepository.h"

#include <iostream>
#include <stdexcept>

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

std::string SaveGameRepository::noticeCannotBeSaved(SaveTrouble trouble) {
    struct Reason {
        SaveTrouble trouble;
        const char* words;
    };
    static constexpr Reason REASONS[] = {
        {SaveTrouble::NoDataFolder, "THERE IS NO DATA FOLDER"},
        {SaveTrouble::NotAFile, "ITS PLACE IS TAKEN"},
        {SaveTrouble::DiskFull, "THE DISK IS FULL"},
        {SaveTrouble::ReadOnly, "THE DISK IS READ-ONLY"},
        {SaveTrouble::NotAllowed, "WRITING IS NOT ALLOWED"},
        {SaveTrouble::FileSizeLimit, "A FILE SIZE LIMIT IS SET"},
    };
    const char* why = "WRITING FAILED";
    for (const Reason& reason : REASONS) {
        if (reason.trouble == trouble) {
            why = reason.words;
        }
    }
    return std::string("PROGRESS CANNOT BE SAVED: ") + why;
}

std::unique_ptr<SaveData> SaveGameRepository::decode(const std::vector<std::uint8_t>& bytes,
                                                     std::string& fault) {
    // No failure of reading a stored record may stop the game: whatever goes wrong, the record is kept
    // aside and the default one is used. The reader refuses an unlock grid of any shape but the game's.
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
    return data;
}

void SaveGameRepository::tell(const std::string& notice, bool cannotBeSaved) {
    if (notice == _notice) {
        return;  // the trouble the player has been told of (or is about to be) still stands
    }
    _notice = notice;
    _noticePending = true;
    _noticeIsSaveFault = cannotBeSaved;
}

const std::string& SaveGameRepository::pendingNotice() const {
    static const std::string none;
    return _noticePending ? _notice : none;
}

std::string SaveGameRepository::takeNotice() {
    if (!_noticePending) {
        return {};
    }
    _noticePending = false;
    return _notice;
}

bool SaveGameRepository::setAside(const std::string& fault) {
    std::string key = DAMAGED_KEY;
    for (int n = 2; _store->has(key); ++n) {
        key = std::string(DAMAGED_KEY) + "." + std::to_string(n);
    }
    if (_store->rename(KEY, key) && _store->flush()) {
        _damagedKey = key;
        std::cerr << "Save game : stored save data is damaged (" << fault << "); kept it under the key \""
                  << key << "\" and starting from default save data" << std::endl;
        tell(NOTICE_SET_ASIDE, false);
        return true;
    }
    std::cerr << "Save game : stored save data is damaged (" << fault
              << ") and could not be kept under the key \"" << key << "\"" << std::endl;
    tell(noticeCannotBeSaved(_store->lastTrouble()), true);
    return false;
}

bool SaveGameRepository::createDefault(const char* why) {
    std::cerr << "Save game : " << why << ", creating default save data..." << std::endl;
    const auto bytes = encode(*makeDefault());
    if (_store->write(KEY, bytes) && _store->flush()) {
        std::cerr << "Save game : New save game flushed to disk" << std::endl;
        return true;
    }
    std::cerr << "Save game : New save game could not be written to disk" << std::endl;
    tell(noticeCannotBeSaved(_store->lastTrouble()), true);
    return false;
}

void SaveGameRepository::init() {
    if (freshStartMode) {
        _store->remove(KEY);
    }
    if (!_store->has(KEY) && !createDefault("No save found")) {
        std::cerr << "Save game : playing with default save data" << std::endl;
        _save = makeDefault();
        return;
    }
    std::cerr << "Loading save data from disk..." << std::endl;
    const auto stored = _store->read(KEY);
    std::string fault;
    std::unique_ptr<SaveData> data;
    if (stored) {
        data = decode(*stored, fault);
    } else if (_store->lastTrouble() == SaveTrouble::TooLarge) {
        fault = "far larger than a save record";
    }
    if (!data) {
        if (!fault.empty()) {
            // Keep what the player had before anything replaces it.
            if (setAside(fault)) {
                createDefault("The damaged save data was set aside");
            }
        } else {
            const SaveTrouble trouble = _store->lastTrouble();
            std::cerr << "Save game : stored save data could not be read; playing with default save data"
                      << std::endl;
            tell(trouble == SaveTrouble::NotAFile ? noticeCannotBeSaved(trouble) : NOTICE_UNREADABLE,
                 trouble == SaveTrouble::NotAFile);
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
    if (!_store->write(KEY, bytes) || !_store->flush()) {
        std::cerr << "Save game : pushing save data to disk failed; the saved game on disk is unchanged"
                  << std::endl;
        tell(noticeCannotBeSaved(_store->lastTrouble()), true);
        return false;
    }
    std::cerr << "Save data pushed to disk!" << std::endl;
    if (_noticeIsSaveFault) {
        // Saving works again: a line not shown yet is no longer true, and a later failure is news.
        _notice.clear();
        _noticePending = false;
        _noticeIsSaveFault = false;
    }
    return true;
}
