/*
 * Writes the version, the profile count and each profile in turn, and reads them back in that
 * order into a separate list, which takes the place of the old one only once every profile has
 * been read.
 */
#include "game/persistance/SaveData.h"

#include <stdexcept>
#include <string>

#include "game/persistance/ByteArray.h"

void SaveData::write(ByteArray& b) const {
    b.writeInt(version);
    b.writeInt(static_cast<std::int32_t>(profiles.size()));
    for (const auto& profile : profiles) {
        profile->write(b);
    }
}

void SaveData::read(ByteArray& b) {
    const std::int32_t readVersion = b.readInt();
    const std::int32_t count = b.readInt();
    if (count < 0) {
        throw std::out_of_range("Negative profile count " + std::to_string(count));
    }
    // A profile takes at least its 17 header bytes, so a count of 3 is refused with fewer than 51
    // bytes left, before the loop makes a single profile.
    if (static_cast<std::uint64_t>(count) * ProfileData::HEADER_BYTES > b.bytesAvailable()) {
        throw std::out_of_range("Profile count " + std::to_string(count) +
                                " runs past the end of the record");
    }
    std::vector<std::unique_ptr<ProfileData>> readProfiles;
    for (std::int32_t i = 0; i < count; ++i) {
        auto profile = std::make_unique<ProfileData>();
        profile->read(b);
        readProfiles.push_back(std::move(profile));
    }
    version = readVersion;
    profiles = std::move(readProfiles);
}
