#pragma once
// The statistics of one weapon.
#include <memory>
#include <string>

class FrameAnimationData;

class WeaponData {
public:
    std::string name;  // "Pistol", "Rifle" or "Shotgun"
    int damage = 0;
    double criticalHitChance = 0;
    double fireRate = 0;  // shots per second
    double accuracy = 0;
    int magSize = 0;
    double reloadTime = 0;  // seconds
    double recoil = 0;      // radians
    int range = 0;
    std::string shootSoundId;
    double weight = 0;
    std::shared_ptr<const FrameAnimationData> animation;  // the torso's attack clip
};
