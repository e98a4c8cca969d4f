// The scene graph's cost per frame: 600 images seen through two cameras; and the cost of an actor's
// view, made and dropped as the battle does for every shot, spawn, gib and decal.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine2D.h"
#include "platform/scene/Image.h"
#include "platform/scene/LetterboxViewport.h"
#include "platform/scene/Sprite.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/tween/SceneNodeTweens.h"
#include "platform/tween/Tweener.h"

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
BENCHMARK(BM_SoftwareFrame960x640)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Frame names as long as the game's own ("TorsoPistolAttack10"): looked up without building strings.
constexpr std::array<const char*, 4> FRAMES = {"FeetWalkCycle000", "TorsoPistolAttack10",
                                               "HeadStandardZombie", "ShadowUnderActor"};

std::unique_ptr<TextureAtlas> makeActorAtlas() {
    std::string xml = "<TextureAtlas>";
    for (std::size_t i = 0; i < FRAMES.size(); ++i) {
        xml += "<SubTexture name=\"" + std::string(FRAMES[i]) + "\" x=\"" + std::to_string(i * 16) +
               "\" y=\"0\" width=\"16\" height=\"16\"/>";
    }
    xml += "</TextureAtlas>";
    auto image = std::make_shared<TextureData>(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 0xFF));
    return std::make_unique<TextureAtlas>(
        "AtlasActors", image, reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size(), 2.0f);
}

// One actor's view: a root with state(0) children, each showing a sprite; the root scales in, one child
// fades, and a timer holds the view for a quarter of a second; then the view is disposed while the
// timer still runs.
void BM_ActorViewMakeAndRelease(benchmark::State& state) {
    const int children = static_cast<int>(state.range(0));
    Engine2D engine;
    Tweener tweener;
    SceneNodeTweens tweens(tweener);
    const std::unique_ptr<TextureAtlas> atlas = makeActorAtlas();
    SceneNodePtr layer = SceneNode::create("actors");
    engine.root().addChild(layer);
    int fired = 0;
    auto spawn = [&]() {
        SceneNodePtr view = SceneNode::create("enemy");
        view->setPosition(120, 80);
        for (int i = 0; i < children; ++i) {
            SceneNodePtr part = SceneNode::create("part");
            part->addComponent<Sprite>(atlas.get(), FRAMES[static_cast<std::size_t>(i) % FRAMES.size()]);
            view->addChild(std::move(part));
        }
        SceneNode* shown = layer->addChild(view);
        view->setScale(0.1f);
        tweens.tween(*shown, 0.25, {{SceneNodeTweens::SCALE_X, 1}, {SceneNodeTweens::SCALE_Y, 1}});
        if (SceneNode* first = shown->firstChild()) {
            tweens.tween(*first, 0.5, {{SceneNodeTweens::ALPHA, 0}});
        }
        tweener.delayedCall(0.25, [view, &fired]() { fired += view->isDisposed() ? 1 : 0; });
        tweener.advance(1.0 / 60.0);
        shown->dispose();
    };
    for (int i = 0; i < 200; ++i) {
        spawn();  // warm: the pools and the tween slots reach the battle's steady state
    }
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
        spawn();
    }
    allocations.report();
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_ActorViewMakeAndRelease)->Arg(0)->Arg(4);

}  // namespace
