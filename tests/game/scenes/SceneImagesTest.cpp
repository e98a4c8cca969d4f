/*
 * Checks how image nodes are made from an atlas texture: edge flags choose the texture's pivot, a
 * named node carries the image, and tween options carry a delay. The tests build their own small
 * atlas, so a pivot set by one case cannot reach the next. Anchoring is measured on the quad
 * derived from the texture, whose top left corner shows which edges landed on the node.
 */
#include "game/scenes/SceneImages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Image.h"
#include "platform/texture/TextureAtlas.h"

namespace {

// A 64 by 32 pixel image at scale 2: 32 by 16 units.
std::unique_ptr<platform::TextureAtlas> atlas() {
    const std::string xml =
        R"(<TextureAtlas><SubTexture name="Figure" x="0" y="0" width="64" height="32"/></TextureAtlas>)";
    // Four bytes per pixel, so the buffer must hold 64 * 64 * 4 bytes.
    auto image =
        std::make_shared<platform::TextureData>(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 0xFF));
    return std::make_unique<platform::TextureAtlas>(
        "Atlas", image, reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size(), 2.0f);
}

struct AnchorCase {
    const char* name;
    int edges;
    float left;  // where the image's left and top edges lie, relative to its node
    float top;
};

void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneImagesAnchor : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(SceneImagesAnchor, PutsTheGivenEdgesOnTheNode) {
    const auto figures = atlas();
    SceneImages::anchor(figures.get(), "Figure", GetParam().edges);
    // The texture is looked up again after anchoring, so the case passes only if the pivot was
    // stored on the atlas's own texture.
    const platform::Rect quad = platform::Image::quadRect(*figures->getTexture("Figure"));
    EXPECT_FLOAT_EQ(quad.x, GetParam().left);
    EXPECT_FLOAT_EQ(quad.y, GetParam().top);
}

// Without flags the 32 by 16 unit image is centred, at -16, -8. An edge flag moves one axis only:
// LEFT gives x 0, RIGHT the full width of -32, and BOTTOM the full height of -16.
INSTANTIATE_TEST_SUITE_P(
    SceneImages, SceneImagesAnchor,
    ::testing::Values(AnchorCase{"None", 0, -16, -8}, AnchorCase{"Left", SceneImages::LEFT, 0, -8},
                      AnchorCase{"Right", SceneImages::RIGHT, -32, -8},
                      AnchorCase{"Top", SceneImages::TOP, -16, 0},
                      AnchorCase{"RightBottom", SceneImages::RIGHT | SceneImages::BOTTOM, -32, -16},
                      AnchorCase{"LeftTop", SceneImages::LEFT | SceneImages::TOP, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneImages, AnchoringAnImageTheAtlasLacksChangesNothing) {
    const auto figures = atlas();
    // An unknown name and a null atlas are both accepted without effect, and the untouched texture
    // keeps pivot 0.
    SceneImages::anchor(figures.get(), "Nope", SceneImages::LEFT);
    SceneImages::anchor(nullptr, "Figure", SceneImages::LEFT);
    EXPECT_FLOAT_EQ(figures->getTexture("Figure")->pivotX, 0);
}

TEST(SceneImages, AddsANamedImageNodeAndDelaysTweens) {
    const auto figures = atlas();
    platform::SceneNodePtr parent = platform::SceneNode::create("parent");
    platform::SceneNode* node = SceneImages::addImage(*parent, figures.get(), "Figure", 10, 20);
    EXPECT_EQ(node->parent(), parent.get());
    EXPECT_EQ(node->name, "Figure");
    EXPECT_FLOAT_EQ(node->x, 10);
    EXPECT_EQ(node->getComponent<platform::Image>()->texture(), figures->getTexture("Figure"));

    const platform::TweenOptions options = SceneImages::after(0.75, platform::TweenEase::QuadIn);
    EXPECT_DOUBLE_EQ(options.delay, 0.75);
    EXPECT_EQ(options.ease, platform::TweenEase::QuadIn);
    // Without a second argument the ease is linear.
    EXPECT_EQ(SceneImages::after(1).ease, platform::TweenEase::Linear);
}

}  // namespace
