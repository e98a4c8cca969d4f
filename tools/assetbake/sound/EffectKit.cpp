/*
 * Generates and finishes mono sound buffers sample by sample. metalClick, slide and bell each
 * return a new buffer, while addRoom and fadeOutTail change the one they are given; a reverb tail
 * is faded only if addRoom runs first.
 */
#include "EffectKit.h"

#include "Noise.h"
#include "Reverb.h"
#include "Svf.h"

namespace assetbake::sound::kit {

Mono metalClick(float ringHz, float knockHz, float ringSeconds, std::uint32_t seed) {
    // Five time constants let the ring fall to e^-5, under 1 percent, before the buffer ends; a
    // ringSeconds of 0.1 gives 0.52 seconds.
    Mono out(samplesOf(ringSeconds * 5.0f + 0.02f));
    Noise n(seed);
    Svf air(3000.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        float burst = n.white() * decay(t, 0.0015f);
        float ring = (std::sin(TWO_PI * ringHz * t) + 0.7f * std::sin(TWO_PI * ringHz * 1.47f * t + 1.3f) +
                      0.5f * std::sin(TWO_PI * ringHz * 2.09f * t + 2.1f)) *
                     decay(t, ringSeconds) * 0.35f;
        float knock = std::sin(TWO_PI * knockHz * t) * decay(t, 0.012f) * 0.6f;
        // Two partials start at a non-zero phase, so ring and knock ramp up over 0.3 ms to avoid a
        // jump; the noise burst skips the ramp and keeps its hard attack.
        out[i] = (ring + knock) * std::min(1.0f, t / 0.0003f) + air.high(burst) * 0.9f;
    }
    fadeEdges(out, 0.0f, 0.01f);
    return out;
}

Mono slide(float seconds, float fromHz, float toHz, std::uint32_t seed) {
    Mono out(samplesOf(seconds));
    Noise n(seed);
    Svf bp(fromHz, 2.5f), hp(900.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float u = static_cast<float>(i) / static_cast<float>(out.size());
        bp.set(fromHz + (toHz - fromHz) * u, 2.5f);
        // A rough scrape: noise gated by a fast random grain.
        float grain = 0.6f + 0.4f * n.uniform();
        float env = std::sin(PI * u);
        // The squared sine starts at 0 with a gentle slope and peaks halfway through.
        out[i] = hp.high(bp.band(n.white())) * grain * env * env;
    }
    return out;
}

Mono bell(float hz, float seconds, float tau, const float* ratios, const float* levels, int count) {
    Mono out(samplesOf(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        float v = 0.0f;
        for (int k = 0; k < count; ++k) {
            float f = hz * ratios[k];
            // Partials above 19845 Hz are dropped, as those past half the sample rate would alias.
            if (f > 0.45f * SAMPLE_RATE)
                continue;
            // Higher partials die faster: tau, tau / 1.6, tau / 2.2 and so on.
            v += levels[k] * std::sin(TWO_PI * f * t) * decay(t, tau / (1.0f + 0.6f * k));
        }
        out[i] = v * std::min(1.0f, t / 0.0008f);
    }
    fadeEdges(out, 0.0f, 0.02f);
    return out;
}

void addRoom(Mono& s, float size, float feedback, float damping, float wet, float tailSeconds) {
    // The added silence comes first, so that the loop runs on and captures the reverb ringing out.
    s.resize(s.size() + samplesOf(tailSeconds), 0.0f);
    Reverb room(size, feedback, damping);
    for (float& v : s) {
        float l, r;
        room.process(v, l, r);
        v += (l + r) * 0.5f * wet;
    }
}

void fadeOutTail(Mono& s, float seconds) {
    std::size_t n = std::min(s.size(), samplesOf(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(n);  // 0 at the very end
        s[s.size() - 1 - i] *= 0.5f - 0.5f * std::cos(PI * u);
    }
}

}  // namespace assetbake::sound::kit
