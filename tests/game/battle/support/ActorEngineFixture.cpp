/*
 * Runs one actor space inside a test world, under a layer node hung on the engine's root. Every
 * way of starting ends in begin(), which works once per fixture and hooks the space and the
 * message buffer to the engine's update signal; step() then only advances the world's clock. The
 * accessors and the methods that add actors go through the space or ActorServices, so they need a
 * started fixture. Dummies belong to the fixture while the engine holds plain pointers to them.
 */
#include "game/battle/support/ActorEngineFixture.h"

#include <algorithm>
#include <stdexcept>

#include "Constants.h"
#include "app/BodyPool.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/utility/ClassKey.h"
#include "framework/utility/MessageBuffer.h"
#include "framework/utility/ObjectPool.h"
#include "game/battle/ActorServices.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/EnemyPerceptionCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/templates/PlayerFactory.h"
#include "game/battle/actors/templates/weapons/Pistol.h"
#include "game/battle/ui/UiModel.h"
#include "platform/memory/BlockPool.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Stage.h"
#include "platform/scene/Engine2D.h"
#include "platform/tween/Tweener.h"
#include "support/GTestAccess.h"

ActorEngineFixture::ActorEngineFixture(int seed, int width, int height) : _world(width, height, seed) {
    // The results are dropped: these calls are made for what they set up, ahead of the layer and
    // any space.
    _world.tweener();
    _world.nodeTweens();
    _world.engine();
    _world.sound();
    _world.assets();
    _world.pool();
    _world.save();
    _layer = platform::SceneNode::create("ActorLayer");
    _layer->cameraGroup = Constants::GAME_CAM_MASK;
    _world.engine().root().addChild(_layer);
}

ActorEngineFixture::~ActorEngineFixture() {
    // Zero means begin() never added a listener. The listener uses _space and _messages through
    // this, so it goes before either is reset.
    if (_frameListener)
        _world.engine().onUpdate().remove(_frameListener);
    // The dummies outlive the space, because _dummies is freed only with the other members, after
    // this body has run.
    _space.reset();  // disposes it: entities and systems leave, the physics world is cleared
    if (_messages)
        _messages->dispose();
    _messages.reset();
    _uiModel.reset();
    _layer->removeFromParent();
    // The world's destructor resets every registry, flag and pool (GTestAccess::resetAll).
}

// Works on positions in the list: sorting them restores the list's order and unique() drops
// repeats. With a list A, B, C and the types C, A, C, the places 2, 0, 2 become 0, 2 and the
// result is A, C.
std::vector<ActorSpace::SystemEntry> ActorEngineFixture::pick(std::vector<const std::type_info*> types) {
    const std::vector<ActorSpace::SystemEntry>& list = ActorSpace::SYSTEMS();
    std::vector<std::size_t> places;
    for (const std::type_info* type : types) {
        // Compares the type_info objects, not their addresses, since one type may have several
        // such objects.
        auto found = std::find_if(list.begin(), list.end(), [type](const ActorSpace::SystemEntry& entry) {
            return *entry.type == *type;
        });
        if (found == list.end())
            throw std::logic_error(ClassKey::ofType(*type).name() +
                                   " is not in the actor space's system list");
        places.push_back(static_cast<std::size_t>(found - list.begin()));
    }
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    std::vector<ActorSpace::SystemEntry> picked;
    for (std::size_t place : places)
        picked.push_back(list[place]);
    return picked;
}

ActorEngineFixture& ActorEngineFixture::startWith(std::vector<ActorSpace::SystemEntry> systems) {
    return begin(std::make_unique<ActorSpace>(_layer, std::move(systems), false));
}

ActorEngineFixture& ActorEngineFixture::begin(std::unique_ptr<ActorSpace> space) {
    // Checked before any member changes, so a refused second start leaves the running space as it
    // was.
    if (_space)
        throw std::logic_error("The actor engine fixture is started already");
    _messages = std::make_unique<MessageBuffer>(_world.pool());
    _uiModel = std::make_unique<UiModel>();
    _space = std::move(space);
    // Only raw pointers are published; the fixture keeps ownership. They are set before init() so
    // that code run by it can already look them up.
    GTestAccess::setBattleMessages(_messages.get());
    GTestAccess::setBattleUiModel(_uiModel.get());
    GTestAccess::setBattleActorSpace(_space.get());
    _space->init();
    // The battle's frame: the space (systems, physics step), then one message of the buffer.
    _frameListener = _world.engine().onUpdate().add([this](int ms) {
        // The signal gives milliseconds and the space takes seconds: a 16 ms frame passes 0.016.
        _space->update(static_cast<double>(ms) * 0.001);
        // Comes after the space, so a message sent by a system can go out in the same frame. Three
        // waiting messages need three frames.
        _messages->update();
    });
    return *this;
}

