#pragma once
// A tap that landed on a node: delivered to the target node's tap listeners and then to those of every
// ancestor that takes taps, nearest first.
namespace platform {

class SceneNode;
class Camera;

struct TapEvent {
    SceneNode* target = nullptr;         // the node the tap landed on
    SceneNode* currentTarget = nullptr;  // the node whose listeners are being called
    Camera* camera = nullptr;            // the camera through which the tap was found
    float stageX = 0;                    // stage pixels
    float stageY = 0;
    float worldX = 0;  // world units of that camera
    float worldY = 0;
};

}  // namespace platform
