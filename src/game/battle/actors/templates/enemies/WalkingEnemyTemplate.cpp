/*
 * Turns a row of numbers and image names into a complete walking enemy. kind() builds the table of
 * all six kinds on first use, and each template keeps a reference to its own entry. create() then
 * reads that entry for body size, health, speed, turn rate, coins and whether the enemy bites or
 * explodes. createView() layers two looping clips and two still head images under one root.
 */
#include "game/battle/actors/templates/enemies/WalkingEnemyTemplate.h"

#include <iterator>
#include <vector>

#include "framework/entities/Entity.h"
#include "framework/math/Random.h"
#include "framework/utility/StringHelper.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/EnemyAttackWhenCloseCom.h"
#include "game/battle/actors/components/EnemyChaseBehaviourCom.h"
#include "game/battle/actors/components/EnemyDeadStateCom.h"
#include "game/battle/actors/components/EnemyDieWhenCloseCom.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/gcomponents/anim/FrameAnimationData.h"
#include "game/battle/actors/gcomponents/anim/GFrameAnimation.h"
#include "game/battle/actors/templates/enemies/EnemyTemplateContext.h"
#include "platform/scene/Sprite.h"

namespace {

// Hands the new node over to the root and returns a reference to it, so the caller can add
// components; the reference relies on the root keeping the node.
platform::SceneNode& part(platform::SceneNode& root, std::string_view name, float x, float y) {
    platform::SceneNodePtr node = platform::SceneNode::create(name);
    node->setPosition(x, y);
    return *root.addChild(std::move(node));
}

void playLooped(platform::SceneNode& node, const platform::TextureAtlas* atlas,
                const WalkingEnemyTemplate::Clip& clip) {
    auto* animation = node.addComponent<GFrameAnimation>();
    animation->atlas = atlas;
    animation->playLooped(clip);
}

}  // namespace

WalkingEnemyTemplate::Clip WalkingEnemyTemplate::feetClip(const char* prefix) {
    return FrameAnimationData::create("walk", 15, StringHelper::getIndexPatternFromSuffix(prefix, 0, 15));
}

WalkingEnemyTemplate::Clip WalkingEnemyTemplate::torsoClip(const char* prefix) {
    return FrameAnimationData::create("walk", 24, StringHelper::getIndexPatternFromSuffix(prefix, 0, 30));
}

// Rows are found by position: Walker, NUMBERS and LOOKS must keep the same order and length,
// because the enum value is used directly as the index. Walker::Brute, for example, is 2 and
// yields health 50, radius 12 and the plain Brute images.
const WalkingEnemyTemplate::Kind& WalkingEnemyTemplate::kind(Walker walker) {
    struct Look {
        const char* feet;
        const char* torso;
        const char* headBottom;
        const char* headTop;
    };
    // clang-format off
    static const Numbers NUMBERS[] = {
        // health, radius, coins, speed from, to, turn, explodes, bite, squared range
        {24, 8, 2, 75, 125, 4, false, 1, 32 * 32},    // Zombie
        {50, 8, 4, 100, 150, 3, false, 1, 32 * 32},   // ArmouredZombie
        {50, 12, 4, 50, 50, 2, false, 1, 45 * 45},    // Brute
        {100, 12, 8, 50, 50, 2, false, 1, 45 * 45},   // ArmouredBrute
        {30, 12, 6, 75, 75, 2, true, 0, 50 * 50},     // FatMartha
        {60, 12, 10, 75, 75, 2, true, 0, 50 * 50},    // ArmouredFatMartha
    };
    static const Look LOOKS[] = {
        {"ZombieFeetWalk", "ZombieTorsoWalk", "ZombieHeadBottom", "ZombieHeadTop"},
        {"ZombieFeetWalk", "ZombieArmourTorsoWalk", "ZombieArmourHeadBottom", "ZombieArmourHeadTop"},
        {"BruteFeetWalk", "BruteTorsoWalk", "BruteHeadBottom", "BruteHeadTop"},
        {"BruteFeetWalk", "BruteArmourTorsoWalk", "BruteArmourHeadBottom", "BruteArmourHeadTop"},
        {"MarthaFeetWalk", "ExploderTorsoWalk", "ExploderHeadBottom", "ExploderHeadTop"},
        {"MarthaFeetWalk", "ExploderArmourTorsoWalk", "ExploderHeadBottom", "ExploderHeadTop"},
    };
    // clang-format on
    static const std::vector<Kind> kinds = []() {
        // Runs once, on the first call. The finished vector is const and never resized, so
        // references into it stay valid for the templates that store them.
        std::vector<Kind> made;
        for (std::size_t i = 0; i < std::size(NUMBERS); ++i) {
            const Look& look = LOOKS[i];
            made.push_back(
                {NUMBERS[i], feetClip(look.feet), torsoClip(look.torso), look.headBottom, look.headTop});
        }
        return made;
    }();
    return kinds[static_cast<std::size_t>(walker)];
}

