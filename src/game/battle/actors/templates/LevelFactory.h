#pragma once
// The floor: the battle's first entity, a plain entity (not pooled) with a plain DisplayCom on the floor
// layer (1), under every other actor. Its view shows "Background" of "AtlasBackground" with the image's
// top-left corner at the world origin, covering the 960 by 640 level. The caller adds it to the engine
// and owns it (the actor space keeps it until the space goes).
#include <memory>

class Entity;

class LevelFactory {
public:
    static std::unique_ptr<Entity> createFloor();
};
