// The scene graph's cost per frame: 600 images seen through two cameras.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine2D.h"
#include "platform/scene/Image.h"
#include "platform/scene/LetterboxViewport.h"
#include "platform/texture/Texture.h"

using namespace platform;

namespace {

constexpr int IMAGE_COUNT = 600;

struct BenchScene {
    std::shared_ptr<LetterboxViewport> viewport;
    std::vector<std::shared_ptr<Texture>> textures;

    explicit BenchScene(Engine2D& engine) {
        engine.context().resize({0, 0, 960, 640});
        viewport = std::make_shared<LetterboxViewport>(engine.context(), 480, 320);
        SceneNodePtr gameNode = SceneNode::create("gameCamera");
        gameNode->setPosition(240, 160);
        gameNode->addComponent<Camera>(4u)->zoom = viewport->zoom();
        SceneNodePtr screenNode = SceneNode::create("screenCamera");
        screenNode->setPosition(240, 160);
        screenNode->addComponent<Camera>(1u)->setViewport(viewport);
        engine.root().addChild(gameNode);
        engine.root().addChild(screenNode);

        // Two atlases' worth of images, as a battle draws actors from a few atlases.
        for (std::uint32_t colour : {0xC04040FFu, 0x4040C0FFu}) {
            std::vector<std::uint8_t> px(64 * 64 * 4);
            for (std::size_t i = 0; i < px.size(); i += 4) {
                px[i] = static_cast<std::uint8_t>(colour >> 24);
                px[i + 1] = static_cast<std::uint8_t>(colour >> 16);
                px[i + 2] = static_cast<std::uint8_t>(colour >> 8);
                px[i + 3] = 0xFF;
            }
            textures.push_back(Texture::fromData(std::make_shared<TextureData>(64, 64, std::move(px)), 2));
        }
        SceneNodePtr world = SceneNode::create("world");
        world->cameraGroup = 4;
        SceneNodePtr ui = SceneNode::create("ui");
        ui->cameraGroup = 1;
        for (int i = 0; i < IMAGE_COUNT; ++i) {
            SceneNodePtr node = SceneNode::create();
            node->setPosition(static_cast<float>((i * 37) % 480), static_cast<float>((i * 53) % 320));
            node->rotation = static_cast<float>(i) * 0.01f;
            node->addComponent<Image>(textures[static_cast<std::size_t>(i / 300)].get());
            (i % 6 == 0 ? ui : world)->addChild(node);
        }
        engine.root().addChild(world);
        engine.root().addChild(ui);
    }
};

void BM_BuildDrawList(benchmark::State& state) {
    Engine2D engine;
    BenchScene scene(engine);
    engine.buildDrawList();  // warm
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
        engine.buildDrawList();
        benchmark::DoNotOptimize(engine.context().vertices().data());
    }
    allocations.report();
    state.counters["quads"] = static_cast<double>(engine.context().drawnQuads().size());
}
BENCHMARK(BM_BuildDrawList);

void BM_SoftwareFrame960x640(benchmark::State& state) {
    RuntimeOptions options;
    options.headless = true;
    options.width = 960;
    options.height = 640;
    options.paintEveryFrame = true;  // the software picture of every frame, as a window shows it
    Runtime runtime(options);
    BenchScene scene(runtime.engine());
    runtime.engine().init();
    for (int i = 0; i < 3; ++i) {
        runtime.advanceFrame(16);  // warm: textures uploaded, lists grown
    }
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
        runtime.advanceFrame(16);
    }
    allocations.report();
}
BENCHMARK(BM_SoftwareFrame960x640)->Unit(benchmark::kMillisecond);

}  // namespace
