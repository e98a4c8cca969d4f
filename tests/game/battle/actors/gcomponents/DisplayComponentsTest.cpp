// The actor display components drawn by the engine on the virtual clock: frame clips, the rotation
// model, the range ring and the health bar.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Constants.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/data/WeaponData.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/gcomponents/GHealthRenderer.h"
#include "game/battle/actors/gcomponents/GPlayerModel.h"
#include "game/battle/actors/gcomponents/anim/FrameAnimationData.h"
#include "game/battle/actors/gcomponents/anim/GFrameAnimation.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine2D.h"
#include "platform/scene/Sprite.h"
#include "platform/texture/TextureAtlas.h"
#include "support/TestWorld.h"

namespace {

using platform::SceneNode;
using platform::SceneNodePtr;

// A view in the game camera's sight, drawn once a frame as actor views are.
class DisplayTest : public ::testing::Test {
protected:
    // Derived fixtures call this first, so the view is already under the engine's root, at the
    // middle of the level, before their own nodes and components are added to it.
    void SetUp() override {
        world.engine();
        world.assets();
        view->cameraGroup = Constants::GAME_CAM_MASK;
        view->setPosition(Constants::WIDTH_HALF, Constants::HEIGHT_HALF);
        world.engine().root().addChild(view);
    }

    platform::TextureAtlas* atlas(const char* id) { return world.assets().getAtlas(id); }
    // An image without a texture gives an empty string, so a comparison with a frame name fails as
    // an ordinary mismatch instead of dereferencing null.
    std::string shown(const platform::Image& image) { return image.texture() ? image.texture()->name() : ""; }

    // Declared before the view, so by C++ member order it is built first and destroyed last.
    TestWorld world;
    SceneNodePtr view = SceneNode::create("view");
};

// --- frame clips ---

class FrameClipTest : public DisplayTest {
protected:
    // The atlas has to be set before a clip is played: clips hold frame names, and the texture
    // shown for a name comes from this atlas.
    void SetUp() override {
        DisplayTest::SetUp();
        clip = view->addComponent<GFrameAnimation>();
        clip->atlas = atlas("AtlasPlayer");
    }
    // Three frames at 10 frames a second: each shows for 100 ms.
    std::shared_ptr<const FrameAnimationData> three =
        FrameAnimationData::create("walk", 10, {"FeetWalk0", "FeetWalk1", "FeetWalk2"});
    GFrameAnimation* clip = nullptr;
};

// No frame is advanced between play and the checks, so the texture must be set inside play itself
// and not at the next update.
TEST_F(FrameClipTest, PlayShowsTheFirstFrameAtOnce) {
    clip->play(three);
    EXPECT_EQ(shown(*clip), "FeetWalk0");
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_FALSE(clip->isLooped());
}

// Frame times in one run, then where the clip stands.
TEST_F(FrameClipTest, FramesMoveOnWithTime) {
    // A row plays the clip from its start, advances one engine frame per entry of frameMs, then
    // compares index, playing state and texture.
    struct Case {
        const char* name;
        bool looped;
        std::vector<int> frameMs;
        int index;
        bool playing;
    };
    // The boundaries fall at 100, 200 and 300 ms. Two frames of 60 ms make 120, which is 20 ms
    // into index 1; 250 ms is 50 ms into index 2; looped, 350 ms passes the end at 300 and stands
    // 50 ms into index 0. Played once, reaching 300 ms ends the clip, however much time is left
    // over.
    const Case cases[] = {
        {"each frame shows 1/fps", false, {100}, 1, true},
        {"leftover time carries over", false, {60, 60}, 1, true},
        {"a long frame moves several frames", false, {250}, 2, true},
        {"a looped clip wraps to its first frame", true, {100, 100, 100}, 0, true},
        {"a looped clip wraps inside one long frame", true, {350}, 0, true},
        {"a clip played once rests on its first frame", false, {100, 100, 100}, 0, false},
        {"a clip played once stops inside a long frame", false, {1000}, 0, false},
    };
    // The same component runs through the whole table, so play also has to start over: the second
    // row begins with the clip still playing at index 1 and expects index 1 again after 120 ms.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.looped ? clip->playLooped(three) : clip->play(three);
        for (int ms : c.frameMs)
            world.advanceFrame(ms);
        EXPECT_EQ(clip->frameIndex(), c.index);
        EXPECT_EQ(clip->isPlaying(), c.playing);
        // The texture is checked along with the index because a clip played once must also go back
        // to showing its first image when it ends, not just reset its counter.
        EXPECT_EQ(shown(*clip), three->frames[static_cast<std::size_t>(c.index)]);
    }
}

