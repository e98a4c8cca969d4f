/*
 * Reads the running game into a plain snapshot and writes the game's state out as JSON text or
 * folds it into one hash. readBattle fills the snapshot from the game's globals: readScreen
 * settles the screen and its tap targets, and actorOf sums up each entity. dumpBattle and
 * hashBattle start from that snapshot, then walk the engine's entities themselves through
 * describeEntity, which sends component fields to a Fields sink. A field added to the describers
 * therefore reaches both outputs, while tap targets go into the JSON alone.
 */
#include "BattleState.h"

#include <functional>
#include <unordered_map>

#include "Digest.h"
#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityStateMachine.h"
#include "framework/math/Random.h"
#include "framework/scenes/SceneManager.h"
#include "framework/utility/SceneNodeHelper.h"
#include "game/battle/ActorServices.h"
#include "game/battle/AbstractSpace.h"
#include "game/battle/BattleContext.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/components/AmmoCom.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/CollectableCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/ExplosionCom.h"
#include "game/battle/actors/components/FireRateCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/ProjectileCom.h"
#include "game/battle/actors/components/SpeedPowerupCom.h"
#include "game/battle/actors/components/TimeToLiveCom.h"
#include "game/battle/actors/components/TurboPowerupCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/actors/data/WeaponData.h"
#include "game/battle/waves/WaveManager.h"
#include "game/gameover/GameOverUi.h"
#include "game/persistance/ProfileData.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/CharacterScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/PauseScene.h"
#include "game/upgrades/UpgradeSceneUi.h"
#include "platform/json/JsonValue.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine2D.h"
#include "platform/scene/SceneNode.h"

