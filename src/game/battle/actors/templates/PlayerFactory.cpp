/*
 * Assembles the survivor in one pass: createBody and createView make the two halves, and
 * createEntity ties them together with components, sets the health and hands the entity to the
 * weapon store. The store has to be available through ActorServices before createEntity is called.
 * Parts of the view are found again by child index, so createView and createEntity have to agree
 * on the order of the children.
 */
#include "game/battle/actors/templates/PlayerFactory.h"

#include <stdexcept>

#include "AssetsTextureAtlasATF.h"
#include "Constants.h"
#include "G.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/math/Angle.h"
#include "framework/utility/Functional.h"
#include "framework/utility/StringHelper.h"
#include "game/battle/ActorServices.h"
#include "game/battle/WeaponStorage.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/BodyDisplayGlueCom.h"
#include "game/battle/actors/components/CameraSourceCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/KeepWithinBoundsCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/gcomponents/GPlayerModel.h"
#include "game/battle/actors/gcomponents/anim/FrameAnimationData.h"
#include "game/battle/actors/gcomponents/anim/GFrameAnimation.h"
#include "game/battle/actors/templates/PlayerEntity.h"
#include "game/battle/actors/templates/weapons/Pistol.h"
#include "game/battle/actors/templates/weapons/Rifle.h"
#include "game/battle/actors/templates/weapons/Shotgun.h"
#include "game/battle/actors/templates/weapons/WeaponComponents.h"
#include "game/upgrades/UpgradeDataFactory.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Sprite.h"

namespace {

// Appends a named child to the root, so the order of the calls decides each child's index.
platform::SceneNodePtr part(platform::SceneNode& root, std::string_view name, float x, float y) {
    platform::SceneNodePtr node = platform::SceneNode::create(name);
    node->setPosition(x, y);
    root.addChild(node);
    return node;
}

}  // namespace

const std::shared_ptr<const FrameAnimationData>& PlayerFactory::WALK() {
    // Built on the first call and kept from then on. Its 21 frames at 24 a second make one loop
    // last 0.875 s.
    static const std::shared_ptr<const FrameAnimationData> walk =
        FrameAnimationData::create("walk", 24, StringHelper::getIndexPatternFromSuffix("FeetWalk", 0, 20));
    return walk;
}

platform::SceneNodePtr PlayerFactory::createView() {
    const platform::TextureAtlas* atlas = G::assets()->getAtlas(AssetsTextureAtlasATF::ATLASPLAYER);
    platform::SceneNodePtr root = platform::SceneNode::create();

    // The ring has to be the first part made, because GPlayerModel takes child 0.
    part(*root, "", 0, 0)->addComponent<platform::Sprite>(atlas, "PlayerRadius");
    auto* feet = part(*root, "feet", 0, 0)->addComponent<GFrameAnimation>();
    feet->atlas = atlas;
    feet->playLooped(WALK());
    feet->timeScale = 0;
    part(*root, "torso", 0, -2)->addComponent<GFrameAnimation>()->atlas = atlas;
    part(*root, "headBottom", 0, -4)->addComponent<platform::Sprite>(atlas, "HeadBottom");
    part(*root, "headTop", 0, -5)->addComponent<platform::Sprite>(atlas, "HeadTop");

    root->addComponent<GActorRotationModel>();
    root->addComponent<GPlayerModel>();  // last: it takes child 0 as its ring
    return root;
}

std::unique_ptr<platform::PhysicsBody> PlayerFactory::createBody() {
    auto body = std::make_unique<platform::PhysicsBody>(BODY_RADIUS, platform::BodyType::Dynamic);
    // Doubles the mass the new body starts with, so the same impulse changes the survivor's speed
    // half as much.
    body->setMass(body->mass() * 2);
    body->setFilter(FILTER);
    body->addCallbackType(ActorConstants::BODY_CB_PLAYERS);
    body->setSensor(false);
    return body;
}

