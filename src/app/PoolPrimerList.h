#pragma once
// The pool sizes reserved before the first battle.
#include <array>

#include "framework/utility/ClassKey.h"

class ObjectPool;

class PoolPrimerList {
public:
    struct Entry {
        ClassKey type;
        int count;
    };

    static constexpr std::size_t BODY_POOL_SIZE = 150;

    // Point2D 5, Entity 30, CollectableCom 2, EnemyCom 30, DisplayCom 50, BodyCom 50,
    // BodyDisplayGlueCom 50, HealthCom 10, ProjectileCom 20, in this order.
    static const std::array<Entry, 9>& LIST();

private:
    friend class Main;
    friend class GTestAccess;
    // Primes the pool with every row of LIST, in order, then fills the body pool.
    static void prime(ObjectPool& pool);
};
