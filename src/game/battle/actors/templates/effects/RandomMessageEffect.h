#pragma once
// The survivor's quip at the first wave of a battle: one of 38 lines, in FontUIBattle at scale 0.25,
// hanging above the survivor (SpeechSystem keeps the root on the living survivor's body).
//
// The line is messages()[floor(r * 38)] for one draw r of the random table. The root starts at scale 0,
// grows to full size from 1 s to 1.5 s, and fades out from TIME - 0.5 = 4.5 s to 5 s (both tweens listed,
// easing quadratically out); the text node is at (-34, -52) from the root, left-aligned and vertically
// centred. Layer 5 (with the survivor), lifetime TIME + 1 = 6 s, with the SpeechCom mark.
#include <array>
#include <string_view>

#include "game/battle/actors/templates/IEffectTemplate.h"

class RandomMessageEffect : public IEffectTemplate {
public:
    static constexpr double TIME = 5;
    static constexpr std::size_t MESSAGE_COUNT = 38;

    // The quips, in their fixed order: capitals, digits, spaces and ! ' ) . : ? only; four of them in two
    // lines.
    static const std::array<std::string_view, MESSAGE_COUNT>& messages() { return _messages; }

    Entity* create(double x, double y, double dx, double dy) override;

private:
    static const std::array<std::string_view, MESSAGE_COUNT> _messages;
};
