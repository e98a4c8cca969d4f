#pragma once
// A profile holding money as a stored record can hold it: any value, above 99999 too, which the money
// property itself never keeps. The profile is rewritten through its own record bytes.
#include <cstdint>

#include "game/persistance/ByteArray.h"
#include "game/persistance/ProfileData.h"

inline void setStoredMoney(ProfileData& profile, std::int32_t money) {
    ByteArray record;
    profile.write(record);
    std::vector<std::uint8_t> bytes = record.bytes();
    for (int i = 0; i < 4; ++i)  // big-endian, after the new-game flag
        bytes[1 + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(money) >> (24 - 8 * i));
    ByteArray patched(bytes);
    profile.read(patched);
}
