/*
 * Turns a player profile into bytes and back, and keeps its money within limits. write() and
 * read() must handle the same fields in the same order, since the record carries no field names or
 * tags. read() takes money as stored, and the limits are applied only when money() or setMoney()
 * runs.
 */
#include "game/persistance/ProfileData.h"

#include <algorithm>
#include <stdexcept>

#include "Constants.h"
#include "game/persistance/ByteArray.h"

std::unique_ptr<ProfileData> ProfileData::createDefault() {
    auto profile = std::make_unique<ProfileData>();
    profile->isNewGame = true;
    profile->_money = 0;
    profile->score = 0;
    profile->unlocks.assign(Constants::WEAPON_COUNT,
                            std::vector<bool>(Constants::UPGRADE_COUNT_PER_WEAPON, false));
    return profile;
}

std::int32_t ProfileData::money() {
    // A record holding 120000 gives 99999 here, and a later write() stores 99999; a write() before
    // this call puts 120000 back.
    _money = std::clamp(_money, MONEY_MIN, MONEY_MAX);
    return _money;
}

void ProfileData::setMoney(std::int32_t value) {
    _money = value;
    _money = std::clamp(_money, MONEY_MIN, MONEY_MAX);
}

int ProfileData::getWeaponUpgradeUnlockedCount(int index) const {
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= unlocks.size()) {
        return 0;
    }
    const auto& row = unlocks[static_cast<std::size_t>(index)];
    return static_cast<int>(std::count(row.begin(), row.end(), true));
}

void ProfileData::write(ByteArray& b) const {
    b.writeBoolean(isNewGame);
    b.writeInt(_money);
    b.writeInt(score);
    const auto rows = static_cast<std::int32_t>(unlocks.size());
    // The first row sets the width for all: shorter rows are padded with false, longer ones cut.
    // An empty grid is written as 0 by 0.
    const auto columns = rows > 0 ? static_cast<std::int32_t>(unlocks[0].size()) : 0;
    b.writeInt(rows);
    b.writeInt(columns);
    for (const auto& row : unlocks) {
        for (std::int32_t c = 0; c < columns; ++c) {
            b.writeBoolean(static_cast<std::size_t>(c) < row.size() && row[static_cast<std::size_t>(c)]);
        }
    }
}

void ProfileData::read(ByteArray& b) {
    isNewGame = b.readBoolean();
    _money = b.readInt();
    score = b.readInt();
    const std::int32_t rows = b.readInt();
    const std::int32_t columns = b.readInt();
    // The game's grid is one row per weapon of one flag per upgrade: any other shape is refused before
    // anything is made from it (a long thin grid of 16777216 rows by 1 would make a row per entry).
    if (rows != Constants::WEAPON_COUNT || columns != Constants::UPGRADE_COUNT_PER_WEAPON) {
        throw std::out_of_range("Unlock flags of " + std::to_string(rows) + " by " + std::to_string(columns) +
                                " instead of " + std::to_string(Constants::WEAPON_COUNT) + " by " +
                                std::to_string(Constants::UPGRADE_COUNT_PER_WEAPON));
    }
    // Each flag takes one byte, so 3 by 8 needs 24 bytes left. A throw up to here leaves unlocks
    // untouched, but isNewGame, money and score are already replaced.
    const auto flagCount = static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(columns);
    if (flagCount > b.bytesAvailable()) {
        throw std::out_of_range("Unlock flags of " + std::to_string(rows) + " by " + std::to_string(columns) +
                                " run past the end of the record");
    }
    unlocks.assign(static_cast<std::size_t>(rows),
                   std::vector<bool>(static_cast<std::size_t>(columns), false));
    for (auto& row : unlocks) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            row[c] = b.readBoolean();
        }
    }
}
