// Cameras: masks, draw order and the world-to-screen mapping of the draw list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Camera.h"
#include "platform/scene/Engine2D.h"
#include "platform/scene/Image.h"
#include "platform/scene/LetterboxViewport.h"
#include "platform/texture/TestImages.h"
#include "platform/texture/Texture.h"

using namespace platform;

namespace {

// A 480 by 320 design on a 960 by 640 screen, which gives zoom 2. Both cameras sit on the design's
// centre (240, 160), so that point lands on the screen's centre (480, 320). The game camera has
// mask 4 and the screen camera mask 1.
class TwoCameras : public ::testing::Test {
protected:
    void SetUp() override {
        engine.context().resize({0, 0, 960, 640});
        auto viewport = std::make_shared<LetterboxViewport>(engine.context(), 480, 320);
        SceneNodePtr gameNode = SceneNode::create("gameCamera");
        gameNode->setPosition(240, 160);
        gameCamera = gameNode->addComponent<Camera>(4u);
        SceneNodePtr screenNode = SceneNode::create("screenCamera");
        screenNode->setPosition(240, 160);
        screenCamera = screenNode->addComponent<Camera>(1u);
        screenCamera->setViewport(viewport);
        // Has to follow setViewport, which sets the zoom that is copied here. The game camera has
        // no viewport of its own.
        gameCamera->zoom = screenCamera->zoom;
        // The game camera joins first, so it draws first.
        engine.root().addChild(gameNode);
        engine.root().addChild(screenNode);
        _viewport = viewport;
    }

    // The graph keeps the node alive once the local owner is gone, so the returned pointer is good
    // only while the node stays in the graph.
    SceneNode* addImage(const std::string& name, unsigned group, float x, float y) {
        SceneNodePtr node = SceneNode::create(name);
        node->cameraGroup = group;
        node->setPosition(x, y);
        node->addComponent<Image>(texture.get());
        return engine.root().addChild(node);
    }

    // Gives the quads as "node@camera" in draw order, so one comparison covers both the masks and
    // the order.
    std::vector<std::string> drawn() const {
        std::vector<std::string> out;
        for (const auto& quad : engine.context().drawnQuads()) {
            out.push_back(quad.node->name + "@" + (quad.camera == gameCamera ? "game" : "screen"));
        }
        return out;
    }

    Engine2D engine;
    std::shared_ptr<Texture> texture = Texture::fromData(testimages::solid(8, 8, 0xFF0000FF), 1, "red");
    Camera* gameCamera = nullptr;
    Camera* screenCamera = nullptr;
    std::shared_ptr<LetterboxViewport> _viewport;
};

}  // namespace

TEST_F(TwoCameras, MasksDecideWhichCameraDrawsANodeAndItsSubtree) {
    // A group of 0 is open to both cameras; any other group must share a bit with the mask. So 4
    // goes to the game camera, 1 to the screen camera, 5 (4 + 1) to both and 2 to neither. The
    // first camera finishes its whole pass before the second starts.
    addImage("everyone", 0, 10, 10);
    addImage("world", 4, 10, 10);
    SceneNode* ui = addImage("ui", 1, 10, 10);
    SceneNodePtr child = SceneNode::create("uiChild");
    child->addComponent<Image>(texture.get());
    ui->addChild(child);  // group 0 under a group-1 parent: only the screen camera
    addImage("both", 5, 10, 10);
    addImage("nobody", 2, 10, 10);
    engine.buildDrawList();
    EXPECT_EQ(drawn(),
              (std::vector<std::string>{"everyone@game", "world@game", "both@game", "everyone@screen",
                                        "ui@screen", "uiChild@screen", "both@screen"}));
}

TEST_F(TwoCameras, InactiveOrHiddenNodesAndCamerasDrawNothing) {
    // Group 0 would be drawn by both cameras, so the absence of these two nodes comes from their
    // flags and not from a mask.
    addImage("hidden", 0, 0, 0)->visible = false;
    addImage("inactive", 0, 0, 0)->active = false;
    addImage("shown", 1, 0, 0);
    gameCamera->node()->active = false;
    engine.buildDrawList();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"shown@screen"}));
}

