/*
 * Builds a small battle around the pickup systems and offers queries that tests use to see what
 * came of it. The constructor sets up the waves, starts the chosen systems, swaps two templates
 * for probes and optionally adds the spawner, in that order. Probes and tests meet in one static
 * log, which the constructor and the destructor both clear. The lookup methods keep no state of
 * their own: they walk the engine's entities or the audio channels afresh on each call.
 */
#include "game/battle/actors/systems/PickupBattle.h"

#include <memory>

#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/NodeList.h"
#include "framework/entities/System.h"
#include "game/battle/ActorServices.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/CollectableCom.h"
#include "game/battle/actors/components/CollectableSpawnerCom.h"
#include "game/battle/actors/components/TimeToLiveCom.h"
#include "game/battle/actors/systems/CollectableSpawnerSystem.h"
#include "game/battle/actors/systems/CollectableSystem.h"
#include "game/battle/actors/templates/GameplayTemplate.h"
#include "game/battle/actors/templates/IEffectTemplate.h"
#include "game/battle/actors/templates/IExplosionTemplate.h"
#include "game/battle/actors/templates/effects/CoinEffect.h"
#include "game/battle/actors/templates/effects/NukeExplosionEffect.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sound/AudioDevice.h"
#include "platform/sound/SoundManager.h"
#include "game/battle/support/BodiesInTheWorld.h"
#include "support/GTestAccess.h"

namespace {

class Lifetimes : public System {
public:
    struct LifeNode : Node {
        TimeToLiveCom* life = nullptr;
        static const NodeFieldList& nodeFields() { return NodeFieldList::of<&LifeNode::life>(); }
    };
    void addToEngine(EntityEngine* engine) override { _list = engine->getNodeList<LifeNode>(); }
    // An actor goes in the update that brings its seconds to 0 or below. With 0.02 s and 16 ms
    // frames, the first update leaves 0.004 and the second gives -0.012, which destroys it.
    void update(double time) override {
        for (Node* node = _list->head; node; node = node->next) {
            TimeToLiveCom& life = *static_cast<LifeNode*>(node)->life;
            life.seconds -= time;
            if (life.seconds <= 0)
                node->entity->destroy();
        }
    }

private:
    NodeList* _list = nullptr;
};

struct NukeProbe : IExplosionTemplate {
    Entity* create(double x, double y) override {
        // An explosion has no direction, so dx and dy are logged as 0 and both probes can share
        // one record type.
        PickupBattle::asked().push_back({"NukeExplosionEffect", x, y, 0, 0});
        return nullptr;
    }
};

struct CoinProbe : IEffectTemplate {
    Entity* create(double x, double y, double dx, double dy) override {
        PickupBattle::asked().push_back({"CoinEffect", x, y, dx, dy});
        return nullptr;
    }
};

}  // namespace

// The log is static because the probes are owned by the registry and have no pointer back to the
// fixture. Two fixtures alive at once would therefore share it, and building the second would
// empty it.
std::vector<PickupBattle::Asked>& PickupBattle::asked() {
    static std::vector<Asked> log;
    return log;
}

PickupBattle::PickupBattle(int seed, bool withSpawner) : waves(WaveData::battleSettings()), battle(seed) {
    asked().clear();
    waves.init();
    GTestAccess::setBattleWaves(&waves);
    std::vector<ActorSpace::SystemEntry> systems = {ActorSpace::SystemEntry::of<BodiesInTheWorld>()};
    for (const ActorSpace::SystemEntry& entry :
         ActorEngineFixture::pick({&typeid(CollectableSpawnerSystem), &typeid(CollectableSystem)}))
        systems.push_back(entry);
    systems.push_back(ActorSpace::SystemEntry::of<Lifetimes>());
    battle.startWith(systems);
    // The probes are in place before the spawner entity joins, so nothing it sets off can reach
    // the real templates.
    GTestAccess::setTemplate(battle.factories(), TemplateType::of<NukeExplosionEffect>(),
                             std::make_unique<NukeProbe>());
    GTestAccess::setTemplate(battle.factories(), TemplateType::of<CoinEffect>(), std::make_unique<CoinProbe>());
    if (withSpawner)
        battle.engine().addEntity(GameplayTemplate::createCollectableSpawner());
}

PickupBattle::~PickupBattle() {
    asked().clear();
}

std::vector<Entity*> PickupBattle::pickups() {
    std::vector<Entity*> found;
    for (Entity* entity : battle.engine().entities()) {
        if (entity->has<CollectableCom>())
            found.push_back(entity);
    }
    return found;
}

// The empty check matters: back() on an empty vector is undefined. The order comes from pickups(),
// so the last element is the newest.
Entity* PickupBattle::lastPickup() {
    const std::vector<Entity*> all = pickups();
    return all.empty() ? nullptr : all.back();
}

CollectableSpawnerCom* PickupBattle::spawner() {
    for (Entity* entity : battle.engine().entities()) {
        if (auto* timing = entity->get<CollectableSpawnerCom>())
            return timing;
    }
    return nullptr;
}

int PickupBattle::playing(std::string_view id) {
    int count = 0;
    for (int i = 0; i < platform::AudioDevice::CHANNELS; ++i) {
        const platform::AudioDevice::ChannelUse& use = platform::AudioDevice::channel(i);
        // A channel counts only if the game's own sound player uses it, it has an id (tested
        // before it is dereferenced) and it still holds its sound. One id on two channels counts
        // as 2.
        if (use.player == G::sound() && use.id && *use.id == id && platform::AudioDevice::channelHolds(i))
            ++count;
    }
    return count;
}

void PickupBattle::hush() {
    G::sound()->stopAll();
}
