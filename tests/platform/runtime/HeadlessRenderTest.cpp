// Whole frames through the software renderer: an image seen through both cameras at two window sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/atf/AtfCodec.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Image.h"
#include "platform/scene/LetterboxViewport.h"
#include "platform/texture/TestImages.h"
#include "platform/texture/TextureAtlas.h"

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

    // A red multiplier of 2 brightens the red of a grey image; the other channels stay.
    auto grey = Texture::fromData(testimages::solid(8, 8, 0x606060FF), 1);
    SceneNode* flushed = ui->addChild(SceneNode::create("flushed"));
    flushed->addComponent<Image>(grey.get());
    flushed->setPosition(240, 290);
    flushed->colour = Colour{2, 1, 1};
    runtime.requestCapture();
    runtime.advanceFrame(16);
    const std::uint32_t bright = rgb(*runtime.lastCapture(), cx, cy + 130 * zoom);
    EXPECT_NEAR(static_cast<int>(bright >> 16), 0xC0, 2);
    EXPECT_NEAR(static_cast<int>((bright >> 8) & 0xFF), 0x60, 2);
    EXPECT_NEAR(static_cast<int>(bright & 0xFF), 0x60, 2);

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

namespace {
// A headless window of the logical screen's size, seen through one camera at scale 1.
RuntimeOptions screenOptions() {
    RuntimeOptions options;
    options.headless = true;
    options.width = 480;
    options.height = 320;
    return options;
}

void addScreenCamera(Engine2D& engine) {
    engine.context().resize({0, 0, 480, 320});
    SceneNodePtr cameraNode = SceneNode::create("camera");
    cameraNode->setPosition(240, 160);
    cameraNode->addComponent<Camera>(1u);
    engine.root().addChild(cameraNode);
}

struct DrawCounter : NodeComponent {
    int* draws = nullptr;
    void render(GpuContext&) override { ++*draws; }
};

// A headless runtime with a window of that size, whose engine draws through one camera at the
// window's centre.
std::unique_ptr<Runtime> headlessWithCamera(int width, int height, float zoom = 1) {
    RuntimeOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    auto runtime = std::make_unique<Runtime>(options);
    Engine2D& engine = runtime->engine();
    engine.context().resize({0, 0, static_cast<float>(width), static_cast<float>(height)});
    SceneNodePtr cameraNode = SceneNode::create("camera");
    cameraNode->setPosition(width / 2.0f, height / 2.0f);
    cameraNode->addComponent<Camera>(1u)->zoom = zoom;
    engine.root().addChild(cameraNode);
    return runtime;
}
}  // namespace

// Headless frames paint only when a picture is captured, yet the scene runs exactly as if every frame
// were painted: per-draw hooks run each frame and the captured picture shows the scene of that frame.
TEST(HeadlessPainting, UncapturedFramesStillRunDrawHooksAndTheCaptureShowsTheCurrentScene) {
    Runtime runtime(screenOptions());
    Engine2D& engine = runtime.engine();
    addScreenCamera(engine);
    auto green = Texture::fromData(testimages::solid(20, 20, 0x00FF00FFu));
    SceneNode* square = engine.root().addChild(SceneNode::create("square"));
    square->addComponent<Image>(green.get());
    int draws = 0;
    square->addComponent<DrawCounter>()->draws = &draws;
    engine.init();

    square->setPosition(50, 50);
    runtime.advanceFrame(16);
    runtime.advanceFrame(16);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(runtime.lastCapture(), nullptr);  // nothing captured, nothing read back
    EXPECT_EQ(engine.context().drawnQuads().size(), 1u);

    square->setPosition(400, 250);
    SceneNode* flipped = engine.root().addChild(SceneNode::create("flipped"));
    flipped->addComponent<Image>(green.get());
    flipped->setPosition(100, 250);
    flipped->scaleY = -1;  // upside down, as the top bar is
    runtime.requestCapture();
    runtime.advanceFrame(16);
    EXPECT_EQ(draws, 3);
    ASSERT_NE(runtime.lastCapture(), nullptr);
    EXPECT_EQ(rgb(*runtime.lastCapture(), 400, 250), 0x00FF00u);
    EXPECT_EQ(rgb(*runtime.lastCapture(), 50, 50), 0x000000u);  // no trace of earlier frames
    EXPECT_EQ(rgb(*runtime.lastCapture(), 100, 250), 0x00FF00u);
}