namespace headless {

std::string_view screenName(Screen screen) {
    switch (screen) {
        case Screen::Menu: return "menu";
        case Screen::Gallery: return "gallery";
        case Screen::Wave: return "wave";
        case Screen::Paused: return "paused";
        case Screen::Shop: return "shop";
        case Screen::Lost: return "lost";
        case Screen::Won: return "won";
        case Screen::None: break;
    }
    // Screen::None and a value outside the enum both end here. With no default label above, a
    // compiler can warn when a newly added screen has no name.
    return "none";
}

std::string_view roleName(Actor::Role role) {
    switch (role) {
        case Actor::Role::Survivor: return "survivor";
        case Actor::Role::Enemy: return "enemy";
        case Actor::Role::Pickup: return "pickup";
        case Actor::Role::Projectile: return "projectile";
        case Actor::Role::Explosion: return "explosion";
        case Actor::Role::Other: break;
    }
    return "other";
}

// Returns the first match, or null when the button wasn't listed. The pointer leads into targets,
// so it is good only while this state lives and that list stays unchanged.
const Target* BattleState::target(std::string_view name) const {
    for (const Target& t : targets)
        if (t.name == name)
            return &t;
    return nullptr;
}

// Keeps the order of actors and returns pointers into it, so the result must not outlive this
// state or a change to that list.
std::vector<const Actor*> BattleState::of(Actor::Role role) const {
    std::vector<const Actor*> found;
    for (const Actor& actor : actors)
        if (actor.role == role)
            found.push_back(&actor);
    return found;
}

namespace {

// --- what one entity's components tell -----------------------------------------------------------------

// Receives the key fields of a component, one by one.
class Fields {
public:
    virtual ~Fields() = default;
    virtual void number(std::string_view name, double value) = 0;
    virtual void whole(std::string_view name, std::int64_t value) = 0;
    virtual void text(std::string_view name, std::string_view value) = 0;
};

// A null machine gives an empty name, so describers and actorOf can pass the pointer on without
// checking it.
std::string_view stateOf(const EntityStateMachine* machine) {
    return machine ? std::string_view(machine->currentStateName()) : std::string_view();
}

// The enemy kind from the class of its pooled state kit ("EnemyStates<Zombie>").
std::string enemyKind(const Entity& entity) {
    for (const IPoolable* component : entity.pooledComponents) {
        const std::string& name = ClassKey::ofObject(*component).name();
        const std::size_t open = name.find("EnemyStates<");
        if (open != std::string::npos) {
            // For "EnemyStates<Zombie>" open is 0, from is 12 and close is 18, so substr(12, 6)
            // gives "Zombie". Without a closing bracket the rest of the name is taken.
            const std::size_t from = open + std::string_view("EnemyStates<").size();
            const std::size_t close = name.find('>', from);
            return name.substr(from, close == std::string::npos ? std::string::npos : close - from);
        }
    }
    return "";
}

// The first match wins, so a pickup with a valid weapon type is named after the weapon whatever
// else is set. One that matches nothing gives an empty string, which dumpBattle leaves out as a
// kind.
std::string giftOf(const CollectableCom& pickup) {
    if (pickup.weaponType.isValid())
        return pickup.weaponType.name();
    if (pickup.health)
        return "health";
    if (pickup.nuke)
        return "nuke";
    if (pickup.speed)
        return "speed";
    if (pickup.turbo)
        return "turbo";
    if (pickup.money)
        return "money";
    return "";
}

using Describer = std::function<void(const IPoolable&, Fields&)>;

template <class T>
std::pair<ClassKey, Describer> describe(void (*fields)(const T&, Fields&)) {
    // Wraps a typed function so that describers of different classes fit in one table. The cast
    // relies on the table key: describeEntity looks up the describer by the entry's type, so T has
    // to be the class of the component passed in. Callers name T explicitly, which lets their
    // captureless lambdas convert to the function pointer.
    return {ClassKey::of<T>(), [fields](const IPoolable& c, Fields& out) { fields(static_cast<const T&>(c), out); }};
}

// The key fields of the components that carry the battle's state; other components tell only their class.
const std::unordered_map<ClassKey, Describer>& describers() {
    // Built on the first call and shared from then on. The order of entries here has no effect on
    // the output, since describeEntity follows the entity's own component order.
    static const std::unordered_map<ClassKey, Describer> table = {
        describe<BodyCom>([](const BodyCom& c, Fields& f) {
            // Without a physics body the component still reports its class name, but no fields.
            if (!c.instance)
                return;
            f.number("x", c.instance->x());
            f.number("y", c.instance->y());
            f.number("vx", c.instance->velocityX());
            f.number("vy", c.instance->velocityY());
            f.number("rotation", c.instance->rotation());
            f.number("radius", c.instance->radius());
        }),
        describe<HealthCom>([](const HealthCom& c, Fields& f) {
            f.whole("current", c.current);
            f.whole("max", c.max);
        }),
        describe<EnemyCom>([](const EnemyCom& c, Fields& f) {
            f.text("state", stateOf(c.state));
            f.whole("gold", c.gold);
        }),
        describe<PlayerCom>([](const PlayerCom& c, Fields& f) { f.number("movementSpeed", c.movementSpeed); }),
        describe<WeaponCom>([](const WeaponCom& c, Fields& f) {
            // Missing weapon data is written as an empty name rather than left out, so the field
            // is present for every WeaponCom.
            f.text("weapon", c.data ? std::string_view(c.data->name) : std::string_view());
            f.text("state", stateOf(c.state));
        }),
        describe<AmmoCom>([](const AmmoCom& c, Fields& f) { f.whole("remaining", c.remaining); }),
        describe<FireRateCom>([](const FireRateCom& c, Fields& f) { f.number("elapsed", c.elapsed); }),
        describe<CollectableCom>([](const CollectableCom& c, Fields& f) { f.text("gift", giftOf(c)); }),
        describe<ProjectileCom>([](const ProjectileCom& c, Fields& f) {
            // Without data these three fields are left out, while penetrationCount is written
            // either way.
            if (c.data) {
                f.text("type", c.data->name);
                f.whole("damage", c.data->damage);
                f.whole("critical", c.data->isCritical ? 1 : 0);
            }
            f.whole("penetrationCount", c.penetrationCount);
        }),
        describe<TimeToLiveCom>([](const TimeToLiveCom& c, Fields& f) { f.number("seconds", c.seconds); }),
        describe<SpeedPowerupCom>([](const SpeedPowerupCom& c, Fields& f) { f.number("ttl", c.ttl); }),
        describe<TurboPowerupCom>([](const TurboPowerupCom& c, Fields& f) { f.number("ttl", c.ttl); }),
        describe<ExplosionCom>([](const ExplosionCom& c, Fields& f) {
            f.number("enemyDamage", c.enemyDamage);
            f.number("playerDamage", c.playerDamage);
            f.whole("explosionIndex", c.explosionIndex);
        }),
        describe<DisplayCom>([](const DisplayCom& c, Fields& f) { f.whole("z", c.z); }),
    };
    return table;
}

// Every component of the entity, in the order stored: its class, then its key fields.
void describeEntity(const Entity& entity, const std::function<void(const std::string&)>& component, Fields& fields) {
    for (const Entity::ComponentEntry& entry : entity.components) {
        // The class name must come before the fields: dumpBattle uses this call to close the
        // previous component's object and begin the next.
        component(entry.type.name());
        const auto found = describers().find(entry.type);
        // A class with no describer is still named, so adding or removing such a component shows
        // in the JSON and is fed to the hash.
        if (found != describers().end())
            found->second(*entry.component, fields);
    }
}

Actor actorOf(const Entity& entity) {
    Actor actor;
    // Parts the entity lacks keep Actor's default values. hasBody tells a real position from one
    // that was not filled in.
    if (const auto* body = entity.get<BodyCom>(); body && body->instance) {
        actor.hasBody = true;
        actor.x = body->instance->x();
        actor.y = body->instance->y();
        actor.vx = body->instance->velocityX();
        actor.vy = body->instance->velocityY();
        actor.radius = body->instance->radius();
    }
    if (const auto* health = entity.get<HealthCom>()) {
        actor.health = health->current;
        actor.maxHealth = health->max;
    }
    // The order of these tests settles the role when an entity has several of the components:
    // PlayerCom comes first, then enemy, pickup, projectile and explosion. An entity with none of
    // them keeps the default role. Body and health were read above, whatever the role.
    if (entity.has<PlayerCom>()) {
        actor.role = Actor::Role::Survivor;
        if (const auto* weapon = entity.get<WeaponCom>())
            actor.state = stateOf(weapon->state);
    } else if (const auto* enemy = entity.get<EnemyCom>()) {
        actor.role = Actor::Role::Enemy;
        actor.kind = enemyKind(entity);
        actor.state = stateOf(enemy->state);
    } else if (const auto* pickup = entity.get<CollectableCom>()) {
        actor.role = Actor::Role::Pickup;
        actor.kind = giftOf(*pickup);
    } else if (const auto* projectile = entity.get<ProjectileCom>()) {
        actor.role = Actor::Role::Projectile;
        actor.kind = projectile->data ? projectile->data->name : "";
    } else if (entity.has<ExplosionCom>()) {
        actor.role = Actor::Role::Explosion;
    }
    return actor;
}

// --- the screen and its buttons -------------------------------------------------------------------------

BattleContext* runningBattle() {
    // Gives null when there is no scene manager, when the current scene isn't a BattleScene, or
    // when its context is absent or not yet started. dynamic_cast passes a null scene through as
    // null, so current() needs no test of its own.
    auto* scene = G::scenes() ? dynamic_cast<BattleScene*>(G::scenes()->current()) : nullptr;
    BattleContext* battle = scene ? scene->context() : nullptr;
    return battle && battle->isStarted() ? battle : nullptr;
}

// A started game-over panel under the battle's interface root (the won one counts first).
const platform::SceneNode* startedPanel(const BattleContext& battle) {
    // The won panel is asked for directly; the other one has to be found by name among the
    // children of the interface root.
    if (const GameOverUi* won = battle.wonPanel())
        return &won->root();
    const platform::SceneNode* ui = battle.uiRoot();
    for (std::size_t i = 0; ui && i < ui->numChildren(); ++i) {
        const platform::SceneNode* child = ui->childAt(i);
        // A panel root without children counts as not started, so its mere presence doesn't end
        // the wave for readScreen.
        if (child->name == GameOverUi::ROOT && child->numChildren() > 0)
            return child;
    }
    return nullptr;
}

bool shown(const platform::SceneNode& node) {
    // A node can be active and visible itself and still be hidden by a parent, so the walk goes up
    // to the top of the tree.
    for (const platform::SceneNode* n = &node; n; n = n->parent())
        if (!n->active || !n->visible)
            return false;
    return true;
}

// The named buttons under `root` that are shown and take taps, with their window pixels.
void addTargets(std::vector<Target>& targets, const platform::SceneNode* root,
                std::initializer_list<std::string_view> names) {
    if (!root)
        return;
    platform::Camera* screen = nullptr;
    // Buttons are placed by a different camera from the level's: this takes the first camera
    // directly under the renderer's root that isn't G::camera(), the one levelToWindow uses. If
    // there is none, no targets are added, because their window pixels can't be worked out.
    for (std::size_t i = 0; i < G::renderer()->root().numChildren() && !screen; ++i) {
        platform::Camera* camera = G::renderer()->root().childAt(i)->getComponent<platform::Camera>();
        if (camera && camera != G::camera())
            screen = camera;
    }
    if (!screen)
        return;
    for (std::string_view name : names) {
        // The cast is there for findChild's parameter; the node it returns is just read here.
        const platform::SceneNode* node = SceneNodeHelper::findChild(const_cast<platform::SceneNode*>(root), std::string(name));
        // A button that is missing, hidden or not tappable is skipped without an error, so
        // BattleState::target returns null for its name.
        if (!node || !node->tappable || !shown(*node))
            continue;
        Target target{std::string(name), 0, 0};
        screen->worldToScreen().apply(node->worldX(), node->worldY(), target.x, target.y);
        targets.push_back(std::move(target));
    }
}

// The first matching case wins and returns, so the order of the tests is the priority of the
// screens: menu and gallery, then the end of the game, pause, shop and finally the wave. If
// neither scene matches and no battle runs, screen and targets are left as they were.
void readScreen(BattleState& state) {
    BaseScene* scene = G::scenes() ? G::scenes()->current() : nullptr;
    if (dynamic_cast<MainMenuScene*>(scene)) {
        state.screen = Screen::Menu;
        addTargets(state.targets, scene->root().get(), {"ButtonPlay", "ButtonCharacters"});
        return;
    }
    if (dynamic_cast<CharacterScene*>(scene)) {
        state.screen = Screen::Gallery;
        addTargets(state.targets, scene->root().get(), {"ButtonDone"});
        return;
    }
    BattleContext* battle = runningBattle();
    if (!battle)
        return;
    if (const platform::SceneNode* panel = startedPanel(*battle)) {
        // startedPanel already put the won panel first, so a panel found while wonPanel() is null
        // means the battle was lost.
        state.screen = battle->wonPanel() ? Screen::Won : Screen::Lost;
        addTargets(state.targets, panel, {"ButtonQuit", "ButtonNewGame"});
        return;
    }
    SceneManager* overlays = BattleServices::subScenes();
    // An overlay of another class doesn't count as a pause; the search goes on to the shop and the
    // wave.
    if (BaseScene* overlay = overlays ? overlays->current() : nullptr; dynamic_cast<PauseScene*>(overlay)) {
        state.screen = Screen::Paused;
        addTargets(state.targets, overlay->root().get(), {"ButtonResume", "ButtonQuit", "music", "sound"});
        return;
    }
    if (UpgradeSceneUi* shop = battle->shop()) {
        state.screen = Screen::Shop;
        state.shopMoney = shop->money();
        addTargets(state.targets, shop->root(), {"btn_buy", "btn_reset", "btn_fight"});
        for (int row = 0; row < UpgradeSceneUi::ROWS; ++row) {
            for (int col = 0; col < UpgradeSceneUi::COLUMNS; ++col) {
                // The cells are found by name, such as "upgrade_1_2" for row 1, column 2. Each
                // call passes one name because an initializer list can't grow at run time, and
                // Target copies the text, so this local string may end with the loop pass.
                const std::string name = "upgrade_" + std::to_string(row) + "_" + std::to_string(col);
                addTargets(state.targets, shop->root(), {name});
            }
        }
        return;
    }
    // A started battle with no panel, pause or shop is in its wave. That holds even without a HUD,
    // in which case there are no targets.
    state.screen = Screen::Wave;
    if (AbstractSpace* hud = BattleServices::uiSpace())
        addTargets(state.targets, hud->root(), {"ButtonPause", "weapon"});
}

}  // namespace

BattleState readBattle() {
    BattleState state;
    state.randomCursor = Random::cursor();
    // These come from the saved profile, not the battle, so they are filled in on the menu as
    // well.
    if (SaveGameRepository* save = G::save(); save && save->profile()) {
        state.money = save->profile()->storedMoney();
        state.highScore = save->profile()->score;
    }
    readScreen(state);
    // Outside a battle the snapshot ends here: screen, targets, money and randomCursor are set,
    // while the wave, the counters, the actors and the survivor keep their defaults. The battle's
    // services below are read only past this check.
    if (!runningBattle())
        return state;
    if (const WaveManager* waves = BattleServices::waves()) {
        state.wave = waves->data().currentWave;
        state.endWave = waves->data().endWave;
        state.spawning = waves->data().isSpawningEnemies;
    }
    state.kills = BattleServices::kills;
    state.noDamageRounds = BattleServices::noDamageRounds;
    state.pickups = BattleServices::pickups;

    EntityEngine* engine = ActorServices::engine();
    if (!engine)
        return state;
    for (Entity* entity : engine->entities()) {
        // Actors keep the engine's entity order. The reference taken next stays valid for this
        // pass, since nothing more is pushed until the following one.
        state.actors.push_back(actorOf(*entity));
        const Actor& actor = state.actors.back();
        // The survivor is filled from the entity that ActorServices::player points to. Another
        // entity with a PlayerCom stays in actors with the Survivor role but doesn't replace it.
        if (actor.role != Actor::Role::Survivor || entity != ActorServices::player)
            continue;
        Survivor survivor;
        survivor.x = actor.x;
        survivor.y = actor.y;
        survivor.health = actor.health;
        survivor.maxHealth = actor.maxHealth;
        // Name and magazine size come from the weapon's data, the rounds left from a separate
        // AmmoCom, so either can be missing without the other.
        if (const auto* weapon = entity->get<WeaponCom>(); weapon && weapon->data) {
            survivor.weapon = weapon->data->name;
            survivor.magazine = weapon->data->magSize;
        }
        if (const auto* ammo = entity->get<AmmoCom>())
            survivor.rounds = ammo->remaining;
        // Having the component is what counts here; the time left on a powerup appears as ttl
        // through the describers.
        survivor.speedPowerup = entity->has<SpeedPowerupCom>();
        survivor.turboPowerup = entity->has<TurboPowerupCom>();
        state.survivor = survivor;
    }
    return state;
}

// When this returns false, px and py are untouched, so the result must be checked before they are
// used.
bool levelToWindow(double x, double y, float& px, float& py) {
    if (!runningBattle() || !G::camera())
        return false;
    G::camera()->worldToScreen().apply(static_cast<float>(x), static_cast<float>(y), px, py);
    return true;
}

namespace {

class JsonFields final : public Fields {
public:
    // Keeps a reference, not a copy: dumpBattle swaps in a fresh object for each component behind
    // the same reference, and the object has to outlive this sink.
    explicit JsonFields(platform::JsonValue& object) : _object(object) {}
    void number(std::string_view name, double value) override { _object.set(std::string(name), value); }
    void whole(std::string_view name, std::int64_t value) override { _object.set(std::string(name), value); }
    void text(std::string_view name, std::string_view value) override { _object.set(std::string(name), value); }
    platform::JsonValue& _object;
};

class DigestFields final : public Fields {
public:
    explicit DigestFields(Digest& digest) : _digest(digest) {}
    void number(std::string_view name, double value) override {
        // The name is hashed along with the value, so that equal numbers in different fields feed
        // the digest differently. The value goes through hundredths first, whereas JsonFields
        // stores it as given.
        _digest.add(name);
        _digest.add(hundredths(value));
    }
    void whole(std::string_view name, std::int64_t value) override {
        _digest.add(name);
        _digest.add(value);
    }
    void text(std::string_view name, std::string_view value) override {
        _digest.add(name);
        _digest.add(value);
    }
    Digest& _digest;
};

// The battle's own numbers, through either sink.
void describeBattle(const BattleState& state, Fields& f) {
    // The digest takes the fields in this order and by these names, so moving or renaming one can
    // change the hash of an unchanged battle.
    f.text("screen", screenName(state.screen));
    f.whole("wave", state.wave);
    f.whole("endWave", state.endWave);
    // Fields has no call for a flag, so it goes through whole as 0 or 1.
    f.whole("spawning", state.spawning ? 1 : 0);
    f.whole("kills", state.kills);
    f.whole("noDamageRounds", state.noDamageRounds);
    f.whole("pickups", state.pickups);
    f.whole("money", state.money);
    f.whole("highScore", state.highScore);
    f.whole("shopMoney", state.shopMoney);
    f.whole("randomCursor", state.randomCursor);
}

}  // namespace

std::string dumpBattle() {
    const BattleState state = readBattle();
    platform::JsonValue j = platform::JsonValue::object();
    JsonFields battle(j);
    describeBattle(state, battle);

    platform::JsonValue targets = platform::JsonValue::list();
    for (const Target& t : state.targets) {
        platform::JsonValue target = platform::JsonValue::object();
        target.set("name", t.name);
        target.set("x", static_cast<double>(t.x));
        target.set("y", static_cast<double>(t.y));
        targets.push(std::move(target));
    }
    j.set("targets", std::move(targets));

    platform::JsonValue entities = platform::JsonValue::list();
    // With no battle running, or no engine, the loop is skipped and "entities" is still written,
    // as an empty list.
    if (EntityEngine* engine = runningBattle() ? ActorServices::engine() : nullptr) {
        for (Entity* entity : engine->entities()) {
            const Actor actor = actorOf(*entity);
            platform::JsonValue one = platform::JsonValue::object();
            one.set("role", roleName(actor.role));
            // The key is absent for an empty kind, so a reader of the JSON must not expect it on
            // each entity.
            if (!actor.kind.empty())
                one.set("kind", actor.kind);
            one.set("player", entity == ActorServices::player);
            platform::JsonValue components = platform::JsonValue::object();
            platform::JsonValue fieldsOf = platform::JsonValue::object();
            std::string currentName;
            // Stores the component gathered so far and starts an empty one. With HealthCom then
            // AmmoCom, the first call stores nothing because currentName is empty, the second
            // stores HealthCom with current and max, and the call after describeEntity stores
            // AmmoCom with remaining.
            auto flush = [&]() {
                if (!currentName.empty())
                    components.set(currentName, std::move(fieldsOf));
                // The old object was moved from, so it needs a new value before more fields
                // arrive. Assigning to the same variable matters, because the sink below holds a
                // reference to it.
                fieldsOf = platform::JsonValue::object();
            };
            JsonFields fields(fieldsOf);
            describeEntity(
                *entity,
                [&](const std::string& name) {
                    flush();
                    currentName = name;
                },
                fields);
            // No further component follows to trigger the store, so without this call the last one
            // would be lost.
            flush();
            one.set("components", std::move(components));
            entities.push(std::move(one));
        }
    }
    j.set("entities", std::move(entities));
    return j.dump(2) + "\n";
}

std::uint64_t hashBattle() {
    const BattleState state = readBattle();
    Digest digest;
    DigestFields fields(digest);
    describeBattle(state, fields);
    if (EntityEngine* engine = runningBattle() ? ActorServices::engine() : nullptr) {
        for (Entity* entity : engine->entities()) {
            // Marks where an entity begins. Without it, a component at the end of one entity would
            // feed the digest just as it would at the start of the next.
            digest.add(std::string_view("entity"));
            // Unlike the JSON, the hash takes no role, kind or player flag, just class names and
            // described fields. Both lambda and sink write to the same digest, so each name lands
            // right before its own fields.
            describeEntity(*entity, [&](const std::string& name) { digest.add(name); }, fields);
        }
    }
    return digest.value();
}

}  // namespace headless
