#pragma once
// The survivor's colours, shared by the illustration of the menu and the gallery and by the battle's
// sprites seen from above, so that it is one survivor on every screen: an olive field jacket, jeans, a red
// headband over dark hair, leather straps and boots, bare hands.
#include "art/Colour.h"

namespace assetbake::survivor {

inline Colour skin() {
    return Colour::hex(0xdca47c);
}
inline Colour hair() {
    return Colour::hex(0x2e2218);
}
inline Colour jacket() {
    return Colour::hex(0x5b6b3c);
}
inline Colour jeans() {
    return Colour::hex(0x3d4b63);
}
inline Colour headband() {
    return Colour::hex(0xc8301e);
}
// The headband's two loose ends, in its shadow.
inline Colour headbandTail() {
    return Colour::hex(0xb8281a);
}
inline Colour headbandTailUnder() {
    return Colour::hex(0x9a2014);
}
inline Colour leather() {
    return Colour::hex(0x4a3420);
}
inline Colour boots() {
    return Colour::hex(0x3a2a1e);
}
// The shotgun shells of the bandolier.
inline Colour shells() {
    return Colour::hex(0xc0281a);
}

}  // namespace assetbake::survivor
