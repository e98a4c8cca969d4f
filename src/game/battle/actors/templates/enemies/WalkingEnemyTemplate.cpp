#include "game/battle/actors/templates/enemies/WalkingEnemyTemplate.h"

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
    platform::PhysicsBody* body = EnemyTemplateContext::createBody(_kind.radius);
    if (!body)
        return nullptr;
    const EnemyTemplateContext::Begun enemy = EnemyTemplateContext::begin(_kind.health, _states);
    EnemyTemplateContext::addBody(enemy, createView(*enemy.health), ActorConstants::LAYER_ENEMY, *body, x, y);

    Entity& entity = *enemy.entity;
    EnemyStateKit::Components states;
    states.spawn = EnemyTemplateContext::createSpawnState(enemy);

    auto* chase = entity.createComponent<EnemyChaseBehaviourCom>();
    chase->movementSpeed =
        _kind.maxSpeed > _kind.minSpeed ? Random::randomMinMax(_kind.minSpeed, _kind.maxSpeed) : _kind.minSpeed;
    chase->rotationMulti = _kind.turn;
    states.update[0] = EnemyStateKit::behaviour(chase);
    if (_kind.explodes) {
        auto* selfDestruct = entity.createComponent<EnemyDieWhenCloseCom>();
        selfDestruct->attackRange2 = _kind.range2;
        selfDestruct->attackElapsed = 0;
        states.update[1] = EnemyStateKit::behaviour(selfDestruct);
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
