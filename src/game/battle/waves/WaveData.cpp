#include "game/battle/waves/WaveData.h"

#include <algorithm>
#include <cmath>


double WaveData::percent() const {
    if (endWave <= 0) {
        return 0;
    }
    return std::clamp(static_cast<double>(currentWave) / endWave, 0.0, 1.0);
}

int WaveData::calculateWorth() const {
    const int index = currentWave - 1;
    const double bonus = index >= 0 && index < static_cast<int>(bios.size()) ? bios[index] : 0;
    const double worth = std::ceil(bonus + percent() * endScore);
    return static_cast<int>(std::clamp(worth, 0.0, endScore));
}

void WaveData::generateStepBios(int count, double biosValue) {
    bios.assign(endWave > 0 ? endWave : 0, 0.0);
    for (int i = 0; i < static_cast<int>(bios.size()); ++i) {
        if (i != 0 && count != 0 && i % count == 0) {
            bios[i] = biosValue;
        }
    }
}
