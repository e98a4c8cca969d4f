/*
 * Picks one quip at random and hangs its text node under a root that carries the position and both
 * tweens. The root is scaled and faded as a whole, so the text needs no animation of its own. The
 * tweens and the lifetime are timed against TIME, and the speech component goes on last, once the
 * entity exists.
 */
#include "game/battle/actors/templates/effects/RandomMessageEffect.h"

#include <cmath>

#include "AssetsTextureFont.h"
#include "G.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/entities/Entity.h"
#include "framework/math/Random.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/SpeechCom.h"
#include "game/battle/actors/templates/effects/EffectTemplateContext.h"
#include "platform/scene/Text.h"
#include "platform/texture/BitmapFont.h"
#include "platform/tween/SceneNodeTweens.h"

using platform::SceneNodeTweens;

// Keep the number of lines equal to MESSAGE_COUNT: a missing line would leave an empty quip at the
// end that can still be drawn, and an extra one does not compile.
const std::array<std::string_view, RandomMessageEffect::MESSAGE_COUNT> RandomMessageEffect::_messages = {
    "LET'S DO THIS!",
    "COME AND GET ME!",
    "I'VE GOT A BAD FEELING ABOUT THIS...",
    "WILL I MAKE IT TO WAVE 20?",
    "THEY JUST KEEP COMING!",
    "WHO LET THE DEAD OUT?",
    "NOBODY BITES ME TODAY!",
    "I SHOULD HAVE STAYED IN BED.",
    "TIME TO TAKE OUT THE TRASH!",
    "SMELLS LIKE A MONDAY IN HERE.",
    "FRESH MEAT? NOT TODAY!",
    "ONE MORE WAVE. JUST ONE MORE.",
    "EAT LEAD!",
    "I'M NOT ON THE MENU!",
    "KEEP CALM AND RELOAD.",
    "THIS FLOOR WAS CLEAN A MINUTE AGO.",
    "HEADS UP! OR OFF!",
    "GROSS! YOU'RE DRIPPING!",
    "WHO ORDERED THE ZOMBIE SPECIAL?",
    "DID I LEAVE THE OVEN ON?\nFOCUS!",
    "BRING IT ON!",
    "IS THAT ALL YOU'VE GOT?",
    "RUN? ME? NEVER!",
    "SOMEBODY CALL AN EXTERMINATOR!",
    "NOTE TO SELF: BUY MORE AMMO.",
    "YOU LOOK TERRIBLE. REALLY.",
    "BACK TO THE GRAVE WITH YOU!",
    "I'VE SEEN SCARIER PUDDLES.",
    "DAY 1: STILL ALIVE.\nDAY 2: WE'LL SEE.",
    "THE FAT ONES POP. KEEP YOUR DISTANCE!",
    "MY AIM IS BETTER THAN YOUR BREATH.",
    "NO BRAINS HERE. MOVE ALONG!",
    "PLEASE FORM AN ORDERLY QUEUE!",
    "SMILE FOR THE CAMERA :)",
    "DON'T LET THE BIG ONES CORNER YOU!",
    "SURVIVE NOW.\nPANIC LATER!",
    "KNOCK KNOCK. WHO'S THERE?\nBRAINS!",
    "I CAN DO THIS ALL DAY!",
};

namespace {

platform::TextRenderer quipRenderer() {
    platform::TextRenderer renderer;
    renderer.hAlign = platform::HAlign::Left;
    renderer.vAlign = platform::VAlign::Middle;
    // If the font asset is not found, the renderer keeps its default font.
    if (Asset* font = G::assets()->getAsset(AssetsTextureFont::FONTUIBATTLE))
        renderer.font = font->instanceAs<platform::BitmapFont>();
    return renderer;
}

}  // namespace

Entity* RandomMessageEffect::create(double x, double y, double, double) {
    platform::SceneNodePtr root = platform::SceneNode::create();
    // Scale 0 hides the quip during the 1 s delay before it grows.
    root->setScale(0);
    platform::SceneNodePtr textNode = platform::SceneNode::create();
    // A draw of 0.5 gives 0.5 * 38 = 19, the oven line. The draw must stay below 1, since 1 would
    // give 38, one past the end.
    const auto index = static_cast<std::size_t>(std::floor(Random::next() * MESSAGE_COUNT));
    auto* text = textNode->addComponent<platform::Text>(quipRenderer(), _messages[index]);
    text->setAutoSize(true);
    textNode->setScale(0.25f);
    // The offset is scaled with the root: at root scale 0.5 the text sits at (-17, -26), so it
    // moves outwards while it grows.
    textNode->setPosition(-34, -52);
    root->addChild(std::move(textNode));
    root->setPosition(static_cast<float>(x), static_cast<float>(y));

    EffectTemplateContext::tween(*root, 0.5, {{SceneNodeTweens::SCALE_X, 1}, {SceneNodeTweens::SCALE_Y, 1}},
                                 EffectTemplateContext::Listed::Yes, 1);
    EffectTemplateContext::tween(*root, 0.5, {{SceneNodeTweens::ALPHA, 0}},
                                 EffectTemplateContext::Listed::Yes, TIME - 0.5);
    Entity* entity = EffectTemplateContext::create(std::move(root), ActorConstants::LAYER_PLAYER, TIME + 1);
    entity->add(entity->createComponent<SpeechCom>());
    return entity;
}
