/*
 * Hangs two independently growing pictures under one root, wraps them in an entity, then adds the
 * explosion and the sound. Placing the root places both pictures.
 */
#include "game/battle/actors/templates/effects/NukeExplosionEffect.h"

#include "AssetsSound.h"
#include "G.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/templates/effects/EffectTemplateContext.h"
#include "platform/sound/SoundManager.h"

Entity* NukeExplosionEffect::create(double x, double y) {
    platform::SceneNodePtr root = platform::SceneNode::create();
    platform::SceneNode& inner = EffectTemplateContext::child(*root, "Nuke0");
    inner.setScale(0);
    platform::SceneNode& outer = EffectTemplateContext::child(*root, "Nuke1");
    outer.setScale(0);
    root->setPosition(static_cast<float>(x), static_cast<float>(y));
    EffectTemplateContext::growAndFade(inner, 1, 6, EffectTemplateContext::Listed::Yes);
    // The wider ring takes 2 s, twice as long as the inner one, and still ends inside the 3 s
    // lifetime.
    EffectTemplateContext::growAndFade(outer, 2, 20, EffectTemplateContext::Listed::Yes);
    Entity* entity = EffectTemplateContext::create(std::move(root), ActorConstants::LAYER_FX, 3);
    EffectTemplateContext::addExplosion(*entity, 100, 0, ExplosionCom::RADIUS_INDEX_HUGE);
    // Without a sound manager the nuke still explodes, only silently.
    if (platform::SoundManager* sound = G::sound())
        sound->playFx(AssetsSound::NUKE);
    return entity;
}
