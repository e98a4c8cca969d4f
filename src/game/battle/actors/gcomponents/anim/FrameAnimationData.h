#pragma once
// A frame clip: its name, its rate and the ids of its frame images, in playing order, in the atlas of the
// GFrameAnimation that plays it. Made once (per actor kind or weapon) and never changed; every player of
// the clip shares the record.
//
//     auto walk = FrameAnimationData::create("walk", 24, StringHelper::getIndexPatternFromSuffix("FeetWalk",
//     0, 20));
#include <memory>
#include <string>
#include <vector>

class FrameAnimationData {
public:
    static std::shared_ptr<const FrameAnimationData> create(std::string id, int fps,
                                                            std::vector<std::string> frames);

    const std::string id;
    const int fps;
    const std::vector<std::string> frames;

    FrameAnimationData(std::string id, int fps, std::vector<std::string> frames);
};
