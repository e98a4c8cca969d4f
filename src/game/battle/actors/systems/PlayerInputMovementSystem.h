#pragma once
// Steers the survivor to the spot the player touches.
//
// Touches come from the 2D engine context's raw pointer signal, between frames: every event with the
// pointer held (a press, or a move while pressed, so a drag moves the destination with the finger) sets
// the destination while the battle's actor space exists and is active. A press that starts on a button
// of the heads-up display (the pause button, the weapon box: a node of the display that takes taps)
// is the button's: neither it nor any move until its release sets the destination, wherever the finger
// goes meanwhile. The destination is the touch's stage position through the game camera:
// (stage - view size / 2) / zoom + camera position, with the view size of the moment (the window may have
// been resized since the battle began).
// It is one destination for the system, kept for the rest of the battle, across survivors.
//
// Every update, for each survivor (PlayerCom, BodyCom, WeaponCom), once a touch has come:
//   - speed = movementSpeed less the weapon's weight share, never below 0;
//   - under 1 unit from the destination the body stops and the walking clip holds (time scale 0);
//   - within 16 units speed and clip are eased by k = sin(distance / 16); beyond, full speed and clip;
//   - the body's velocity is set towards the destination and the heading becomes that velocity.
// Before the first touch the survivor is left alone (only the world's drag slows it).
// Every change of the actor space's activity (pause, resume, wave end, fight) stops each survivor and
// puts the destination on it.
//
// Each survivor's heading is a point of the shared pool, taken when it is listed and given back when it
// leaves (a weapon change lists it again, with a fresh heading of (0, 0)).
#include "framework/entities/System.h"
#include "framework/geom/Point2D.h"
#include "platform/runtime/EventSignal.h"
#include "platform/scene/Geometry.h"

class AbstractSpace;
class NodeList;

namespace platform {
class GpuContext;
struct PointerEvent;
}  // namespace platform

class PlayerInputMovementSystem : public System {
public:
    static constexpr double SLOWING_DISTANCE = 16;
    static constexpr double ARRIVAL_DISTANCE = 1;

    void addToEngine(EntityEngine* engine) override;
    void update(double time) override;
    void removeFromEngine(EntityEngine* engine) override;

    bool hasTouched() const { return _hasTouched; }
    // The walk destination in level units.
    const Point2D& destination() const { return _local; }

private:
    struct PlayerNode;

    void onTouch(const platform::PointerEvent& event);
    // Whether the event lands on a node of the heads-up display that takes taps.
    bool isOnHudButton(const platform::PointerEvent& event) const;
    void onActiveChanged(bool active);
    void onPlayerAdded(PlayerNode* node);
    void onPlayerRemoved(PlayerNode* node);

    platform::Rect _viewport;
    NodeList* _players = nullptr;
    bool _hasTouched = false;
    // The press under way started on a heads-up button.
    bool _pressOnHud = false;
    Point2D _global;
    Point2D _local;

    platform::GpuContext* _context = nullptr;
    platform::ListenerId _pointerListener = 0;
    AbstractSpace* _space = nullptr;
};
