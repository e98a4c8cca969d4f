#pragma once
// One cell of the upgrade shop: the component on a cell node with the children "icon", "backing" and
// "price", drawing the cell in one of four states on every change of `state`:
//   STATE_NOT_AVAILABLE  the whole cell at opacity 0.25, a grey veil over the icon, the grey backing;
//   STATE_AVAILABLE      the plain icon on the normal backing with its price;
//   STATE_PURCHASED      the "bought" mark at the icon's left edge, no price or backing;
//   STATE_SELECTED       the selection frame over the icon, the backing of the state before; no price or
//                        backing when the upgrade is bought.
// Attached, it finds the three children (the icon takes taps), adds the overlay node as the cell's last
// child at the icon's position and draws the current state (0 at first). initialiseModel() shows `data`:
// its icon from "AtlasUpgrades" and its price in "FontUpgrades", centred.
#include "framework/utility/BindableInt.h"
#include "platform/scene/NodeComponent.h"

class UpgradeData;

namespace platform {
class Image;
class SceneNode;
class Text;
}  // namespace platform

class GUpgradeModel : public platform::NodeComponent {
public:
    static constexpr int STATE_NOT_AVAILABLE = 0;
    static constexpr int STATE_AVAILABLE = 1;
    static constexpr int STATE_PURCHASED = 2;
    static constexpr int STATE_SELECTED = 3;
    // The "bought" mark sits this far left of the icon's centre.
    static constexpr float PURCHASED_OFFSET = 33;

    UpgradeData* data = nullptr;
    BindableInt state;

    void init() override;
    void initialiseModel();

    platform::SceneNode* overlay() const { return _overlayNode; }

private:
    void onStateChanged(BindableInt*);
    void invalidate();

    platform::SceneNode* _icon = nullptr;
    platform::SceneNode* _price = nullptr;
    platform::SceneNode* _backingNode = nullptr;
    platform::Image* _backing = nullptr;
    platform::SceneNode* _overlayNode = nullptr;
    platform::Image* _overlay = nullptr;
};