platform::SceneNodePtr WalkingEnemyTemplate::createView(const HealthCom& health) const {
    const platform::TextureAtlas* atlas = EnemyTemplateContext::atlas();
    platform::SceneNodePtr root = platform::SceneNode::create();
    playLooped(part(*root, "", -2, -1), atlas, _kind.walk);
    playLooped(part(*root, "torso", -2, -4), atlas, _kind.torso);
    part(*root, "headBottom", -2, -4).addComponent<platform::Sprite>(atlas, _kind.headBottom);
    part(*root, "headTop", -2, -6).addComponent<platform::Sprite>(atlas, _kind.headTop);
    root->addComponent<GActorRotationModel>();
    root->addChild(EnemyTemplateContext::createHealthBar(health));
    return root;
}

Entity* WalkingEnemyTemplate::create(double x, double y) {
    // Taken first so that an empty pool ends the call before an entity has been started.
    platform::PhysicsBody* body = EnemyTemplateContext::createBody(_kind.radius);
    if (!body)
        return nullptr;
    const EnemyTemplateContext::Begun enemy = EnemyTemplateContext::begin(_kind.health, _states);
    EnemyTemplateContext::addBody(enemy, createView(*enemy.health), ActorConstants::LAYER_ENEMY, *body, x, y);

    Entity& entity = *enemy.entity;
    EnemyStateKit::Components states;
    states.spawn = EnemyTemplateContext::createSpawnState(enemy);

    auto* chase = entity.createComponent<EnemyChaseBehaviourCom>();
    // Equal bounds take the fixed speed without a draw, so giving a kind a real range also shifts
    // later results from the shared random sequence. A Zombie (75, 125) draws; a Brute (50, 50)
    // moves at 50.
    chase->movementSpeed = _kind.maxSpeed > _kind.minSpeed
                               ? Random::randomMinMax(_kind.minSpeed, _kind.maxSpeed)
                               : _kind.minSpeed;
    chase->rotationMulti = _kind.turn;
    states.update[0] = EnemyStateKit::behaviour(chase);
    // The second update slot holds one of two behaviours. Both take the range already squared, so
    // 50 units is passed as 2500 and 32 as 1024. The bite damage of 0 in the exploders' rows is
    // not read here, since their branch skips it.
    if (_kind.explodes) {
        auto* selfDestruct = entity.createComponent<EnemyDieWhenCloseCom>();
        selfDestruct->attackRange2 = _kind.range2;
        selfDestruct->attackElapsed = 0;
        states.update[1] = EnemyStateKit::behaviour(selfDestruct);
        // Exploders need a dead state of their own to carry the explode flag; the other branch
        // leaves states.dead unset.
        states.dead = entity.createComponent<EnemyDeadStateCom>();
        states.dead->explode = true;
    } else {
        auto* bite = entity.createComponent<EnemyAttackWhenCloseCom>();
        bite->attackDamage = _kind.biteDamage;
        bite->attackRange2 = _kind.range2;
        bite->attackElapsed = 0;
        states.update[1] = EnemyStateKit::behaviour(bite);
    }
    EnemyTemplateContext::addStates(enemy, states, _kind.gold);
    return &entity;
}
