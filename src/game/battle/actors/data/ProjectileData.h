#pragma once
// One muzzle of a weapon, rewritten before every shot; each projectile keeps a copy of it.
#include <string>

#include "framework/geom/Point2D.h"

class ProjectileData {
public:
    std::string name;    // projectile type name, "bullet" or "buck"
    double offsetX = 0;  // muzzle offset in the torso's own frame (x forward)
    double offsetY = 0;
    double angle = 0;  // degrees added to the body's rotation
    double x = 0;      // world position of the muzzle, written before each shot
    double y = 0;
    double force = 0;  // projectile speed, units per second
    int penetrationLimit = 0;
    bool isCritical = false;
    int damage = 0;
    Point2D direction{0, 0};  // unit direction of the shot
};