// Atlases keep their ATF data: the software renderer decodes an atlas when it first draws it (two at
// once side by side), holds the pixels while it draws from them, and after dropping its copies (as after
// a device reset) decodes them again into the same picture.
TEST(CompressedAtlases, AreDecodedWhenFirstDrawnAndAgainAfterTheRendererDroppedItsCopies) {
    Runtime runtime(screenOptions());
    Engine2D& engine = runtime.engine();
    addScreenCamera(engine);

    const std::string xml = R"(<a><i name="left" x="0" y="0" width="32" height="64"/>)"
                            R"(<i name="right" x="32" y="0" width="32" height="64"/></a>)";
    std::vector<std::unique_ptr<TextureAtlas>> atlases;
    for (std::uint32_t colour : {0xFF0000FFu, 0x00FF00FFu}) {
        auto image = testimages::quadrants(64, 64, colour, 0x0000FFFFu, colour, 0x0000FFFFu);
        const auto atf = encodeAtf(image->pixels().data(), 64, 64, AtfFormat::DXT5);
        atlases.push_back(TextureAtlas::fromAtfBytes("Atlas", atf.data(), atf.size(),
                                                     reinterpret_cast<const std::uint8_t*>(xml.data()),
                                                     xml.size(), 1));
    }
    auto plain = Texture::fromData(testimages::solid(8, 8, 0xFFFFFFFFu));
    const float xs[] = {100, 200, 300};
    const Texture* shown[] = {atlases[0]->getTexture("left"), atlases[1]->getTexture("left"), plain.get()};
    for (int i = 0; i < 3; ++i) {
        SceneNode* node = engine.root().addChild(SceneNode::create("image"));
        node->addComponent<Image>(shown[i]);
        node->setPosition(xs[i], 160);
    }
    engine.init();
    for (const auto& atlas : atlases) {
        ASSERT_TRUE(atlas->image()->isCompressed());
        EXPECT_FALSE(atlas->image()->hasPixels());
    }

    runtime.requestCapture();
    runtime.advanceFrame(16);
    const TextureDataPtr first = runtime.lastCapture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(rgb(*first, 100, 160), 0xFF0000u);
    EXPECT_EQ(rgb(*first, 200, 160), 0x00FF00u);
    EXPECT_EQ(rgb(*first, 300, 160), 0xFFFFFFu);
    for (const auto& atlas : atlases) {
        EXPECT_TRUE(engine.context().isUploaded(*atlas->image()));
        EXPECT_TRUE(atlas->image()->hasPixels()) << "the software renderer's copy";
    }

    engine.context().releaseTextures();
    for (const auto& atlas : atlases) {
        EXPECT_FALSE(engine.context().isUploaded(*atlas->image()));
        EXPECT_FALSE(atlas->image()->hasPixels()) << "nothing but the ATF data is kept";
    }
    EXPECT_TRUE(plain->data()->hasPixels()) << "an image made from pixels keeps them";

    runtime.requestCapture();
    runtime.advanceFrame(16);
    ASSERT_NE(runtime.lastCapture(), nullptr);
    EXPECT_EQ(runtime.lastCapture()->pixels(), first->pixels());
}

// A turned image many times the screen's size (the survivor's range ring) shows its own pixels
// everywhere on the screen: nothing outside its sub-image is sampled.
TEST(HeadlessPainting, AnImageMuchLargerThanTheScreenIsPaintedWhole) {
    const std::unique_ptr<Runtime> owned = headlessWithCamera(960, 640, 2);
    Runtime& runtime = *owned;
    Engine2D& engine = runtime.engine();
    // A sub-image of a larger picture, as atlas images are: the rest of the picture is red.
    const std::size_t side = 1024;
    std::vector<std::uint8_t> pixels(side * side * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const std::size_t x = (i / 4) % side;
        const std::size_t y = (i / 4) / side;
        const bool inside = x >= 2 && x < 512 && y >= 2 && y < 512;
        pixels[i] = inside ? 0 : 0xFF;
        pixels[i + 1] = inside ? 0xFF : 0;
        pixels[i + 3] = inside ? 0x80 : 0xFF;  // see-through, as the ring is
    }
    Texture green(std::make_shared<TextureData>(side, side, std::move(pixels)), Rect{2, 2, 510, 510}, 2,
                  "green", Rect{-1, -1, 512, 512});
    SceneNode* ring = engine.root().addChild(SceneNode::create("ring"));
    ring->addComponent<Image>(&green);
    ring->setPosition(480, 320);  // the camera's centre, 240 by 160 units either way
    ring->setScale(2.734375f);    // 1400 pixels a side
    ring->rotation = -0.6f;
    engine.init();
    runtime.requestCapture();
    runtime.advanceFrame(16);
    ASSERT_NE(runtime.lastCapture(), nullptr);
    int wrong = 0;
    for (int y = 8; y < 640; y += 16) {
        for (int x = 8; x < 960; x += 16)
            wrong += rgb(*runtime.lastCapture(), static_cast<float>(x), static_cast<float>(y)) != 0x008000u;
    }
    EXPECT_EQ(wrong, 0);
}
