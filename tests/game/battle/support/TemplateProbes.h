#pragma once
// Stand-ins for actor templates, for tests of the systems that ask the template registry for actors:
// each probe writes down every create() (the template type, the position and the direction) and makes
// nothing; an enemy probe returns what the test's maker builds (nothing by default).
//
//     TemplateProbes probes(battle.factories());
//     probes.watch<BigBloodSplat, BloodExplosion, RandomGibEffect>();
//     probes.enemy<Zombie>([&](double x, double y) { return myEnemy(x, y); });
//     ...                                         // the system under test asks for them
//     EXPECT_EQ(probes.count<RandomGibEffect>(), 2);
//
// The probes take the place of the registry's own templates of those types (GTestAccess::setTemplate),
// whether the real templates are built yet or not.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "game/battle/actors/data/TemplateType.h"
#include "game/battle/actors/templates/IDecalTemplate.h"
#include "game/battle/actors/templates/IEffectTemplate.h"
#include "game/battle/actors/templates/IEnemyTemplate.h"
#include "game/battle/actors/templates/IExplosionTemplate.h"

class Entity;
class Factories;

struct TemplateCall {
    TemplateType type;
    double x = 0;
    double y = 0;
    double dx = 0;
    double dy = 0;
};

class TemplateProbes {
public:
    using EnemyMaker = std::function<Entity*(double x, double y)>;

    explicit TemplateProbes(Factories& factories) : _factories(factories) {}
    TemplateProbes(const TemplateProbes&) = delete;
    TemplateProbes& operator=(const TemplateProbes&) = delete;

    // Every create() of these decal, effect or explosion types is written down; nothing is made.
    template <class... T>
    void watch() {
        (install(TemplateType::of<T>(), probeFor<T>()), ...);
    }
    // Every create() of the enemy type is written down and returns what `make` builds (which the registry
    // adds to the engine), or nothing.
    template <class T>
    void enemy(EnemyMaker make = nullptr) {
        static_assert(std::is_base_of_v<IEnemyTemplate, T>, "an enemy template");
        install(TemplateType::of<T>(),
                std::make_unique<EnemyProbe>(TemplateType::of<T>(), calls, std::move(make)));
    }

    // Every create() of the watched types, in order.
    std::vector<TemplateCall> calls;

    // The calls of one type, in order.
    template <class T>
    std::vector<TemplateCall> of() const {
        std::vector<TemplateCall> found;
        for (const TemplateCall& call : calls)
            if (call.type == TemplateType::of<T>())
                found.push_back(call);
        return found;
    }
    template <class T>
    int count() const {
        return static_cast<int>(of<T>().size());
    }

private:
    struct Recorder {
        TemplateType type;
        std::vector<TemplateCall>& calls;
        Entity* record(double x, double y, double dx = 0, double dy = 0) {
            calls.push_back(TemplateCall{type, x, y, dx, dy});
            return nullptr;
        }
    };
    struct DecalProbe : IDecalTemplate, Recorder {
        DecalProbe(TemplateType type, std::vector<TemplateCall>& calls) : Recorder{type, calls} {}
        Entity* create(double x, double y, double dx, double dy) override { return record(x, y, dx, dy); }
    };
    struct EffectProbe : IEffectTemplate, Recorder {
        EffectProbe(TemplateType type, std::vector<TemplateCall>& calls) : Recorder{type, calls} {}
        Entity* create(double x, double y, double dx, double dy) override { return record(x, y, dx, dy); }
    };
    struct ExplosionProbe : IExplosionTemplate, Recorder {
        ExplosionProbe(TemplateType type, std::vector<TemplateCall>& calls) : Recorder{type, calls} {}
        Entity* create(double x, double y) override { return record(x, y); }
    };
    struct EnemyProbe : IEnemyTemplate, Recorder {
        EnemyProbe(TemplateType type, std::vector<TemplateCall>& calls, EnemyMaker make)
            : Recorder{type, calls}, make(std::move(make)) {}
        Entity* create(double x, double y) override {
            record(x, y);
            return make ? make(x, y) : nullptr;
        }
        EnemyMaker make;
    };

    template <class T>
    std::unique_ptr<ITemplate> probeFor() {
        const TemplateType type = TemplateType::of<T>();
        if constexpr (std::is_base_of_v<IDecalTemplate, T>)
            return std::make_unique<DecalProbe>(type, calls);
        else if constexpr (std::is_base_of_v<IExplosionTemplate, T>)
            return std::make_unique<ExplosionProbe>(type, calls);
        else {
            static_assert(std::is_base_of_v<IEffectTemplate, T>, "a decal, effect or explosion template");
            return std::make_unique<EffectProbe>(type, calls);
        }
    }
    void install(TemplateType type, std::unique_ptr<ITemplate> probe);

    Factories& _factories;
};
