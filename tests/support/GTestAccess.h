#pragma once
// The one seam through which tests install what the game's static registries hold, and clear it again.
//
// In the game only start-up (Main) fills G. A test of one screen or one battle system installs just the
// parts it uses through the setters here, and ends with resetAll(), which puts every registry back as it
// is before start-up, so that no test sees what another left behind. TestWorld does both for the parts
// it makes; a test that installs something of its own calls the setter itself.
//
//     GTestAccess::setPool(&pool);       // G::pool() is &pool from now on
//     ...
//     GTestAccess::resetAll();           // every G field as before start-up (TestWorld's destructor)
//
// The battle's registries (BattleServices, ActorServices) and the systems' static flags
// (PlayerDamagedSystem::isAlive and ::hasTakenRoundDamage, ActorPerceptionSystem::forceReload) are in the
// seam too: their setters are below, and resetAll() puts them back as before the first battle. The
// actor-engine fixture (tests/game/battle/support) installs the battle's registries through them.
//
// Adding a registry or a static flag of a system to the seam:
//   1. a registry with private fields names `friend class GTestAccess;` as G does (public static flags
//      need nothing);
//   2. add a setter below for each field a test installs, grouped under the registry's name, in the
//      form `static void setBattleMessages(MessageBuffer* messages);`;
//   3. add the field's start value to resetAll() in GTestAccess.cpp, in the registry's own block.
// Objects that a registry points at belong to the test: destroy them after resetAll(), or keep them
// alive until then (TestWorld's parts live until its destructor has reset G).
#include <memory>

#include "G.h"
#include "game/battle/actors/data/TemplateType.h"

class AbstractSpace;
class EntityEngine;
class Factories;
class MessageBuffer;
class TweenManager;
class UiModel;
class WaveManager;
class WeaponStorage;

namespace platform {
class PhysicsWorld;
class SceneNode;
}  // namespace platform

class GTestAccess {
public:
    // --- G ---
    static void setRenderer(platform::Engine2D* renderer);
    static void setCamera(platform::Camera* camera);
    static void setScreen(platform::LetterboxViewport* screen);
    static void setStage(platform::Stage* stage);
    static void setSound(platform::SoundManager* sound);
    static void setAssets(ZipAssetLoader* assets);
    static void setPool(ObjectPool* pool);
    static void setSave(SaveGameRepository* save);
    static void setScenes(SceneManager* scenes);
    static void setScreenZoom(double zoom);
    static void setTweener(platform::Tweener* tweener);
    static void setNodeTweens(platform::SceneNodeTweens* nodeTweens);
    static void setRuntime(platform::Runtime* runtime);
    // G::getTimer() without a runtime: the virtual clock's milliseconds (TestWorld sets it every frame).
    static void setTimer(int milliseconds);

    // --- BattleServices (the open fields battle, kills, noDamageRounds and pickups are public) ---
    static void setBattleMessages(MessageBuffer* messages);
    static void setBattleUiModel(UiModel* uiModel);
    static void setBattleActorSpace(AbstractSpace* actorSpace);
    static void setBattleUiSpace(AbstractSpace* uiSpace);
    static void setBattleSubScenes(SceneManager* subScenes);
    static void setBattleWaves(WaveManager* waves);

    // --- ActorServices (the open field player is public) ---
    static void setActorEngine(EntityEngine* engine);
    static void setActorTweens(TweenManager* tweens);
    static void setActorPhysics(platform::PhysicsWorld* physics);
    static void setActorRoot(platform::SceneNode* root);
    static void setActorWeapons(WeaponStorage* weapons);
    static void setActorFactories(Factories* factories);
    // Makes `made` the registry's one template of `type`, in the table of the contract it implements, as
    // if the registry had made it at the type's first request: a test stands in for the kinds a system asks
    // for, to see what is asked or to build actors of its own. Throws std::logic_error for a template of
    // none of the contracts.
    static void setTemplate(Factories& factories, TemplateType type, std::unique_ptr<ITemplate> made);
    // The gibs' class-wide image counter, which runs on across battles for the whole run (0 when the
    // program starts; resetAll() leaves it): a test that plays a battle as a fresh program would puts it
    // back to 0.
    static void setGibCounter(int index);

    // --- start-up's other registries ---
    // Fills the pool and the body pool as start-up does (PoolPrimerList).
    static void primePools(ObjectPool& pool);
    // Places the random table's cursor as start-up does from the runtime's random number.
    static void placeRandomCursor(double runtimeRandom);

    // Every registry back to its state before start-up: G's fields empty, G::isMusicAllowed true, the
    // body pool empty (no physics world may hold its bodies any more), the random cursor at 0, the
    // battle's registries empty with their counters at 0, the systems' flags false. The gib counter is
    // left as it is: like the game's, it runs on across the battles of the test program.
    static void resetAll();
};
