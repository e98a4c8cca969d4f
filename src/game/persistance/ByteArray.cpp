/*
 * Every write goes through put() and every read passes need() first, and both move the one shared
 * position, so reading back what was just written needs a rewind() in between.
 */
#include "game/persistance/ByteArray.h"

#include <stdexcept>
#include <string>

void ByteArray::need(std::size_t count) const {
    if (bytesAvailable() < count) {
        throw std::out_of_range("End of byte array: " + std::to_string(count) + " bytes wanted at offset " +
                                std::to_string(position) + " of " + std::to_string(_bytes.size()));
    }
}

void ByteArray::put(std::uint8_t value) {
    if (position < _bytes.size()) {
        _bytes[position] = value;
    } else {
        // A position past the end is reached by filling the gap with zero bytes: with 2 bytes held
        // and position 5, three zeros go in before the value. At the end itself this changes
        // nothing.
        _bytes.resize(position);
        _bytes.push_back(value);
    }
    ++position;
}

void ByteArray::writeInt(std::int32_t value) {
    // Taken as unsigned so that the shifts work on plain bits: -2 becomes 0xFFFFFFFE and is
    // written as FF FF FF FE.
    const auto u = static_cast<std::uint32_t>(value);
    put(static_cast<std::uint8_t>(u >> 24));
    put(static_cast<std::uint8_t>(u >> 16));
    put(static_cast<std::uint8_t>(u >> 8));
    put(static_cast<std::uint8_t>(u));
}

void ByteArray::writeBoolean(bool value) {
    put(value ? 1 : 0);
}

void ByteArray::writeByte(std::uint8_t value) {
    put(value);
}

std::int32_t ByteArray::readInt() {
    need(4);
    const std::uint32_t u = (static_cast<std::uint32_t>(_bytes[position]) << 24) |
                            (static_cast<std::uint32_t>(_bytes[position + 1]) << 16) |
                            (static_cast<std::uint32_t>(_bytes[position + 2]) << 8) |
                            static_cast<std::uint32_t>(_bytes[position + 3]);
    position += 4;
    return static_cast<std::int32_t>(u);
}

bool ByteArray::readBoolean() {
    return readByte() != 0;
}

std::uint8_t ByteArray::readByte() {
    need(1);
    return _bytes[position++];
}
