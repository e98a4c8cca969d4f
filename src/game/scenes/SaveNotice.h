#pragma once
// The one line that tells the player of save trouble (progress that cannot be saved and why, or a damaged
// record set aside), on the screens the player looks at next: the main menu and the upgrade shop.
#include "platform/scene/SceneNode.h"

class SaveNotice {
public:
    static constexpr const char* NODE = "SaveNotice";
    // In the battle font; the longest line is about 195 units wide.
    static constexpr float SCALE = 0.3f;

    // When the save record holds a line the player has not been shown, a text node named NODE under
    // parent, centred on (x, y), showing it; the line then counts as shown. Otherwise nothing (nullptr).
    static platform::SceneNode* show(platform::SceneNode& parent, float x, float y);
};
