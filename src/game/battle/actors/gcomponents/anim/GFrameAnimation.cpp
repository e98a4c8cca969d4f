/*
 * Advances a clip from inside the draw call: play() resets the state through stop() and shows
 * frame 0, then render() turns elapsed time into frame steps, sets the texture and leaves the
 * drawing to Image.
 */
#include "game/battle/actors/gcomponents/anim/GFrameAnimation.h"

#include "game/battle/actors/gcomponents/anim/FrameAnimationData.h"
#include "platform/scene/GpuContext.h"
#include "platform/texture/TextureAtlas.h"

void GFrameAnimation::play(std::shared_ptr<const FrameAnimationData> animation, Completion onComplete) {
    stop();
    ++_plays;
    _onComplete = std::move(onComplete);
    _current = std::move(animation);
    _isPlaying = true;
    showFrame();
}

void GFrameAnimation::playLooped(std::shared_ptr<const FrameAnimationData> animation) {
    play(std::move(animation));
    // Set after play(), whose stop() clears the flag.
    _isLooped = true;
}

void GFrameAnimation::stop() {
    _onComplete = nullptr;
    _isPlaying = false;
    _isLooped = false;
    _frameIndex = 0;
    _elapsed = 0;
}

void GFrameAnimation::showFrame() {
    if (!_current || _current->frames.empty())
        return;
    setTexture(atlas ? atlas->getTexture(_current->frames[static_cast<std::size_t>(_frameIndex)]) : nullptr);
}

void GFrameAnimation::render(platform::GpuContext& gpu) {
    if (_isPlaying && _current) {
        _elapsed += gpu.frameTime() * 0.001 * timeScale;
        const double step = 1.0 / _current->fps;
        const int count = static_cast<int>(_current->frames.size());
        // At 24 fps a step is about 0.0417 s, so a frame time of 100 ms moves two frames on and
        // keeps about 0.0167 s.
        while (_elapsed >= step) {
            _elapsed -= step;
            const int next = _frameIndex + 1;
            if (next < count) {
                _frameIndex = next;
            } else if (_isLooped) {
                _frameIndex = 0;
            } else {
                _frameIndex = 0;
                // The callback is taken out first: it may start the next clip with a callback of its
                // own, which then plays on instead of being stopped here.
                const unsigned plays = _plays;
                Completion done = std::move(_onComplete);
                // A moved-from std::function has an unspecified value, so it is emptied
                // explicitly.
                _onComplete = nullptr;
                if (done)
                    done(*this);
                if (_plays == plays)
                    stop();
                // step and count belong to the clip that ended; one started by the callback is
                // timed from the next draw.
                break;
            }
        }
        showFrame();
    }
    Image::render(gpu);
}
