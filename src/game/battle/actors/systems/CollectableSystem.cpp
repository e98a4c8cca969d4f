/*
 * Hands out what a pickup carries when a sensor contact joins it to a player body, and plays a
 * failure sound for pickups that go uncollected. The contact listener is bound in the constructor
 * but hears nothing until addToEngine gives it to the physics world. A contact sets wasCollected,
 * runs a handler for each thing the pickup holds and then destroys it. That flag is the link to
 * onPickupRemoved, which reads it when the pickup's node leaves the list. A change of the space's
 * active state destroys pickups through the same removal path.
 */
#include "game/battle/actors/systems/CollectableSystem.h"

#include <algorithm>

#include "AssetsSound.h"
#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "game/battle/AbstractSpace.h"
#include "game/battle/ActorServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/WeaponStorage.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/CollectableCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/effects/CoinEffect.h"
#include "game/battle/actors/templates/effects/NukeExplosionEffect.h"
#include "game/battle/actors/templates/weapons/WeaponComponents.h"
#include "game/persistance/ProfileData.h"
#include "game/persistance/SaveGameRepository.h"
#include "platform/sound/SoundManager.h"

// The callback captures this, so the listener is tied to this object's address. Its parameters
// follow the order of the two category constants: pickup first, then player.
CollectableSystem::CollectableSystem()
    : _collision(ActorConstants::BODY_CB_COLLECTABLES, ActorConstants::BODY_CB_PLAYERS,
                 [this](platform::PhysicsBody& pickup, platform::PhysicsBody& player) {
                     onCollectableHit(pickup, player);
                 }) {}

const NodeFieldList& CollectableSystem::PickupNode::nodeFields() {
    return NodeFieldList::of<&PickupNode::collectable>();
}

void CollectableSystem::addToEngine(EntityEngine* engine) {
    _physics = ActorServices::physics();
    _physics->addSensorBeginListener(_collision);
    _pickups = engine->getNodeList<PickupNode>();
    _pickups->nodeRemoved.add(this, &CollectableSystem::onPickupRemoved);
    // The space can be null, and then no clearing takes place on an active change. The pointer is
    // kept so that removal addresses the same space that was subscribed to.
    _space = BattleServices::actorSpace();
    if (_space)
        _space->onActiveChangedSignal.add(this, &CollectableSystem::onActiveChanged);
}

void CollectableSystem::removeFromEngine(EntityEngine*) {
    // The physics world and the space outlive the systems they hold, but not this one's listeners.
    if (_physics)
        _physics->removeSensorBeginListener(_collision);
    if (_space)
        _space->onActiveChangedSignal.remove(this, &CollectableSystem::onActiveChanged);
    // With both pointers null, a repeated call passes the two checks above and does nothing.
    _physics = nullptr;
    _space = nullptr;
}

void CollectableSystem::onCollectableHit(platform::PhysicsBody& pickupBody,
                                         platform::PhysicsBody& playerBody) {
    BattleServices::pickups += 1;
    Entity* pickup = pickupBody.userDataAs<Entity>();
    Entity* player = playerBody.userDataAs<Entity>();
    // Either body may come without an entity, so the component is looked up only on a non-null
    // pickup, and nothing is handed over unless both sides are present.
    CollectableCom* collectable = pickup ? pickup->get<CollectableCom>() : nullptr;
    if (!collectable || !player)
        return;
    // Must come before destroy(): onPickupRemoved reads this flag, and a collected pickup would
    // otherwise also play the failure sound.
    collectable->wasCollected = true;
    // These checks are independent rather than alternatives, so a pickup with both health and
    // money set gives both.
    if (collectable->health)
        handleHealthCom(player);
    if (collectable->speed)
        handleSpeedCom(player);
    if (collectable->turbo)
        handleTurboCom(player);
    if (collectable->nuke)
        handleNukeCom(pickupBody.x(), pickupBody.y());
    if (collectable->money)
        handleMoneyCom(player);
    if (collectable->weaponType.isValid())
        handleWeaponCom(collectable->weaponType);
    // Destroyed last, because the handlers above still read the pickup's component and its body's
    // position.
    pickup->destroy();
}

void CollectableSystem::handleHealthCom(Entity* player) {
    HealthCom* health = player->get<HealthCom>();
    if (!health)
        return;
    // The inner min caps the gain and the outer max keeps the result from going below zero: 3 of 5
    // becomes 4, 5 of 5 stays 5, and -3 becomes 0 rather than -2.
    health->current = std::max(0, std::min(health->current + 1, health->max));
    G::sound()->playFx(AssetsSound::COLLECTABLECOLLECTED);
}

void CollectableSystem::handleSpeedCom(Entity* player) {
    // The same component object serves every speed pickup, so both fields are written again before
    // it is added; whatever an earlier use left in ttl is overwritten.
    _speed.increase = SPEED_INCREASE;
    _speed.ttl = ActorConstants::POWER_UP_LIFE;
    player->add(&_speed);
    G::sound()->playFx(AssetsSound::COLLECTABLECOLLECTED);
}

void CollectableSystem::handleTurboCom(Entity* player) {
    // Only the duration is set here, renewed for each pickup because this component is reused as
    // well.
    _turbo.ttl = ActorConstants::POWER_UP_LIFE;
    player->add(&_turbo);
    G::sound()->playFx(AssetsSound::COLLECTABLECOLLECTED);
}

// Takes coordinates instead of an entity, since the blast belongs where the pickup lay and not at
// the player.
void CollectableSystem::handleNukeCom(double x, double y) {
    ActorServices::factories()->createExplosion(TemplateType::of<NukeExplosionEffect>(), x, y);
}

void CollectableSystem::handleMoneyCom(Entity* player) {
    // A balance of 100 becomes 125. At 99,990 the sum is 100,015, and it is left to setMoney to
    // bring that back within the profile's limit.
    ProfileData& profile = *G::save()->profile();
    // Read through the accessor, the money is at most 99,999, so the sum cannot overflow.
    profile.setMoney(profile.money() + MONEY);
    G::sound()->playFx(AssetsSound::MONEY);
    // The body is needed only to place the coin effect; a player without one has already been paid
    // and has heard the sound.
    if (const BodyCom* body = player->get<BodyCom>())
        ActorServices::factories()->createEffect(TemplateType::of<CoinEffect>(), body->instance->x(),
                                                 body->instance->y(), 0, 0);
}

void CollectableSystem::handleWeaponCom(TemplateType weaponType) {
    WeaponComponents* weapon = ActorServices::weapons()->getWeapon(weaponType);
    // With no stored weapon of this type nothing is equipped and no sound plays, yet the caller
    // still destroys the pickup.
    if (!weapon)
        return;
    weapon->equip();
    G::sound()->playFx(AssetsSound::WEAPONCOLLECTED);
}

void CollectableSystem::onPickupRemoved(PickupNode* node) {
    if (!node->collectable->wasCollected)
        G::sound()->playFx(AssetsSound::COLLECTABLEFAILED);
}

void CollectableSystem::onActiveChanged(bool) {
    // Between frames a destroyed pickup leaves the list at once; one that is on its way out already
    // ends the clearing rather than holding it up.
    while (Node* first = _pickups->head) {
        // Destroying the head normally brings the next pickup to the front, so the head is read
        // afresh on each pass. If it is still the same node afterwards, another pass would repeat
        // the same call without end, hence the break.
        first->entity->destroy();
        if (_pickups->head == first)
            break;
    }
}