// After 200 ms the third frame is still showing, so nothing has been called. The first of the next
// five frames reaches 300 ms and runs the callback, with isPlaying still true; the other four must
// add no second entry to the list.
TEST_F(FrameClipTest, TheCallbackOfAClipPlayedOnceRunsOnceBeforeItStops) {
    std::vector<bool> playingAtCall;
    clip->play(three, [&playingAtCall](GFrameAnimation& a) { playingAtCall.push_back(a.isPlaying()); });
    world.advanceFrames(2, 100);
    EXPECT_TRUE(playingAtCall.empty());
    world.advanceFrames(5, 100);
    EXPECT_EQ(playingAtCall, std::vector<bool>{true});
}

// A callback that starts the next clip with a callback of its own: the callback that runs is not the
// one destroyed by that play, and the new clip plays on to its own end rather than being stopped at once.
TEST_F(FrameClipTest, ACallbackThatStartsTheNextClipLeavesItPlaying) {
    std::vector<std::string> ended;
    const std::string first = "first clip";
    const std::string second = "second clip";
    // The strings are captured by value, so they live inside the callback object. Reading `first`
    // after the nested play works only if that object outlives the replacement of the stored
    // callback.
    clip->play(three, [this, &ended, first, second](GFrameAnimation& a) {
        a.play(three, [&ended, second](GFrameAnimation&) { ended.push_back(second); });
        ended.push_back(first);  // this callback's own captures, after the play
    });
    // Exactly 300 ms: the first clip ends with no time left over, so the second one stands at
    // index 0. It then needs a full 300 ms of its own, checked below as 200 ms and a last 100 ms.
    world.advanceFrames(3, 100);
    EXPECT_EQ(ended, std::vector<std::string>{first});
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(clip->frameIndex(), 0);
    world.advanceFrames(2, 100);
    EXPECT_EQ(clip->frameIndex(), 2);
    world.advanceFrame(100);
    EXPECT_EQ(ended, (std::vector<std::string>{first, second}));
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(shown(*clip), "FeetWalk0");
}

// Scaled time is what counts: 60 ms, then 1000 ms at scale 0 adding nothing, then 40 ms reach the
// 100 ms boundary. At scale 2 a frame of 50 ms counts as 100 and moves on one more image.
TEST_F(FrameClipTest, TimeScaleZeroHoldsTheFrameAndTheElapsedTimeCarriesOn) {
    clip->playLooped(three);
    world.advanceFrame(60);
    clip->timeScale = 0;
    world.advanceFrames(10, 100);
    EXPECT_EQ(clip->frameIndex(), 0);
    clip->timeScale = 1;
    world.advanceFrame(40);  // 60 + 40 ms of scaled time
    EXPECT_EQ(clip->frameIndex(), 1);
    clip->timeScale = 2;
    world.advanceFrame(50);
    EXPECT_EQ(clip->frameIndex(), 2);
}

// At 150 ms the clip is at index 1. Stopping resets the index to 0 but leaves the texture alone,
// so the two disagree on purpose here: code that needs the visible image must not derive it from
// frameIndex after a stop.
TEST_F(FrameClipTest, StopKeepsTheClipAndItsTextureAndAStoppedClipStandsStill) {
    clip->playLooped(three);
    world.advanceFrame(150);
    clip->stop();
    world.advanceFrames(5, 100);
    EXPECT_EQ(shown(*clip), "FeetWalk1");
    EXPECT_EQ(clip->frameIndex(), 0);
    EXPECT_EQ(clip->current(), three);
    EXPECT_FALSE(clip->isPlaying());
}

// --- the rotation model ---

class RotationModelTest : public DisplayTest {
protected:
    // The torso's clip is never handed to the model, yet idle and attack drive it, so the model
    // reaches it through the view. The children and the clip are therefore in place before the
    // model is added.
    void SetUp() override {
        DisplayTest::SetUp();
        for (const char* name : {"feet", "torso", "headBottom"}) {
            SceneNodePtr child = SceneNode::create(name);
            view->addChild(child);
        }
        torso = view->childByName("torso")->addComponent<GFrameAnimation>();
        torso->atlas = atlas("AtlasPlayer");
        model = view->addComponent<GActorRotationModel>();
    }
    GFrameAnimation* torso = nullptr;
    GActorRotationModel* model = nullptr;
};

// The children inherit their parent's transform, so turning the root as well would add the angle a
// second time.
TEST_F(RotationModelTest, ARotationTurnsEveryChildButNotTheRoot) {
    model->rotation.setValue(1.25);
    for (std::size_t i = 0; i < view->numChildren(); ++i)
        EXPECT_FLOAT_EQ(view->childAt(i)->rotation, 1.25f);
    EXPECT_FLOAT_EQ(view->rotation, 0);
}

// The fixture leaves the model's weapon unset; both calls must return without giving the torso a
// clip.
TEST_F(RotationModelTest, IdleAndAttackDoNothingWithoutAWeapon) {
    model->idle();
    model->attack();
    EXPECT_EQ(torso->current(), nullptr);
    EXPECT_FALSE(torso->isPlaying());
}

// At 40 frames a second an image lasts 25 ms. Idle puts up the first image without playing; a
// second attack in mid-clip goes back to index 0 at once, before another engine frame.
TEST_F(RotationModelTest, IdleRestsOnTheFirstFrameAndAttackPlaysOnceFromIt) {
    auto weapon = std::make_shared<WeaponData>();
    weapon->animation = FrameAnimationData::create(
        "pistol", 40,
        {"TorsoPistolAttack0", "TorsoPistolAttack1", "TorsoPistolAttack2", "TorsoPistolAttack3"});
    model->weapon = weapon;
    model->idle();
    EXPECT_EQ(shown(*torso), "TorsoPistolAttack0");
    EXPECT_FALSE(torso->isPlaying());
    model->attack();
    world.advanceFrame(50);  // two frames of 25 ms
    EXPECT_EQ(torso->frameIndex(), 2);
    model->attack();  // a shot while the clip runs starts it again
    EXPECT_EQ(torso->frameIndex(), 0);
    EXPECT_EQ(shown(*torso), "TorsoPistolAttack0");
    EXPECT_TRUE(torso->isPlaying());
    EXPECT_FALSE(torso->isLooped());
}

// --- the range ring ---

class RangeRingTest : public DisplayTest {
protected:
    // The local `ring` hides the member of the same name, hence `this->ring` at the end. The
    // member is a plain pointer; the node stays alive as a child of the view.
    void SetUp() override {
        DisplayTest::SetUp();
        SceneNodePtr ring = SceneNode::create();
        sprite = ring->addComponent<platform::Sprite>(atlas("AtlasPlayer"), "PlayerRadius");
        view->addChild(ring);
        model = view->addComponent<GPlayerModel>();
        this->ring = ring.get();
    }
    SceneNode* ring = nullptr;
    platform::Sprite* sprite = nullptr;
    GPlayerModel* model = nullptr;
};

