/*
 * Passes a changed rotation on to the view's children through a listener, and poses the torso by
 * driving the GFrameAnimation found there.
 */
#include "game/battle/actors/gcomponents/GActorRotationModel.h"

#include "game/battle/actors/data/WeaponData.h"
#include "game/battle/actors/gcomponents/anim/GFrameAnimation.h"
#include "platform/scene/SceneNode.h"

GActorRotationModel::GActorRotationModel() {
    rotation.onChanged().add(this, &GActorRotationModel::onRotationChanged);
}

// Looked up afresh on each call; nullptr when there is no node, no torso or no clip player on it.
GFrameAnimation* GActorRotationModel::torsoClip() const {
    platform::SceneNode* torso = node() ? node()->childByName("torso") : nullptr;
    return torso ? torso->getComponent<GFrameAnimation>() : nullptr;
}

void GActorRotationModel::idle() {
    if (!weapon)
        return;
    if (GFrameAnimation* clip = torsoClip()) {
        // play() puts the first frame on show at once, and stop() then halts the clip but leaves
        // that texture.
        clip->play(weapon->animation);
        clip->stop();
    }
}

void GActorRotationModel::attack() {
    if (!weapon)
        return;
    if (GFrameAnimation* clip = torsoClip())
        clip->play(weapon->animation);
}

void GActorRotationModel::onRotationChanged(BindableNumber* value) {
    platform::SceneNode* view = node();
    // A value set before the component has a node reaches no child until the next change.
    if (!view)
        return;
    const auto angle = static_cast<float>(value->value());
    for (std::size_t i = 0; i < view->numChildren(); ++i)
        view->childAt(i)->rotation = angle;
}