TEST_F(TwoCameras, CamerasDrawInTheOrderTheirNodesJoinedTheGraph) {
    ASSERT_EQ(engine.cameras().size(), 2u);
    EXPECT_EQ(engine.cameras()[0], gameCamera);
    // Leaving and joining again puts a camera last.
    SceneNodePtr node = gameCamera->node()->removeFromParent();
    EXPECT_EQ(engine.cameras().size(), 1u);
    // The local owner has kept the node, and with it the camera component, alive between leaving
    // and rejoining, so gameCamera still points at a live object.
    engine.root().addChild(node);
    EXPECT_EQ(engine.cameras().back(), gameCamera);
}

TEST_F(TwoCameras, MapsWorldToScreenThroughPositionAndZoom) {
    addImage("centre", 1, 240, 160);
    // Screen position is the screen's centre plus (world - camera) * zoom. With camera and node
    // both at (100, 100) the difference is 0, so this image lands where the screen camera puts its
    // own.
    gameCamera->node()->setPosition(100, 100);
    addImage("world", 4, 100, 100);
    engine.buildDrawList();
    const auto& quads = engine.context().drawnQuads();
    const auto& v = engine.context().vertices();
    ASSERT_EQ(quads.size(), 2u);
    // Both centred on the screen's centre (480, 320); an 8-unit image is 16 pixels at zoom 2.
    for (const auto& quad : quads) {
        // The first vertex is the top left corner and the one two further on the bottom right: 480
        // - 4 * 2 = 472 and 480 + 4 * 2 = 488.
        EXPECT_FLOAT_EQ(v[quad.firstVertex].x, 472);
        EXPECT_FLOAT_EQ(v[quad.firstVertex].y, 312);
        EXPECT_FLOAT_EQ(v[quad.firstVertex + 2].x, 488);
        EXPECT_FLOAT_EQ(v[quad.firstVertex + 2].y, 328);
    }
}

TEST_F(TwoCameras, PivotsTrimAndColourShapeTheQuad) {
    SceneNode* node = addImage("left-anchored", 1, 240, 160);
    node->setColour(0xFF0000);
    node->alpha = 0.5f;
    // The pivot is counted from the image's centre, so -4 on an 8-unit image is its left edge. The
    // quad then runs from 480 to 480 + 8 * 2 = 496.
    texture->setPivot(-4, 0);  // left edge on the node
    engine.buildDrawList();
    const auto& v = engine.context().vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].x, 480);
    EXPECT_FLOAT_EQ(v[1].x, 496);
    EXPECT_EQ(v[0].r, 255);
    EXPECT_EQ(v[0].g, 0);
    // Half of 255 is 127.5, which is rounded up and not cut off.
    EXPECT_EQ(v[0].a, 128);
    texture->setPivot(0, 0);
}

TEST_F(TwoCameras, AColourMultiplierAboveOneAddsItsSurplusAsASecondQuad) {
    SceneNode* node = addImage("flushed", 1, 240, 160);
    // Each channel is split at 1. The base quad takes the part up to 1, giving 255, 255, 128; the
    // additive quad takes what lies above, giving 255, 0, 0. Both carry the same alpha and
    // corners.
    node->colour = Colour{2, 1, 0.5f};
    node->alpha = 0.5f;
    engine.buildDrawList();
    const auto& quads = engine.context().drawnQuads();
    const auto& v = engine.context().vertices();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FALSE(quads[0].additive);
    EXPECT_TRUE(quads[1].additive);
    const DrawVertex& base = v[quads[0].firstVertex];
    const DrawVertex& surplus = v[quads[1].firstVertex];
    EXPECT_EQ(base.r, 255);
    EXPECT_EQ(base.b, 128);
    EXPECT_EQ(surplus.r, 255);  // the red surplus of 1
    EXPECT_EQ(surplus.g, 0);    // nothing above 1 elsewhere
    EXPECT_EQ(surplus.b, 0);
    EXPECT_EQ(surplus.a, 128);
    EXPECT_FLOAT_EQ(surplus.x, base.x);
    node->colour = Colour{1, 1, 1};
    // The list is rebuilt from empty, so the two earlier quads do not linger, and a colour with no
    // channel above 1 needs a single quad.
    engine.buildDrawList();
    EXPECT_EQ(engine.context().drawnQuads().size(), 1u);
}

