#pragma once
// One player profile of the save record: new-game flag, money, high score and the upgrade shop's
// unlock flags (one row per weapon, one flag per upgrade).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/persistance/IPersistant.h"

class ProfileData final : public IPersistant {
public:
    static constexpr std::int32_t MONEY_MIN = 0;
    static constexpr std::int32_t MONEY_MAX = 99999;
    // The bytes of a profile before its flags: new-game flag, money, score, rows and columns.
    static constexpr std::size_t HEADER_BYTES = 17;

    std::int32_t score = 0;
    bool isNewGame = false;
    std::vector<std::vector<bool>> unlocks;

    // A profile for a new player: new game, no money, no score, 3 rows of 8 cleared flags.
    static std::unique_ptr<ProfileData> createDefault();

    // Reading clamps the stored value into 0..99999 and keeps the clamped value.
    std::int32_t money();
    // Stores the value, then clamps it into 0..99999.
    void setMoney(std::int32_t value);
    // The stored value as it is (what write() puts in the record).
    std::int32_t storedMoney() const { return _money; }

    int getWeaponUpgradeUnlockedCount(int index) const;

    void write(ByteArray& b) const override;
    // Throws std::out_of_range when the record ends early or its unlock grid is not 3 rows by 8 flags;
    // nothing is made from a dimension before it is known to be the game's and to fit the record.
    void read(ByteArray& b) override;

private:
    std::int32_t _money = 0;
};
