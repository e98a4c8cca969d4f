// Taps: cameras from last to first, nodes that take taps, bubbling to ancestors, the raw pointer signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/Camera.h"
#include "platform/scene/Engine2D.h"
#include "platform/scene/Image.h"
#include "platform/texture/TestImages.h"

using namespace platform;

namespace {

// Fixture with two cameras over one engine. Handlers write "listener<target" into log, so a test
// can read who heard a tap, in what order, and which node it was aimed at; image handlers also add
// the camera.
class Taps : public ::testing::Test {
protected:
    void SetUp() override {
        engine.context().resize({0, 0, 480, 320});
        // The order matters: taps go to the last camera first, so mask 1 (screen) must be added
        // after mask 4 (game).
        for (unsigned mask : {4u, 1u}) {
            SceneNodePtr node = SceneNode::create(mask == 4 ? "gameCamera" : "screenCamera");
            // The middle of the 480 by 320 view, so world coordinates equal pointer coordinates
            // until a test moves a camera.
            node->setPosition(240, 160);
            (mask == 4 ? game : screen) = node->addComponent<Camera>(mask);
            engine.root().addChild(node);
        }
    }

    // Adds a 20 by 20 image centred on x, y: one at 100, 100 covers 90 to 110 both ways. The
    // handler is attached even when tappable is false, so a tap that wrongly reached the node
    // would show in log.
    SceneNode* image(SceneNode& parent, const std::string& name, float x, float y, bool tappable) {
        SceneNodePtr node = SceneNode::create(name);
        node->setPosition(x, y);
        node->tappable = tappable;
        node->addComponent<Image>(texture.get());
        node->onTap().add([this, name](const TapEvent& e) {
            log.push_back(name + "<" + e.target->name + (e.camera == game ? "/game" : "/screen"));
        });
        return parent.addChild(node);
    }

    // Adds a node with no image of its own, so it can hear taps only through its children. The
    // cameraGroup matches a camera's mask; a nested group may pass 0 and its children are still
    // reached through the parent's camera.
    SceneNode* group(SceneNode& parent, const std::string& name, unsigned cameraGroup, bool tappable) {
        SceneNodePtr node = SceneNode::create(name);
        node->cameraGroup = cameraGroup;
        node->tappable = tappable;
        node->onTap().add([this, name](const TapEvent& e) { log.push_back(name + "<" + e.target->name); });
        return parent.addChild(node);
    }

    // A tap is a Down and an Up at one point; held is already false on the Up.
    void tap(float x, float y) {
        engine.handlePointer({PointerPhase::Down, x, y, true});
        engine.handlePointer({PointerPhase::Up, x, y, false});
    }

    Engine2D engine;
    std::shared_ptr<Texture> texture = Texture::fromData(testimages::solid(20, 20, 0xFFFFFFFF));
    Camera* game = nullptr;
    Camera* screen = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(Taps, ReachTheTargetAndEveryAncestorThatTakesTaps) {
    SceneNode* outer = group(engine.root(), "outer", 1, true);
    // Takes no taps, so it must log nothing, yet the tap has to climb past it to outer.
    SceneNode* middle = group(*outer, "middle", 0, false);
    image(*middle, "button", 100, 100, true);
    tap(100, 100);
    // The target stays the button while the tap climbs; only the listener changes.
    EXPECT_EQ(log, (std::vector<std::string>{"button<button/screen", "outer<button"}));
}

TEST_F(Taps, AreOfferedToTheLastCameraFirst) {
    SceneNode* world = group(engine.root(), "world", 4, false);
    SceneNode* ui = group(engine.root(), "ui", 1, false);
    image(*world, "enemy", 100, 100, true);
    image(*ui, "pause", 100, 100, true);
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"pause<pause/screen"}));
    log.clear();
    // Hiding the group takes its children out of the hit test, so the tap falls through to the
    // game camera.
    ui->visible = false;
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"enemy<enemy/game"}));
    log.clear();
    // A moved camera looks elsewhere: the world point under the pointer moves with it.
    game->node()->setPosition(340, 160);
    // The camera moved 100 to the right, so the left edge of its view is world x 340 - 240 = 100,
    // where the enemy stands.
    tap(0, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"enemy<enemy/game"}));
}

TEST_F(Taps, PassThroughNodesThatTakeNoTapsToWhatLiesBelow) {
    // A tile under an icon: the icon takes no taps, the tap lands on the tile beneath it.
    SceneNode* box = group(engine.root(), "box", 1, true);
    // Lets the box take a tap that hits a child which takes none itself.
    box->tappableChildren = true;
    image(*box, "tile", 100, 100, true);
    image(*box, "icon", 115, 100, false);
    // The tile covers x 90 to 110 and the icon 105 to 125, so 108 lies on both.
    tap(108, 100);  // on the icon, over the tile
    EXPECT_EQ(log, (std::vector<std::string>{"tile<tile/screen", "box<tile"}));
    log.clear();
    // Beside the tile, on the icon only: the box itself takes it, for its children.
    tap(122, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"box<box"}));
    log.clear();
    // The box is still tappable, but without this flag a hit on its icon counts for nobody.
    box->tappableChildren = false;
    tap(122, 100);
    EXPECT_TRUE(log.empty());
}