namespace {
// Passes only position and scale to the context. The node's rotation is never handed over, which
// is why the bar stays level.
struct BarDrawer : NodeComponent {
    const Texture* bar = nullptr;
    void render(GpuContext& gpu) override {
        gpu.drawImage(*bar, node()->worldX(), node()->worldY(), node()->worldScaleX(), node()->worldScaleY());
    }
};
}  // namespace

namespace {
// Detaches its own node while it is drawn, as an animation's completion callback may.
struct SelfDetacher : NodeComponent {
    void render(GpuContext&) override {
        if (node()->parent() != nullptr) {
            // The returned owner is dropped on the spot. Unless the drawing code holds a reference
            // of its own, the node and this component would be destroyed in the middle of render,
            // before the children are drawn.
            node()->removeFromParent();  // the graph held the only reference
        }
    }
};
}  // namespace

TEST_F(TwoCameras, ANodeDetachedByItsOwnDrawHookFinishesItsDrawSafely) {
    SceneNodePtr node = SceneNode::create("leaving");
    node->cameraGroup = 1;
    node->addComponent<SelfDetacher>();
    node->addChild(SceneNode::create("child"))->addComponent<Image>(texture.get());
    // Moved, not copied: a reference left in this test would keep the node alive and hide the case
    // being tested.
    engine.root().addChild(std::move(node));
    engine.buildDrawList();  // the child is still drawn, by the screen camera only
    ASSERT_EQ(engine.context().drawnQuads().size(), 1u);
    EXPECT_EQ(engine.context().drawnQuads()[0].camera, screenCamera);
    EXPECT_EQ(engine.root().numChildren(), 2u);  // only the two cameras are left
    engine.buildDrawList();
    EXPECT_TRUE(engine.context().drawnQuads().empty());
}

TEST_F(TwoCameras, CustomDrawablesDrawStraightThroughTheContextOncePerCamera) {
    SceneNodePtr node = SceneNode::create("bar");
    node->setPosition(240, 160);
    node->rotation = 1.0f;  // ignored by the drawable
    // The width on screen is 8 units * 2 for this scale * 2 for the zoom = 32 pixels, so the ends
    // lie 16 to either side of 480.
    node->scaleX = 2;
    node->addComponent<BarDrawer>()->bar = texture.get();
    engine.root().addChild(node);
    engine.buildDrawList();
    const auto& v = engine.context().vertices();
    ASSERT_EQ(engine.context().drawnQuads().size(), 2u);  // group 0: both cameras
    EXPECT_FLOAT_EQ(v[0].x, 480 - 16);
    EXPECT_FLOAT_EQ(v[1].x, 480 + 16);
    EXPECT_FLOAT_EQ(v[0].y, v[1].y);  // level, not rotated
}

TEST_F(TwoCameras, UpdateAndDrawOnlyWhileAutomaticUpdateIsOn) {
    addImage("image", 1, 0, 0);
    int updates = 0;
    engine.onUpdate().add([&](int ms) { updates += ms; });
    engine.advanceFrame(16);
    EXPECT_EQ(updates, 0);  // not initialised yet
    int initialised = 0;
    engine.onInitialised().add([&] { ++initialised; });
    engine.init();
    // A second init must not announce itself again, hence the count of 1 below.
    engine.init();
    EXPECT_EQ(initialised, 1);
    engine.advanceFrame(16);
    EXPECT_EQ(updates, 16);
    EXPECT_EQ(engine.context().drawnQuads().size(), 1u);
    engine.setAutoUpdate(false);
    // Empties the list left by the previous frame. Without this the old quad would still be there,
    // and the last check could not tell whether the next frame drew anything.
    engine.context().beginFrame();
    engine.advanceFrame(16);
    EXPECT_EQ(updates, 16);
    EXPECT_TRUE(engine.context().drawnQuads().empty());
}
