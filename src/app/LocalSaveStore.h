#pragma once
// The save repository's store over the runtime's local store. Store errors become a false result with a
// log line naming the store, the key and the reason, and the trouble they were is kept (lastTrouble).
//
// Without a user data folder there is no store: nothing is stored, every write fails with the trouble
// NoDataFolder, and the game plays on with what it has in memory.
#include <optional>
#include <string>

#include "game/persistance/ISaveStore.h"
#include "platform/store/LocalStore.h"

class LocalSaveStore final : public ISaveStore {
public:
    // The local store `name` in the user's data folder (or under baseFolder when given).
    explicit LocalSaveStore(const std::string& name, const std::string& baseFolder = "");

    bool has(const std::string& key) const override;
    std::optional<std::vector<std::uint8_t>> read(const std::string& key) const override;
    bool write(const std::string& key, const std::vector<std::uint8_t>& bytes) override;
    void remove(const std::string& key) override;
    bool rename(const std::string& key, const std::string& newKey) override;
    bool flush() override;
    SaveTrouble lastTrouble() const override { return _trouble; }

private:
    std::optional<platform::LocalStore> _store;
    mutable SaveTrouble _trouble = SaveTrouble::None;
};
