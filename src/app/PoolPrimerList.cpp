/*
 * Hands a table of nine classes, each with a count, to the object pool and then sets up the
 * separate body pool, so one call of prime covers both.
 */
#include "app/PoolPrimerList.h"

#include "app/BodyPool.h"
#include "framework/entities/Entity.h"
#include "framework/geom/Point2D.h"
#include "framework/utility/ObjectPool.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/BodyDisplayGlueCom.h"
#include "game/battle/actors/components/CollectableCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/ProjectileCom.h"

const std::array<PoolPrimerList::Entry, 9>& PoolPrimerList::LIST() {
    // Built on the first call and kept for the rest of the run, so callers may hold on to the
    // returned reference.
    static const std::array<Entry, 9> list = {{
        {ClassKey::of<Point2D>(), 5},
        {ClassKey::of<Entity>(), 30},
        {ClassKey::of<CollectableCom>(), 2},
        {ClassKey::of<EnemyCom>(), 30},
        {ClassKey::of<DisplayCom>(), 50},
        {ClassKey::of<BodyCom>(), 50},
        {ClassKey::of<BodyDisplayGlueCom>(), 50},
        {ClassKey::of<HealthCom>(), 10},
        {ClassKey::of<ProjectileCom>(), 20},
    }};
    return list;
}

void PoolPrimerList::prime(ObjectPool& pool) {
    for (const Entry& entry : LIST()) {
        pool.prime(entry.type, entry.count);
    }
    // The body pool is not reached through the pool argument, so its size stands apart from the
    // table.
    BodyPool::initPool(BODY_POOL_SIZE);
}