// The steps build on one another, so their order matters: the target set in the second step is
// still in range when the reload ends, which is why the ring turns red again there.
TEST_F(RangeRingTest, TheRingFollowsRangeTargetAndReload) {
    struct Step {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture and receive the
        // model as their argument.
        void (*change)(GPlayerModel&);
        float scale;
        unsigned colour;
        const char* image;
    };
    // Outside a reload the scale is the range divided by 128: 350 gives 2.734375 and 256 gives 2.
    // A reload overrides range and target with scale 2, white and its own image; a range set
    // meanwhile takes effect when the reload ends.
    const Step steps[] = {
        {"the range", [](GPlayerModel& m) { m.radius.setValue(350); }, 2.734375f, 0xFFFFFF, "PlayerRadius"},
        {"a target in range", [](GPlayerModel& m) { m.isInRange.setValue(true); }, 2.734375f, 0xFF0000,
         "PlayerRadius"},
        {"a reload", [](GPlayerModel& m) { m.reloading.setValue(true); }, 2, 0xFFFFFF, "PlayerRadiusReload"},
        {"a new range while reloading", [](GPlayerModel& m) { m.radius.setValue(256); }, 2, 0xFFFFFF,
         "PlayerRadiusReload"},
        {"the reload's end", [](GPlayerModel& m) { m.reloading.setValue(false); }, 2, 0xFF0000,
         "PlayerRadius"},
        {"no target", [](GPlayerModel& m) { m.isInRange.setValue(false); }, 2, 0xFFFFFF, "PlayerRadius"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(*model);
        EXPECT_FLOAT_EQ(ring->scaleX, step.scale);
        EXPECT_FLOAT_EQ(ring->scaleY, step.scale);
        EXPECT_EQ(ring->colour, platform::Colour::fromRgb(step.colour));
        EXPECT_EQ(shown(*sprite), step.image);
    }
}

// Applying the range again would put the scale back to 2.734375, so a scale still at 1 shows that
// nothing ran. The two flags are written with false, the value they have held since the model was
// added.
TEST_F(RangeRingTest, WritingTheValueAlreadyHeldAppliesNothing) {
    model->radius.setValue(350);
    ring->setScale(1);  // marks the ring
    model->radius.setValue(350);
    model->isInRange.setValue(false);
    model->reloading.setValue(false);
    EXPECT_FLOAT_EQ(ring->scaleX, 1);
}

// --- the health bar ---

class HealthBarTest : public DisplayTest {
protected:
    // The bar sits 8 units above the view's origin at scale 1.5. The renderer is left without
    // health here; tests call initialise themselves, so the state before that can be tested too.
    void SetUp() override {
        DisplayTest::SetUp();
        bar = atlas("AtlasEnemies")->getTexture("HealthBar");
        fill = atlas("AtlasEnemies")->getTexture("HealthBarFill");
        barNode->setPosition(0, -8);
        barNode->setScale(1.5f);
        view->addChild(barNode);
        renderer = barNode->addComponent<GHealthRenderer>();
    }

    // Vertex 0 is the top-left corner and vertex 1 the top-right. Keeping the y of both lets a
    // test see a tilt, which left and width alone would not show.
    struct Quad {
        float left;
        float top;
        float width;
        float rightTop;  // y of the top-right corner
    };
    // The quads drawn for the bar's node in the last frame, in screen pixels.
    std::vector<Quad> drawn() {
        std::vector<Quad> quads;
        const auto& context = world.engine().context();
        for (const auto& q : context.drawnQuads()) {
            // The context holds the quads of the whole scene, so those of other nodes are passed
            // over. The order of drawing is kept: the bar comes first, then its fill.
            if (q.node != barNode.get())
                continue;
            const auto* v = &context.vertices()[q.firstVertex];
            quads.push_back(Quad{v[0].x, v[0].y, v[1].x - v[0].x, v[1].y});
        }
        return quads;
    }

    const platform::Texture* bar = nullptr;
    platform::Texture* fill = nullptr;
    SceneNodePtr barNode = SceneNode::create();
    GHealthRenderer* renderer = nullptr;
    // The renderer is given this object's address and reads it when drawing, so tests change the
    // fields between frames without calling initialise again.
    HealthCom health;
};

// The first frame is drawn before initialise has been called, the second with 24 of 24 health
// points; neither may produce a quad for the bar's node.
TEST_F(HealthBarTest, NothingIsDrawnWithoutHealthOrAtFullHealth) {
    world.advanceFrame();
    EXPECT_TRUE(drawn().empty());
    health.max = 24;
    health.current = 24;
    renderer->initialise(&health, bar, fill);
    world.advanceFrame();
    EXPECT_TRUE(drawn().empty());
}

// The bar fades and dims with its world, as the pause overlay fades the actor layer out: both images take
// the node's world alpha and colour, and at a world alpha of 0 nothing of the bar is drawn.
TEST_F(HealthBarTest, TheBarTakesItsNodesWorldAlphaAndColour) {
    struct Case {
        const char* name;
        float worldAlpha;  // of the view, above the bar's node
        float nodeAlpha;
        unsigned worldColour;
        std::size_t quads;
        int alpha;  // of every vertex drawn, 0 to 255
        int green;
    };
    // Alphas multiply down the tree and are rounded to a byte: 0.5 * 255 = 127.5 gives 128, and
    // 0.25 * 255 = 63.75 gives 64. In the row without quads the last two columns are not compared
    // with anything.
    const Case cases[] = {
        {"shown", 1, 1, 0xFFFFFF, 2, 255, 255},
        {"half faded with its world", 0.5f, 1, 0xFFFFFF, 2, 128, 255},
        {"faded on its own node", 1, 0.25f, 0xFFFFFF, 2, 64, 255},
        {"its world faded out", 0, 1, 0xFFFFFF, 0, 0, 0},
        {"tinted red with its world", 1, 1, 0xFF0000, 2, 255, 0},
    };
    // Half health keeps the bar visible in its own right, so a missing quad can only come from the
    // alpha under test.
    health.max = 24;
    health.current = 12;
    renderer->initialise(&health, bar, fill);
    const auto& context = world.engine().context();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row sets both alphas and the colour, so nothing carries over from the row before.
        view->alpha = c.worldAlpha;
        barNode->alpha = c.nodeAlpha;
        view->setColour(c.worldColour);
        world.advanceFrame();
        std::size_t quads = 0;
        for (const auto& q : context.drawnQuads()) {
            if (q.node != barNode.get())
                continue;
            ++quads;
            for (std::size_t k = 0; k < 4; ++k) {
                const platform::DrawVertex& v = context.vertices()[q.firstVertex + k];
                EXPECT_EQ(v.a, c.alpha);
                // White and red both have full red, and it stays 255 at half alpha too: the vertex
                // colour is not multiplied by the alpha.
                EXPECT_EQ(v.r, 255);
                EXPECT_EQ(v.g, c.green);
            }
        }
        EXPECT_EQ(quads, c.quads);
    }
}

