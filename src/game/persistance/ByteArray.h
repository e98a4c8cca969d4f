#pragma once
// A growable byte array with a read/write position; integers are big-endian, a Boolean is one byte.
// Reading past the end throws std::out_of_range, so a short record never reads stray memory.
#include <cstddef>
#include <cstdint>
#include <vector>

class ByteArray {
public:
    ByteArray() = default;
    explicit ByteArray(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}

    const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    std::size_t length() const { return _bytes.size(); }
    std::size_t position = 0;
    std::size_t bytesAvailable() const { return position < _bytes.size() ? _bytes.size() - position : 0; }
    void rewind() { position = 0; }

    void writeInt(std::int32_t value);
    void writeBoolean(bool value);
    void writeByte(std::uint8_t value);

    std::int32_t readInt();
    // Any byte other than 0 reads as true.
    bool readBoolean();
    std::uint8_t readByte();

private:
    void need(std::size_t count) const;
    void put(std::uint8_t value);

    std::vector<std::uint8_t> _bytes;
};
