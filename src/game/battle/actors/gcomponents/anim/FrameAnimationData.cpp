/*
 * Builds immutable clip records, moving the name and frame list along instead of copying them.
 */
#include "game/battle/actors/gcomponents/anim/FrameAnimationData.h"

// Inside the parentheses each name means the parameter, which hides the member.
FrameAnimationData::FrameAnimationData(std::string id, int fps, std::vector<std::string> frames)
    : id(std::move(id)), fps(fps), frames(std::move(frames)) {}

std::shared_ptr<const FrameAnimationData> FrameAnimationData::create(std::string id, int fps,
                                                                     std::vector<std::string> frames) {
    return std::make_shared<const FrameAnimationData>(std::move(id), fps, std::move(frames));
}
