/*
 * An attacking weapon gets one chance to fire per update and then leaves the attack state, whether
 * or not it fired. The fire timer and the rounds decide if a shot is due; fire then spends them,
 * rolls recoil and critical once, and writes the result into each muzzle's record before handing
 * it to a factory. The timer's elapsed time and delta are only read and reset here, so their
 * advance comes from elsewhere.
 */
#include "game/battle/actors/systems/PlayerShootingSystem.h"

#include <cmath>

#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityStateMachine.h"
#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "framework/math/Angle.h"
#include "framework/math/Random.h"
#include "game/battle/ActorServices.h"
#include "game/battle/actors/components/AmmoCom.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/FireRateCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/TurboPowerupCom.h"
#include "game/battle/actors/components/WeaponAttackStateCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/systems/SystemNodes.h"
#include "game/battle/actors/templates/Factories.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/SceneNode.h"
#include "platform/sound/SoundManager.h"

struct PlayerShootingSystem::AttackNode : Node {
    PlayerCom* player = nullptr;
    WeaponCom* weapon = nullptr;
    AmmoCom* ammo = nullptr;
    FireRateCom* timer = nullptr;
    BodyCom* body = nullptr;
    // On the survivor only while the weapon's machine is in "attack".
    WeaponAttackStateCom* attack = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&AttackNode::player, &AttackNode::weapon, &AttackNode::ammo,
                                 &AttackNode::timer, &AttackNode::body, &AttackNode::attack>();
    }
};

void PlayerShootingSystem::addToEngine(EntityEngine* engine) {
    _attacks = engine->getNodeList<AttackNode>();
}

void PlayerShootingSystem::update(double) {
    forEachNode<AttackNode>(_attacks, [](AttackNode& node) {
        const WeaponData* data = node.weapon->data.get();
        // fire uses both the data and the body without checking them again, so this test must come
        // first.
        if (!data || !node.body->instance)
            return;
        // Example: a fireRate of 4 gives 0.25 between shots, and 0.125 under turbo.
        double interval = 1 / data->fireRate;
        if (node.entity->has<TurboPowerupCom>())
            interval *= TURBO_INTERVAL_FACTOR;
        if (node.timer->elapsed >= interval && node.ammo->remaining > 0)
            fire(node);
        // The state changes last, since leaving "attack" removes a component this node is made of.
        // The count is read after the shot, so firing the last round leads straight to a reload.
        if (EntityStateMachine* state = node.weapon->state)
            state->changeState(node.ammo->remaining <= 0 ? WeaponCom::STATE_RELOAD : WeaponCom::STATE_IDLE);
    });
}

void PlayerShootingSystem::fire(AttackNode& node) {
    WeaponCom& weapon = *node.weapon;
    const WeaponData& data = *weapon.data;
    const double recoilFactor = node.timer->delta == 0 ? 0 : 1;
    // Time beyond the interval is dropped, not carried over: with an interval of 0.25, a shot at
    // 0.27 still starts the next wait from 0.
    node.timer->elapsed = 0;
    if (!node.entity->has<TurboPowerupCom>())
        node.ammo->remaining -= 1;

    // The draws of a shot, in this order: the recoil's sign, its size, the critical roll.
    const int sign = Random::createRandomSign();
    // The size is drawn even when recoilFactor is 0, so a shot without recoil uses up the same
    // draws as another.
    const double size = Random::next();
    const double recoil = sign * size * data.recoil * recoilFactor;
    const bool critical = Random::next() <= data.criticalHitChance;
    // Rolled once, before the loop: a critical shot with damage 10 gives each muzzle 20.
    const int damage = critical ? data.damage * 2 : data.damage;

    const platform::SceneNode* torso = node.player->torso;
    // Without a torso the muzzle offsets are not turned and are measured from the body's position.
    const double torsoRotation = torso ? torso->rotation : 0;
    const double s = std::sin(torsoRotation);
    const double c = std::cos(torsoRotation);
    const platform::PhysicsBody& body = *node.body->instance;
    const double originX = torso ? torso->worldX() : body.x();
    const double originY = torso ? torso->worldY() : body.y();
    const double bodyRotation = body.rotation();

    Factories* factories = ActorServices::factories();
    // Records and factories are paired by index, and the shorter list sets how many muzzles fire.
    for (std::size_t i = 0; i < weapon.projDatas.size() && i < weapon.projFactories.size(); ++i) {
        ProjectileData& muzzle = weapon.projDatas[i];
        // The muzzle's angle is in degrees and is converted; the body's rotation and the recoil
        // are added as radians.
        const double angle = bodyRotation + recoil + muzzle.angle * Angle::DEGREE_TO_RADIAN;
        muzzle.direction.x = std::cos(angle);
        muzzle.direction.y = std::sin(angle);
        // A plain rotation of the offset: (10, 0) with the torso at a quarter turn has c = 0 and s
        // = 1, and becomes (0, 10).
        muzzle.x = originX + (muzzle.offsetX * c - muzzle.offsetY * s);
        muzzle.y = originY + (muzzle.offsetX * s + muzzle.offsetY * c);
        muzzle.damage = damage;
        muzzle.isCritical = critical;
        // The template keeps its own copy: later shots rewrite this record, not the projectile's.
        if (factories)
            factories->createProjectile(weapon.projFactories[i], muzzle);
    }

    // The attack clip and the sound come after the loop, so they play once per shot however many
    // muzzles fired.
    if (node.player->rotation)
        node.player->rotation->attack();
    if (platform::SoundManager* sound = G::sound())
        sound->playFx(data.shootSoundId);
}
