/*
 * Attack numbers of one enemy, zeroed by recycle() so that a reused record keeps no elapsed time.
 */
#pragma once
// Biting the player when close.
#include "framework/utility/IPoolable.h"

class EnemyAttackWhenCloseCom : public IPoolable {
public:
    int attackDamage = 0;
    double attackRange2 = 0;
    double attackElapsed = 0;

    void recycle() override {
        attackDamage = 0;
        attackRange2 = 0;
        attackElapsed = 0;
    }
};
