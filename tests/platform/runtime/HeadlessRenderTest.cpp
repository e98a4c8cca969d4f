// Whole frames through the software renderer: an image seen through both cameras at two window sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/runtime/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Image.h"
#include "platform/scene/LetterboxViewport.h"
#include "platform/texture/TestImages.h"

using namespace platform;

namespace {

struct Size {
    int w;
    int h;
};

class HeadlessRender : public ::testing::TestWithParam<Size> {};

std::uint32_t rgb(const TextureData& shot, float x, float y) {
    return testimages::pixel(shot, static_cast<int>(x), static_cast<int>(y)) >> 8;
}

}  // namespace

TEST_P(HeadlessRender, DrawsTheWorldUnderTheInterfaceThroughBothCameras) {
    const Size size = GetParam();
    RuntimeOptions options;
    options.headless = true;
    options.width = size.w;
    options.height = size.h;
    Runtime runtime(options);
    Engine2D& engine = runtime.engine();
    engine.context().resize({0, 0, static_cast<float>(size.w), static_cast<float>(size.h)});
    auto viewport = std::make_shared<LetterboxViewport>(engine.context(), 480, 320);

    SceneNodePtr screenNode = SceneNode::create("screen");
    screenNode->setPosition(240, 160);
    Camera* screen = screenNode->addComponent<Camera>(1u);
    screen->setViewport(viewport);
    SceneNodePtr gameNode = SceneNode::create("game");
    gameNode->setPosition(240, 160);
    gameNode->addComponent<Camera>(4u)->zoom = screen->zoom;
    engine.root().addChild(gameNode);
    engine.root().addChild(screenNode);

    auto red = Texture::fromData(testimages::solid(40, 40, 0xFF0000FF), 2);   // 20 by 20 units
    auto blue = Texture::fromData(testimages::solid(40, 40, 0x0000FFFF), 1);  // 40 by 40 units
    SceneNodePtr world = SceneNode::create("world");
    world->cameraGroup = 4;
    world->addChild(SceneNode::create("blue"))->addComponent<Image>(blue.get());
    world->childAt(0)->setPosition(240, 160);
    SceneNodePtr ui = SceneNode::create("ui");
    ui->cameraGroup = 1;
    SceneNode* redNode = ui->addChild(SceneNode::create("red"));
    redNode->addComponent<Image>(red.get());
    redNode->setPosition(240, 160);
    SceneNode* corner = ui->addChild(SceneNode::create("corner"));
    corner->addComponent<Image>(red.get());
    corner->setPosition(viewport->screenLeft() + 10, viewport->screenTop() + 10);  // hugs the real edge
    engine.root().addChild(world);
    engine.root().addChild(ui);

    engine.init();
    runtime.requestCapture();
    runtime.advanceFrame(16);
    const TextureDataPtr shot = runtime.lastCapture();
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->width(), size.w);
    const float zoom = viewport->zoom();
    const float cx = size.w / 2.0f;
    const float cy = size.h / 2.0f;
    EXPECT_EQ(rgb(*shot, cx, cy), 0xFF0000u);              // interface over the world
    EXPECT_EQ(rgb(*shot, cx + 15 * zoom, cy), 0x0000FFu);  // world around it
    EXPECT_EQ(rgb(*shot, cx + 25 * zoom, cy), 0x000000u);  // nothing beyond
    EXPECT_EQ(rgb(*shot, 5 * zoom, 5 * zoom), 0xFF0000u);  // the corner image at the screen's edge
    EXPECT_EQ(rgb(*shot, 25 * zoom, 25 * zoom), 0x000000u);

    // Taps land on the drawn image through the screen camera.
    int taps = 0;
    redNode->tappable = true;
    redNode->onTap().add([&](const TapEvent&) { ++taps; });
    runtime.pointerDown(cx, cy);
    runtime.pointerUp(cx, cy);
    EXPECT_EQ(taps, 1);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, HeadlessRender, ::testing::Values(Size{960, 640}, Size{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });
