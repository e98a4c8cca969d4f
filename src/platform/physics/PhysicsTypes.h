#pragma once
// Small value types of the physics layer: body types, shape filters and callback types.
#include <cstdint>

namespace platform {

enum class BodyType { Dynamic, Kinematic };

// Which shapes interact. Two shapes interact when each one's group shares a bit with the other's mask.
// When either shape is a sensor the sensor pair (sensorGroup, sensorMask) of both decides; otherwise the
// collision pair (collisionGroup, collisionMask) of both. A group left out is 1, a mask left out has
// every bit set (-1).
struct ShapeFilter {
    static constexpr std::int32_t ALL_BITS = -1;

    std::int32_t collisionGroup = 1;
    std::int32_t collisionMask = ALL_BITS;
    std::int32_t sensorGroup = 1;
    std::int32_t sensorMask = ALL_BITS;

    bool operator==(const ShapeFilter&) const = default;

    static bool solidPairInteracts(const ShapeFilter& a, const ShapeFilter& b) {
        return (a.collisionGroup & b.collisionMask) != 0 && (b.collisionGroup & a.collisionMask) != 0;
    }
    static bool sensorPairInteracts(const ShapeFilter& a, const ShapeFilter& b) {
        return (a.sensorGroup & b.sensorMask) != 0 && (b.sensorGroup & a.sensorMask) != 0;
    }
};

// A tag that bodies carry so that sensor listeners can pick the interactions they care about. Every
// object made is a distinct tag for as long as it lives; at most 64 exist at once.
class PhysicsCallbackType {
public:
    // Throws std::logic_error when 64 callback types already exist.
    PhysicsCallbackType();
    ~PhysicsCallbackType();
    PhysicsCallbackType(const PhysicsCallbackType&) = delete;
    PhysicsCallbackType& operator=(const PhysicsCallbackType&) = delete;

    std::uint64_t bit() const { return _bit; }

private:
    std::uint64_t _bit;
};

}  // namespace platform