// A weapon type that is not valid is replaced by Pistol.
Entity* ActorEngineFixture::addPlayer(double x, double y, TemplateType weapon) {
    Entity* player =
        PlayerFactory::createEntity(x, y, weapon.isValid() ? weapon : TemplateType::of<Pistol>());
    // Set before addEntity(), so whatever reacts to the entity joining can already read the
    // player.
    ActorServices::player = player;
    engine().addEntity(player);
    return player;
}

namespace {
// A dummy's body belongs to its entity, as the survivor's does.
class DummyEntity final : public Entity {
public:
    DummyEntity() : body(8, platform::BodyType::Kinematic) {}
    // Runs before the body member is destroyed, so the entity is torn down while its BodyCom still
    // points at a live body.
    ~DummyEntity() override { destroy(); }
    platform::PhysicsBody body;
};
}  // namespace

// All components are attached before addEntity(), so the engine receives a complete entity.
Entity* ActorEngineFixture::addDummy(double x, double y, int health) {
    auto dummy = std::make_unique<DummyEntity>();
    dummy->body.setPosition(x, y);
    // The enemies' filter: their group for contacts and for sensors, every mask bit.
    dummy->body.setFilter(
        platform::ShapeFilter{ActorConstants::BODY_MASK_ENEMIES, platform::ShapeFilter::ALL_BITS,
                              ActorConstants::BODY_MASK_ENEMIES, platform::ShapeFilter::ALL_BITS});
    dummy->body.addCallbackType(ActorConstants::BODY_CB_ENEMIES);
    dummy->add(dummy->createComponent<EnemyCom>());
    dummy->add(dummy->createComponent<EnemyPerceptionCom>());
    auto* healthCom = dummy->createComponent<HealthCom>();
    HealthCom::init(healthCom, health);
    dummy->add(healthCom);
    auto* body = dummy->createComponent<BodyCom>();
    body->instance = &dummy->body;
    dummy->add(body);
    // Moving the unique_ptr into _dummies does not move the entity, so this pointer stays valid.
    Entity* entity = dummy.get();
    _dummies.push_back(std::move(dummy));
    engine().addEntity(entity);
    return entity;
}

// The held flag changes before the event is built: Down, a move and Up carry true, true and false.
// Phases other than Down and Up leave it as it was.
void ActorEngineFixture::pointer(platform::PointerPhase phase, float x, float y) {
    if (phase == platform::PointerPhase::Down)
        _pointerHeld = true;
    else if (phase == platform::PointerPhase::Up)
        _pointerHeld = false;
    _world.stage().setPointer(x, y);
    _world.engine().handlePointer(platform::PointerEvent{phase, x, y, _pointerHeld});
}

// No step() runs between the two events. A test that needs the pointer held through frames calls
// pointer() with Down, then step(), then pointer() with Up.
void ActorEngineFixture::touch(float x, float y) {
    pointer(platform::PointerPhase::Down, x, y);
    pointer(platform::PointerPhase::Up, x, y);
}

void ActorEngineFixture::step(int frames, int ms) {
    _world.advanceFrames(frames, ms);
}

ActorEngineFixture::Stock ActorEngineFixture::stock() {
    Stock stock;
    for (const ObjectPool::ListSize& list : _world.pool().sizes())
        stock.pool.emplace_back(list.type.name(), list.total, list.available);
    // A body counts as free when it is in no world, so 10 bodies with 3 in the world add 7.
    for (std::size_t i = 0; i < BodyPool::size(); ++i)
        stock.freeBodies += BodyPool::bodyAt(i)->isInWorld() ? 0 : 1;
    stock.sceneBlocks = platform::BlockPool::blocksInUse();
    stock.tweens = _world.tweener().aliveCount();
    return stock;
}

EntityEngine& ActorEngineFixture::engine() {
    return *_space->engine();
}

platform::PhysicsWorld& ActorEngineFixture::physics() {
    return *_space->physics();
}

// This is the manager held by the actor services, not the world's tweener whose live tweens
// stock() counts.
TweenManager& ActorEngineFixture::tweens() {
    return *ActorServices::tweens();
}

Factories& ActorEngineFixture::factories() {
    return *ActorServices::factories();
}

WeaponStorage& ActorEngineFixture::weapons() {
    return *ActorServices::weapons();
}

void ActorEngineFixture::takeEveryBody() {
    // The loop ends when createBody() returns null, the pool having no more to give.
    while (platform::PhysicsBody* body =
               BodyPool::createBody(1, {}, nullptr, false, platform::BodyType::Dynamic)) {
        // Lays the bodies out 40 to a row, 24 apart, so they do not pile up on one point. The
        // count is read before the body is added: with 85 in the world the next goes to column 5,
        // row 2, at (120, 48).
        body->setPosition(static_cast<double>(physics().bodyCount() % 40) * 24,
                          static_cast<double>(physics().bodyCount() / 40) * 24);
        physics().addBody(*body);
    }
}
