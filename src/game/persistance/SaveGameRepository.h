#pragma once
// Reads the save record at start-up (writing a default one first when none is stored), keeps it in
// memory, hands out the selected profile and writes the whole record back on push().
//
// A stored record that cannot be used (it ends early, its counts run past its end, its unlock grid is
// not 3 by 8, it has no profile, or it is far too large to be one) is moved as it is to a key of its own
// ("save.damaged", or "save.damaged.2" and up when that is taken), and the game starts from the default
// record.
//
// Save trouble is told to the player, not only to the log: the repository keeps the latest trouble as
// one plain line (a damaged record set aside, or that progress cannot be saved and why) until a screen
// shows it (takeNotice). The same trouble again is not told twice; another one is. A push that succeeds
// clears a "cannot be saved" line that has not been shown yet.
#include <memory>
#include <string>

#include "game/persistance/ISaveStore.h"
#include "game/persistance/SaveData.h"

class SaveGameRepository final {
public:
    static constexpr const char* KEY = "save";
    static constexpr const char* DAMAGED_KEY = "save.damaged";

    static constexpr const char* NOTICE_SET_ASIDE = "A DAMAGED SAVE WAS SET ASIDE";
    static constexpr const char* NOTICE_UNREADABLE = "THE SAVE CANNOT BE READ";
    // "PROGRESS CANNOT BE SAVED: " and the trouble in a few plain words.
    static std::string noticeCannotBeSaved(SaveTrouble trouble);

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

    // The line the player has not been shown yet, or empty.
    const std::string& pendingNotice() const;
    // The pending line, marked shown (empty when there is none).
    std::string takeNotice();

private:
    // Null when the bytes hold a usable record; otherwise why not.
    static std::unique_ptr<SaveData> decode(const std::vector<std::uint8_t>& bytes, std::string& fault);
    // Writes the default record; false when the store refused it.
    bool createDefault(const char* why);
    // Moves the stored record to a free damaged key; false when it stays where it is.
    bool setAside(const std::string& fault);
    // Keeps the line for the player unless it is the trouble already told.
    void tell(const std::string& notice, bool cannotBeSaved);

    ISaveStore* _store;
    int _profileIndex = 0;
    std::unique_ptr<SaveData> _save;
    std::string _damagedKey;
    std::string _notice;
    bool _noticePending = false;
    bool _noticeIsSaveFault = false;
};
