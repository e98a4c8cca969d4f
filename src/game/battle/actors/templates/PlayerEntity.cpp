/*
 * Holds the survivor's body; the destructor calls destroy() while _body still exists, since
 * members go after the destructor's own code.
 */
#include "game/battle/actors/templates/PlayerEntity.h"

#include "platform/physics/PhysicsBody.h"

PlayerEntity::PlayerEntity(std::unique_ptr<platform::PhysicsBody> body) : _body(std::move(body)) {}

PlayerEntity::~PlayerEntity() {
    destroy();
}
