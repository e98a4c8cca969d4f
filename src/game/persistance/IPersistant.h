#pragma once
class ByteArray;

// A record that is kept in the save store.
class IPersistant {
public:
    virtual ~IPersistant() = default;
    virtual void write(ByteArray& b) const = 0;
    virtual void read(ByteArray& b) = 0;
};
