#pragma once
// The survivor's entity: made directly (not pooled), with components made directly, and the owner of its
// own physics body, which belongs to no pool. The weapon store owns the entity (WeaponStorage::init).
// When it goes it first leaves its engine, so the systems let go of its body and view while both exist.
#include <memory>

#include "framework/entities/Entity.h"

namespace platform {
class PhysicsBody;
}

class PlayerEntity final : public Entity {
public:
    explicit PlayerEntity(std::unique_ptr<platform::PhysicsBody> body);
    ~PlayerEntity() override;

    platform::PhysicsBody* body() const { return _body.get(); }

private:
    std::unique_ptr<platform::PhysicsBody> _body;
};