Entity* PlayerFactory::createEntity(double x, double y, TemplateType startingWeaponType) {
    auto owned = std::make_unique<PlayerEntity>(createBody());
    // The reference stays good after owned is moved into the weapon store: only the ownership
    // moves, while the entity keeps its address.
    PlayerEntity& player = *owned;
    platform::SceneNodePtr view = createView();
    player.body()->setPosition(x, y);

    auto* display = player.createComponent<DisplayCom>();
    // Copied rather than moved, because the view is still needed below to look up its models and
    // children.
    display->instance = view;
    display->z = ActorConstants::LAYER_PLAYER;
    player.add(display);

    auto* body = player.createComponent<BodyCom>();
    body->instance = player.body();
    player.add(body);

    auto* glue = player.createComponent<BodyDisplayGlueCom>();
    glue->xy = true;
    glue->r = false;
    player.add(glue);

    auto* playerCom = player.createComponent<PlayerCom>();
    playerCom->movementSpeed = MOVEMENT_SPEED;
    playerCom->rotationSpeed = Angle::TWO_PI * 2;
    playerCom->rotation = view->getComponent<GActorRotationModel>();
    playerCom->model = view->getComponent<GPlayerModel>();
    // Indexes 1 and 2 are the feet and the torso as createView adds them. A part inserted before
    // them would make these lookups hit the wrong child.
    playerCom->walk = view->childAt(1)->getComponent<GFrameAnimation>();
    playerCom->torso = view->childAt(2);
    player.add(playerCom);

    auto* camera = player.createComponent<CameraSourceCom>();
    camera->focusOnAdded = true;
    camera->chaseMultiplier = 4;
    camera->rotationBias = 100;
    // A copy is grown, so LEVEL_BOUNDS itself stays as it is for KeepWithinBoundsCom. The size
    // grows by twice the margin because the origin has moved out by one: a level of 960 by 640 at
    // (0, 0) becomes 1088 by 768 at (-64, -64).
    platform::Rect bounds = ActorConstants::LEVEL_BOUNDS;
    bounds.x -= CAMERA_MARGIN;
    bounds.y -= CAMERA_MARGIN;
    bounds.width += CAMERA_MARGIN * 2;
    bounds.height += CAMERA_MARGIN * 2;
    camera->bounds = bounds;
    player.add(camera);

    auto* keep = player.createComponent<KeepWithinBoundsCom>();
    // Points at the shared constant, unlike the camera, which holds its own enlarged rectangle.
    keep->bounds = &ActorConstants::LEVEL_BOUNDS;
    player.add(keep);

    auto* health = player.createComponent<HealthCom>();
    HealthCom::init(health, 1);
    player.add(health);
    double hearts = 0;
    for (int row = 0; row < Constants::WEAPON_COUNT; ++row) {
        // An upgrade counts as one when its health value is not zero, however large that value is.
        hearts += Functional::aggregate(UpgradeDataFactory::createBoughtData(row),
                                        [](const UpgradeData& upgrade) { return upgrade.health ? 1 : 0; });
    }
    // One base point plus the upgrades counted: two health upgrades in one row and one in another
    // give 4.
    HealthCom::init(health, 1 + static_cast<int>(hearts));

    WeaponStorage& weapons = *ActorServices::weapons();
    // init() comes before the add() calls, since each of those builds a weapon for the survivor
    // the store has just taken over. From here on owned is empty and the entity is reached through
    // player.
    weapons.init(std::move(owned));
    weapons.add(TemplateType::of<Pistol>());
    weapons.add(TemplateType::of<Rifle>());
    weapons.add(TemplateType::of<Shotgun>());
    WeaponComponents* starting = weapons.getWeapon(startingWeaponType);
    // When this throws, the store already owns the new survivor and the previous one is gone.
    if (!starting)
        throw std::logic_error("The player cannot start with " + startingWeaponType.name());
    starting->equip();
    // The pointer does not own the survivor; it is good for as long as the store keeps the entity.
    return &player;
}
