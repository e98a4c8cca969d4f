#pragma once
// A screen's buttons take no tap in the first quarter of a second after the screen opens. The second tap
// of a quick double tap is meant for the screen before: without the hold it would land on whatever button
// of the new screen lies under it (the gallery's Done lies under the main menu's Characters). The tap is
// dropped, not passed on to anything beneath; everything else about the buttons stays as it is.
//
// Every screen a player taps through holds its taps this way, from the moment it opens: the scenes of a
// scene manager as they enter (the main menu, the gallery, the pause overlay; not the battle scene, whose
// heads-up display takes taps at once), and the upgrade shop and the game-over panels as they open
// (UpgradeSceneUi::init, GameOverUi::start).
#include "platform/scene/SceneNode.h"

namespace ScreenTaps {

// Milliseconds of frames after a screen opens during which its buttons take no tap.
inline constexpr int OPENING_HOLD_MS = 250;

// Holds the taps of the screen under `root` for OPENING_HOLD_MS from now.
inline void holdOnOpening(platform::SceneNode& root) {
    root.holdTaps(OPENING_HOLD_MS);
}

}  // namespace ScreenTaps
