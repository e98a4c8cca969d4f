#pragma once
// The character gallery: five portraits, the description of the selected one and the Done button.
#include <array>
#include <vector>

#include "framework/scenes/BaseScene.h"

namespace platform {
class SceneNode;
class Text;
}  // namespace platform

class CharacterScene : public BaseScene {
public:
    static constexpr std::array<const char*, 5> PORTRAITS = {"ButtonPlayer", "ButtonStandard", "ButtonBrute",
                                                             "ButtonMartha", "ButtonSpore"};
    static const std::array<const char*, 5> DESCRIPTIONS;

    void onEnter() override;

private:
    void deselectAll();
    void select(platform::SceneNode& portrait);

    std::vector<platform::SceneNode*> _portraits;
    platform::Text* _description = nullptr;
};
