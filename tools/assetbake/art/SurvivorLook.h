#pragma once
// The survivor's colours, shared by the illustration of the menu and the gallery and by the battle's
// sprites seen from above, so that it is one survivor on every screen: an olive field jacket, jeans, a red
// headband over dark hair, leather straps and boots, bare hands.
#include "art/Colour.h"

namespace assetbake::survivor {

inline const Colour SKIN = Colour::hex(0xdca47c);
inline const Colour HAIR = Colour::hex(0x2e2218);
inline const Colour JACKET = Colour::hex(0x5b6b3c);
inline const Colour JEANS = Colour::hex(0x3d4b63);
inline const Colour HEADBAND = Colour::hex(0xc8301e);
// The headband's two loose ends, in its shadow.
inline const Colour HEADBAND_TAIL = Colour::hex(0xb8281a);
inline const Colour HEADBAND_TAIL_UNDER = Colour::hex(0x9a2014);
inline const Colour LEATHER = Colour::hex(0x4a3420);
inline const Colour BOOTS = Colour::hex(0x3a2a1e);
// The shotgun shells of the bandolier.
inline const Colour SHELLS = Colour::hex(0xc0281a);

}  // namespace assetbake::survivor