// The fill starts at the bar's left edge (bar and fill centred on the node, the fill its own width) and
// shows the share of health left; the bar stays level when the enemy turns.
TEST_F(HealthBarTest, TheFillShowsTheShareOfHealthLeft) {
    struct Case {
        int max;
        int current;
        float share;
    };
    // The share is current over max, held between 0 and 1: 18 of 24 gives 0.75, -5 gives 0 and 11
    // of 10 gives 1. Health above the maximum still draws the bar, while health equal to it draws
    // nothing.
    const Case cases[] = {{24, 12, 0.5f}, {24, 18, 0.75f}, {24, 0, 0}, {24, -5, 0}, {10, 11, 1}};
    renderer->initialise(&health, bar, fill);
    // Child 0 is the bar's own node, the view's sole child here, so the renderer has to ignore the
    // rotation of the very node it draws for.
    view->childAt(0)->rotation = 1.0f;
    const float zoom = world.gameCamera().zoom;
    // Screen pixels per texture pixel: the node's scale times the camera's zoom.
    const float scale = 1.5f * zoom;
    float centreX = 0;
    float centreY = 0;
    // The offset of 8 is not multiplied by 1.5, since a node's scale applies to what it draws and
    // not to its own position in the parent.
    world.gameCamera().worldToScreen().apply(Constants::WIDTH_HALF, Constants::HEIGHT_HALF - 8, centreX,
                                             centreY);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " of " + std::to_string(c.max));
        health.max = c.max;
        health.current = c.current;
        world.advanceFrame();
        const std::vector<Quad> quads = drawn();
        // An assertion that ends the test, because the lines below index both quads. It also
        // states that an empty fill is still drawn, as a quad of width 0.
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_NEAR(quads[0].left, centreX - bar->width() * scale / 2, 0.01);
        EXPECT_NEAR(quads[0].width, bar->width() * scale, 0.01);
        EXPECT_NEAR(quads[0].top, quads[0].rightTop, 0.01);  // level
        // The left edge is worked out from the fill's full width, whatever the share, so lost
        // health shortens the fill from the right.
        EXPECT_NEAR(quads[1].left, centreX - fill->width() * scale / 2, 0.01);
        EXPECT_NEAR(quads[1].width, fill->width() * scale * c.share, 0.01);
    }
}

}  // namespace
