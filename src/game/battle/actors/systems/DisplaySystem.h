#pragma once
// Puts the actors' views into the actor layer in draw-layer order (DisplayCom.z, 1 floor to 8 pickups).
//
// A listed view becomes the container's last child and then moves back past every sibling of a higher
// layer: it draws behind all of those and in front of every sibling of its own or a lower layer, so
// among views of one layer the newest draws on top. A child of the container that this system never
// placed counts as layer 0. A view whose entity goes is made inactive and taken out of the container.
// Nothing runs per frame.
#include <cstddef>
#include <functional>
#include <unordered_map>

#include "framework/entities/System.h"
#include "platform/memory/BlockPool.h"

namespace platform {
class SceneNode;
}

class DisplaySystem : public System {
public:
    // The actor space's root.
    explicit DisplaySystem(platform::SceneNode* container);

    void addToEngine(EntityEngine* engine) override;

    // The layer recorded for a view of the container, 0 for one never placed here.
    int layerOf(const platform::SceneNode* view) const;

private:
    struct DNode;

    void onDisplayAdded(DNode* node);
    void onDisplayRemoved(DNode* node);

    using Layers =
        std::unordered_map<const platform::SceneNode*, int, std::hash<const platform::SceneNode*>,
                           std::equal_to<>,
                           platform::BlockAllocator<std::pair<const platform::SceneNode* const, int>>>;

    platform::SceneNode* _container;
    // The draw layer of every view in the container, by its node; entries come from the block pool, so a
    // warm battle adds and drops views without allocating.
    Layers _layers;
};
