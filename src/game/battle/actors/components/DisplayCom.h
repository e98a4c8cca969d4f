#pragma once
// Root node of the actor's view and its draw layer (1 to 8).
#include "framework/utility/IPoolable.h"
#include "platform/scene/SceneNode.h"

class DisplayCom : public IPoolable {
public:
    platform::SceneNodePtr instance = nullptr;
    int z = 0;

    void recycle() override {
        instance = nullptr;
        z = 0;
    }
};
