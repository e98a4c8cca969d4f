#pragma once
// Reads the save record at start-up (writing a default one first when none is stored), keeps it in
// memory, hands out the selected profile and writes the whole record back on push().
//
// A stored record that cannot be used (it ends early, its counts run past its end, its unlock grid is
// not 3 by 8, or it has no profile) is kept as it is under a key of its own ("save.damaged", or
// "save.damaged.2" and up when that is taken), and the game starts from the default record.
#include <memory>
#include <string>

#include "game/persistance/SaveData.h"

class ISaveStore;

class SaveGameRepository final {
public:
    static constexpr const char* KEY = "save";
    static constexpr const char* DAMAGED_KEY = "save.damaged";

    // The repository reads and writes through the store; it does not own it.
    explicit SaveGameRepository(ISaveStore* store);

    bool freshStartMode = false;

    void init();
    void selectProfile(int index);
    // The selected profile (nullptr before init()).
    ProfileData* profile() const;
    SaveData* save() const { return _save.get(); }
    // Writes the whole record to the store; false (and a log line) when the store refused it, in
    // which case the record stored before stays as it was.
    bool push();

    // The key the last damaged record was kept under, or empty.
    const std::string& damagedKey() const { return _damagedKey; }

private:
    // Null when the bytes hold a usable record; otherwise why not.
    static std::unique_ptr<SaveData> decode(const std::vector<std::uint8_t>& bytes, std::string& fault);
    void createDefault();
    void keepDamaged(const std::vector<std::uint8_t>& bytes, const std::string& fault);

    ISaveStore* _store;
    int _profileIndex = 0;
    std::unique_ptr<SaveData> _save;
    std::string _damagedKey;
};
