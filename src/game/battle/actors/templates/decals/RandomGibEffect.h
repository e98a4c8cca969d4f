#pragma once
// A body part flung from a killed ordinary enemy (GibsContext): it tumbles away, leaves a trail of
// BloodSplat decals in its first second and fades out by 4 s. It shows "Gib" + 0..4 in turn; the counter
// belongs to the class, so it runs on across battles for the whole run. The direction is not used.
#include "game/battle/actors/templates/IEffectTemplate.h"

class RandomGibEffect : public IEffectTemplate {
public:
    static constexpr int MAX_INDEX = 5;

    Entity* create(double x, double y, double dx, double dy) override;

    // The counter of the next gib's image.
    static int nextIndex() { return _i; }

private:
    friend class GTestAccess;
    static inline int _i = 0;
};
