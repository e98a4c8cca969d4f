// A stand-in scene for the headless runner: the two cameras of the game's start-up (the game camera
// with mask 4 first, then the letterboxed screen camera with mask 1), a world backdrop seen by the game
// camera, and an interface button seen by the screen camera that turns green when tapped.
#include "StartScene.h"

#include <memory>
#include <vector>

#include "framework/math/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Image.h"
#include "platform/scene/LetterboxViewport.h"
#include "platform/texture/Texture.h"

namespace {

std::shared_ptr<platform::Texture> solid(int w, int h, std::uint32_t rgba, const char* name) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(rgba >> 24);
        px[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        px[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        px[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    return platform::Texture::fromData(std::make_shared<platform::TextureData>(w, h, std::move(px)), 2, name);
}

}  // namespace

void startApplication(platform::Runtime& runtime, int seed) {
    Random::setCursor(((seed % Random::SIZE) + Random::SIZE) % Random::SIZE);

    using namespace platform;
    Engine2D& engine = runtime.engine();
    Stage& stage = runtime.stage();
    auto resize = [&engine, &stage] {
        engine.context().resize(
            {0, 0, static_cast<float>(stage.stageWidth()), static_cast<float>(stage.stageHeight())});
    };
    stage.onResize().add(resize);
    resize();
    auto viewport = std::make_shared<LetterboxViewport>(engine.context(), 480, 320);

    SceneNodePtr screenNode = SceneNode::create("screenCamera");
    screenNode->setPosition(240, 160);
    Camera* screen = screenNode->addComponent<Camera>(1u);
    screen->setViewport(viewport);
    SceneNodePtr gameNode = SceneNode::create("gameCamera");
    gameNode->setPosition(240, 160);
    gameNode->addComponent<Camera>(4u)->zoom = screen->zoom;
    engine.root().addChild(gameNode);
    engine.root().addChild(screenNode);

    static std::shared_ptr<Texture> backdrop = solid(960, 640, 0x203040FF, "Backdrop");
    static std::shared_ptr<Texture> red = solid(96, 48, 0xC03030FF, "ButtonRed");
    static std::shared_ptr<Texture> green = solid(96, 48, 0x30C030FF, "ButtonGreen");

    SceneNodePtr world = SceneNode::create("world");
    world->cameraGroup = 4;
    SceneNode* floor = world->addChild(SceneNode::create("floor"));
    floor->addComponent<Image>(backdrop.get());
    floor->setPosition(240, 160);
    engine.root().addChild(world);

    SceneNodePtr ui = SceneNode::create("ui");
    ui->cameraGroup = 1;
    ui->tappable = true;
    SceneNode* button = ui->addChild(SceneNode::create("button"));
    auto* image = button->addComponent<Image>(red.get());
    button->setPosition(240, 160);
    button->tappable = true;
    button->onTap().add([image](const TapEvent&) {
        image->setTexture(image->texture() == red.get() ? green.get() : red.get());
    });
    engine.root().addChild(ui);

    // The viewport lives as long as the run.
    static std::shared_ptr<LetterboxViewport> keep;
    keep = viewport;
    engine.init();
}
