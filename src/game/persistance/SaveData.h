#pragma once
// The save record: a version and the player profiles.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/persistance/IPersistant.h"
#include "game/persistance/ProfileData.h"

class SaveData final : public IPersistant {
public:
    std::int32_t version = 0;
    std::vector<std::unique_ptr<ProfileData>> profiles;

    void write(ByteArray& b) const override;
    // Replaces the profiles by the ones in the record. Throws std::out_of_range on a record that ends
    // before its counts say, checked before anything is made from a count (the profiles are then left as
    // they were).
    void read(ByteArray& b) override;
};
