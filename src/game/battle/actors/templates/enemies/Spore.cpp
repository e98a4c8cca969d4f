/*
 * Builds a stationary enemy that keeps releasing zombies. create() takes a physics body first,
 * then starts the entity and its health, attaches the view from createView(), and finally hands
 * over the spawn state and a single spawning behaviour. All pods share one animation clip, which
 * is made on first use and kept by _anim().
 */
#include "game/battle/actors/templates/enemies/Spore.h"

#include "framework/entities/Entity.h"
#include "framework/utility/StringHelper.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/EnemySpawnerBehaviourCom.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/gcomponents/anim/FrameAnimationData.h"
#include "game/battle/actors/gcomponents/anim/GFrameAnimation.h"
#include "game/battle/actors/templates/enemies/EnemyStateKit.h"
#include "game/battle/actors/templates/enemies/EnemyTemplateContext.h"
#include "game/battle/actors/templates/enemies/Zombie.h"
#include "platform/physics/PhysicsBody.h"

const std::shared_ptr<const FrameAnimationData>& Spore::_anim() {
    static const std::shared_ptr<const FrameAnimationData> anim =
        FrameAnimationData::create("update", 12, StringHelper::getIndexPatternFromSuffix("Spawn", 0, 20));
    return anim;
}

platform::SceneNodePtr Spore::createView(const HealthCom& health) const {
    platform::SceneNodePtr root = platform::SceneNode::create();
    platform::SceneNodePtr pod = platform::SceneNode::create();
    auto* animation = pod->addComponent<GFrameAnimation>();
    animation->atlas = EnemyTemplateContext::atlas();
    animation->playLooped(_anim());
    root->addChild(std::move(pod));
    root->addComponent<GActorRotationModel>();
    root->addChild(EnemyTemplateContext::createHealthBar(health));
    return root;
}

Entity* Spore::create(double x, double y) {
    platform::PhysicsBody* body = EnemyTemplateContext::createNonCollidedBody(8);
    // The body is taken before begin(), so a failure here leaves no half-built entity behind.
    if (!body)
        return nullptr;
    body->setMass(MASS);
    const EnemyTemplateContext::Begun enemy =
        EnemyTemplateContext::begin(100, ClassKey::of<EnemyStates<Spore>>());
    // createView() needs the health that begin() has just made, so the order of these calls is
    // fixed.
    EnemyTemplateContext::addBody(enemy, createView(*enemy.health), ActorConstants::LAYER_SPORE, *body, x, y);

    Entity& entity = *enemy.entity;
    EnemyStateKit::Components states;
    states.spawn = EnemyTemplateContext::createSpawnState(enemy);
    auto* spawner = entity.createComponent<EnemySpawnerBehaviourCom>();
    spawner->elapsed = 0;
    spawner->currentInterval = 5;
    // Types and weights are matched by index, so both lists are emptied and filled together; the
    // one entry with weight 1 leaves zombies as the only choice.
    spawner->enemyTypes.clear();
    spawner->percents.clear();
    spawner->enemyTypes.push_back(TemplateType::of<Zombie>());
    spawner->percents.push_back(1);
    states.update[0] = EnemyStateKit::behaviour(spawner);
    EnemyTemplateContext::addStates(enemy, states, 14);
    return &entity;
}
