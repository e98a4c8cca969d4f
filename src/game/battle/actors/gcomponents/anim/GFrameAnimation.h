#pragma once
// Shows one frame of a clip at a time and moves the clip on with time: the feet and torsos of the
// survivor and the enemies, and the whole figure of the spawner.
//
// A textured quad (platform::Image) whose texture is the sub-image of `atlas` named by the current
// frame id. Each time its node is drawn while a clip plays, the frame time of the engine's current frame
// (milliseconds, scaled by timeScale) is added to the elapsed time; every 1/fps seconds of it moves one
// frame on, leftover time carries over and a long frame moves several frames in one draw. A looped clip
// wraps from its last frame to its first; a clip played once shows frames 0 to n-1, then calls its
// completion callback (once, with this component), stops and rests on frame 0; a callback that plays a
// clip itself (the next one, with a callback of its own) leaves that clip playing. A stopped clip keeps the
// texture it shows. Actor views are drawn once a frame (by the game camera only), so a clip moves on once
// a frame.
//
//     auto* feet = node->addComponent<GFrameAnimation>();
//     feet->atlas = G::assets()->getAtlas("AtlasPlayer");   // before the first play
//     feet->playLooped(WALK);
//     feet->timeScale = 0;                                   // holds the clip on its frame
#include <functional>
#include <memory>

#include "platform/scene/Image.h"

class FrameAnimationData;

namespace platform {
class TextureAtlas;
}

class GFrameAnimation final : public platform::Image {
public:
    using Completion = std::function<void(GFrameAnimation&)>;

    // The atlas whose sub-images the frame ids name.
    const platform::TextureAtlas* atlas = nullptr;
    // Multiplier of the elapsed time; 0 holds the clip on its frame.
    double timeScale = 1;

    // stop(), then plays the clip once from frame 0, showing its first frame at once.
    void play(std::shared_ptr<const FrameAnimationData> animation, Completion onComplete = nullptr);
    // play() without a callback, looped.
    void playLooped(std::shared_ptr<const FrameAnimationData> animation);
    // Clears the callback, the playing and looped flags, the frame index and the elapsed time; the clip
    // and the texture shown stay.
    void stop();

    const std::shared_ptr<const FrameAnimationData>& current() const { return _current; }
    int frameIndex() const { return _frameIndex; }
    bool isPlaying() const { return _isPlaying; }
    bool isLooped() const { return _isLooped; }

    // The frame advance, then the quad's draw.
    void render(platform::GpuContext& gpu) override;

private:
    void showFrame();

    std::shared_ptr<const FrameAnimationData> _current;
    int _frameIndex = 0;
    double _elapsed = 0;
    bool _isPlaying = false;
    bool _isLooped = false;
    Completion _onComplete;
    // Counts the clips started, so that a completion callback that starts another is seen.
    unsigned _plays = 0;
};
