#pragma once
// Small helpers of the actor-template tests: what a node shows, the order of an entity's components,
// placing the random cursor before a chosen value of the table, and a tween's timeline.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/entities/Entity.h"
#include "framework/math/Random.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneNode.h"
#include "platform/texture/Texture.h"

namespace templatetest {

// The name of the image a node shows, "" for none.
inline std::string imageOf(const platform::SceneNode& node) {
    const auto* image = node.getComponent<platform::Image>();
    return image && image->texture() ? image->texture()->name() : "";
}

inline std::vector<ClassKey> componentOrder(const Entity& entity) {
    std::vector<ClassKey> order;
    for (const Entity::ComponentEntry& entry : entity.components)
        order.push_back(entry.type);
    return order;
}

// The index of the first entry of the random table that is k hundredths.
inline int entryOf(int k) {
    for (int i = 0; i < Random::SIZE; ++i) {
        if (randomtable::K[static_cast<std::size_t>(i)] == k)
            return i;
    }
    throw std::logic_error("the random table holds no " + std::to_string(k) + " hundredths");
}

// Places the cursor so that the next draw reads the entry k hundredths, and the draws after it the entries
// that follow it in the table.
inline void nextDrawIs(int k) {
    Random::setCursor((entryOf(k) + Random::SIZE - 1) % Random::SIZE);
}

// How many draws were made since the cursor stood at `before` (fewer than 100).
inline int drawsSince(int before) {
    return (Random::cursor() - before + Random::SIZE) % Random::SIZE;
}

// One moment of a timeline: `seconds` more of battle, running or paused, then the value read.
struct Moment {
    double seconds;
    float value;
    bool paused = false;
};

// Runs the battle through the moments, each in one frame, and expects the value `read` gives after each;
// the battle runs again at the end.
template <class Read>
void expectTimeline(ActorEngineFixture& battle, Read read, std::initializer_list<Moment> moments) {
    double at = 0;
    for (const Moment& moment : moments) {
        battle.space().setActive(!moment.paused);
        battle.step(1, static_cast<int>(std::lround(moment.seconds * 1000)));
        at += moment.seconds;
        EXPECT_FLOAT_EQ(read(), moment.value) << "after " << at << " s";
    }
    battle.space().setActive(true);
}

}  // namespace templatetest
