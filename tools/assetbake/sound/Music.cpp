// Finishing steps shared by the music loops.
#include <algorithm>
#include <cmath>

#include "Music.h"

namespace assetbake::sound {

void normalizeStereo(Stereo& s, float peakDb) {
    float p = std::max(peakOf(s.left), peakOf(s.right));
    // A silent loop has no peak to scale from, and the division below would be by zero.
    if (p <= 0.0f)
        return;
    float g = dbToGain(peakDb) / p;
    for (float& v : s.left)
        v *= g;
    for (float& v : s.right)
        v *= g;
}

// Both sides must be non-empty and equally long, as one index reads both.
void startAtQuietPoint(Stereo& s, std::size_t maxLead) {
    const std::size_t n = s.left.size();
    std::size_t best = 0;
    float bestLevel = std::fabs(s.left[0]) + std::fabs(s.right[0]);
    for (std::size_t lead = 1; lead <= maxLead && lead < n; ++lead) {
        std::size_t i = n - lead;
        float level = std::fabs(s.left[i]) + std::fabs(s.right[i]);
        // Strictly less, so a tie keeps the point nearest the downbeat.
        if (level < bestLevel) {
            bestLevel = level;
            best = i;
        }
    }
    // With 1000 samples and best at 990, the last 10 move to the front.
    std::rotate(s.left.begin(), s.left.begin() + best, s.left.end());
    std::rotate(s.right.begin(), s.right.begin() + best, s.right.end());
}

}  // namespace assetbake::sound
