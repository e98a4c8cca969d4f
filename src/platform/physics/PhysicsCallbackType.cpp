/*
 * Hands each new callback type the lowest free bit of one 64-bit mask shared by the program, and
 * frees it on destruction, so later types reuse it.
 */
#include <stdexcept>

#include "platform/physics/PhysicsTypes.h"

namespace platform {

namespace {
std::uint64_t g_usedBits = 0;
}

PhysicsCallbackType::PhysicsCallbackType() {
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if ((g_usedBits & bit) == 0) {
            g_usedBits |= bit;
            _bit = bit;
            return;
        }
    }
    throw std::logic_error("No more than 64 physics callback types can exist at once.");
}

PhysicsCallbackType::~PhysicsCallbackType() {
    g_usedBits &= ~_bit;
}

}  // namespace platform