TEST_F(Taps, NeedDownAndUpOnTheSameNode) {
    SceneNode* ui = group(engine.root(), "ui", 1, false);
    image(*ui, "a", 100, 100, true);
    image(*ui, "b", 200, 100, true);
    engine.handlePointer({PointerPhase::Down, 100, 100, true});
    engine.handlePointer({PointerPhase::Move, 200, 100, true});
    engine.handlePointer({PointerPhase::Up, 200, 100, false});
    EXPECT_TRUE(log.empty());
    // Down and Up both find no node here; two misses must not count as a match.
    tap(300, 300);  // on nothing
    EXPECT_TRUE(log.empty());
}

TEST_F(Taps, ARotatedOrScaledNodeIsHitWhereItIsDrawn) {
    SceneNode* ui = group(engine.root(), "ui", 1, false);
    SceneNode* wide = image(*ui, "wide", 100, 100, true);
    wide->scaleX = 4;  // 80 by 20
    // 35 from the centre: inside the scaled half width of 40, far outside the unscaled 10.
    tap(135, 100);
    EXPECT_EQ(log.size(), 1u);
    wide->rotation = 3.14159265f / 2;  // now 20 by 80
    log.clear();
    tap(135, 100);
    EXPECT_TRUE(log.empty());
    // After the quarter turn the node covers y 60 to 140, so the same offset of 35 hits along y
    // and misses along x.
    tap(100, 135);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Taps, AHandlerMayDisposeItsOwnNode) {
    SceneNode* ui = group(engine.root(), "ui", 1, true);
    SceneNode* button = image(*ui, "button", 100, 100, true);
    // Runs while the tap is still being delivered. The ancestor must hear it afterwards and still
    // read the target's name, so the node has to outlive its own disposal until then.
    button->onTap().addOnce([button](const TapEvent&) { button->dispose(); });
    tap(100, 100);
    EXPECT_EQ(ui->numChildren(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"button<button/screen", "ui<button"}));
}

TEST_F(Taps, TheRawPointerSignalSeesEveryEventFirst) {
    std::vector<std::string> raw;
    engine.context().onPointer().add([&](const PointerEvent& e) {
        raw.push_back(std::to_string(static_cast<int>(e.phase)) + (e.held ? "h" : "-"));
    });
    SceneNode* ui = group(engine.root(), "ui", 1, false);
    image(*ui, "button", 100, 100, true);
    engine.handlePointer({PointerPhase::Down, 100, 100, true});
    engine.handlePointer({PointerPhase::Move, 101, 100, true});
    engine.handlePointer({PointerPhase::Up, 101, 100, false});
    // Phases are logged as numbers: Down 0, Move 1, Up 2. The Move of one pixel stays on the
    // button, so the tap still counts.
    EXPECT_EQ(raw, (std::vector<std::string>{"0h", "1h", "2-"}));
    EXPECT_EQ(log.size(), 1u);
}

// A node that holds its taps drops every tap that lands on it or under it, for that many milliseconds of
// the engine's frames (frames that do not come, as in the background, do not count); the tap goes to
// nothing beneath, and the raw pointer signal still hears it.
TEST_F(Taps, AHeldNodeDropsTheTapsOnItsSubtreeUntilItsFramesHavePassed) {
    SceneNode* floor = group(engine.root(), "floor", 1, true);
    image(*floor, "under", 100, 100, true);
    SceneNode* overlay = group(engine.root(), "overlay", 1, false);
    image(*overlay, "button", 100, 100, true);
    std::size_t heard = 0;
    engine.context().onPointer().add([&](const PointerEvent&) { ++heard; });
    engine.update(16);
    overlay->holdTaps(250);
    EXPECT_TRUE(overlay->holdsTaps());
    EXPECT_TRUE(Engine2D::tapsHeld(*overlay->firstChild()));
    EXPECT_FALSE(Engine2D::tapsHeld(*floor));

    struct Step {
        int ms;  // frames of 16 ms (and one shorter) before the tap
        bool landed;
    };
    const Step steps[] = {{0, false}, {16, false}, {233, false}, {1, true}, {16, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ms);
        for (int left = step.ms; left > 0; left -= 16)
            engine.update(std::min(left, 16));
        log.clear();
        tap(100, 100);
        EXPECT_EQ(
            log, step.landed ? std::vector<std::string>{"button<button/screen"} : std::vector<std::string>{});
    }
    EXPECT_EQ(heard, 2 * std::size(steps));
    EXPECT_FALSE(overlay->holdsTaps());

    // A node in no engine holds nothing.
    SceneNodePtr loose = SceneNode::create("loose");
    loose->holdTaps(250);
    EXPECT_FALSE(loose->holdsTaps());
}
