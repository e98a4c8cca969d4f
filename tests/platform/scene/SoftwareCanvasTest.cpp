// The CPU picture against the renderer it stands in for: the same quads drawn by SDL's own software
// renderer (triangles through SDL_RenderGeometry) and by the canvas must agree pixel for pixel, within
// a level or two of a channel where the two round differently.
#include "platform/scene/SoftwareCanvas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/atf/AtfCodec.h"
#include "platform/scene/GpuContext.h"
#include "platform/texture/TextureData.h"

using namespace platform;

namespace {

constexpr int W = 200;
constexpr int H = 150;

// A texture with something in every texel: gradients, a checker and some see-through texels.
TextureDataPtr busyTexture(int n) {
    // Needs n of at least 2, because the gradients divide by n - 1 so that the last texel reaches
    // 255.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(n * n * 4));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            std::uint8_t* p = &px[static_cast<std::size_t>((y * n + x) * 4)];
            p[0] = static_cast<std::uint8_t>(x * 255 / (n - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (n - 1));
            // Bit 1 of x ^ y changes every two texels, which makes a checker of 2 by 2 squares.
            p[2] = ((x ^ y) & 2) != 0 ? 230 : 20;
            // Where x + y is a multiple of 7 the texel is partly clear. Otherwise a product that
            // is a multiple of 11 makes it fully clear, and since 0 counts, this takes in most of
            // the first row and column.
            p[3] = (x + y) % 7 == 0 ? 90 : ((x * y) % 11 == 0 ? 0 : 255);
        }
    }
    return std::make_shared<TextureData>(n, n, std::move(px));
}

struct QuadCase {
    const char* name;
    float x, y;  // centre
    float scaleX, scaleY;
    float rotation;  // radians
    std::uint8_t r, g, b, a;
    bool additive;
};

// The four corners of an n by n image drawn with the case's transform.
void corners(const QuadCase& c, int n, DrawVertex out[4]) {
    // Corners run clockwise from the top left, the order that the triangle indices rely on. Each
    // one is scaled, then turned, then moved to the centre. A negative scale moves the corners but
    // leaves their texture coordinates alone, and that is what mirrors the image.
    const float half = static_cast<float>(n) / 2;
    const float lx[4] = {-half, half, half, -half};
    const float ly[4] = {-half, -half, half, half};
    const float u[4] = {0, 1, 1, 0};
    const float v[4] = {0, 0, 1, 1};
    const float cs = std::cos(c.rotation);
    const float sn = std::sin(c.rotation);
    for (int k = 0; k < 4; ++k) {
        const float sx = lx[k] * c.scaleX;
        const float sy = ly[k] * c.scaleY;
        out[k] = DrawVertex{c.x + cs * sx - sn * sy, c.y + sn * sx + cs * sy, c.r, c.g, c.b, c.a, u[k], v[k]};
    }
}

// The cases side by side on one picture, over a grey that is not the clear colour.
const QuadCase CASES[] = {
    {"own size", 20.0f, 20.0f, 1, 1, 0, 255, 255, 255, 255, false},
    {"own size at fractions", 60.7f, 20.3f, 1, 1, 0, 255, 255, 255, 255, false},
    {"enlarged", 110.25f, 25.0f, 1.7f, 1.7f, 0, 255, 255, 255, 255, false},
    {"shrunk", 160.0f, 20.5f, 0.45f, 0.6f, 0, 255, 255, 255, 255, false},
    {"mirrored", 20.0f, 70.0f, -1, 1, 0, 255, 255, 255, 255, false},
    {"upside down", 60.0f, 70.0f, 1, -1.3f, 0, 255, 255, 255, 255, false},
    {"tinted and faded", 110.0f, 70.0f, 1, 1, 0, 128, 200, 255, 178, false},
    {"brightened", 160.0f, 70.0f, 1, 1, 0, 90, 40, 0, 255, true},
    {"turned", 25.0f, 120.0f, 1, 1, 0.4f, 255, 255, 255, 255, false},
    {"turned and scaled", 75.0f, 118.0f, 1.4f, 0.8f, 2.2f, 255, 255, 255, 255, false},
    {"turned and tinted", 125.0f, 120.0f, 1, 1, -0.9f, 255, 120, 60, 200, false},
    {"turned half way off", 190.0f, 140.0f, 1.5f, 1.5f, 0.3f, 255, 255, 255, 255, false},
};

// Holds what both ways of drawing share: the vertices, the textured image and a one-texel grey for
// the background. Expected and actual pictures thus come from the same input and can differ only
// in the drawing.
class SoftwareCanvasTest : public ::testing::Test {
protected:
    static constexpr int N = 24;

    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("canvas", 0, 0, W, H, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // Asks for the software renderer by flag, so the expected picture does not depend on a
        // graphics driver.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        image = busyTexture(N);
        grey = std::make_shared<TextureData>(1, 1, std::vector<std::uint8_t>{90, 100, 110, 255});
    }
    void TearDown() override {
        // The renderer draws into the window, so it goes first.
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The background quad and the cases, in order.
    std::vector<DrawVertex> vertices() const {
        // Quad 0 is the background, so case i starts at vertex 4 * (i + 1). With the twelve cases
        // above this makes 13 quads and 52 vertices.
        std::vector<DrawVertex> out(4 * (1 + std::size(CASES)));
        const float w = W;
        const float h = H;
        out[0] = DrawVertex{0, 0, 255, 255, 255, 255, 0, 0};
        out[1] = DrawVertex{w, 0, 255, 255, 255, 255, 1, 0};
        out[2] = DrawVertex{w, h, 255, 255, 255, 255, 1, 1};
        out[3] = DrawVertex{0, h, 255, 255, 255, 255, 0, 1};
        for (std::size_t i = 0; i < std::size(CASES); ++i) {
            corners(CASES[i], N, &out[4 * (i + 1)]);
        }
        return out;
    }

    // What SDL's software renderer draws of them, as the engine sent them before.
    std::vector<std::uint8_t> drawnBySdl(const std::vector<DrawVertex>& v) {
        // Clears to opaque black, the same colour the canvas is given in the comparison; otherwise
        // the two pictures would start from different grounds.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const auto texture = [this](const TextureData& data) {
            SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                               data.width(), data.height());
            SDL_UpdateTexture(t, nullptr, data.pixels().data(), data.width() * 4);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            return t;
        };
        SDL_Texture* back = texture(*grey);
        SDL_Texture* front = texture(*image);
        // Two triangles that share the diagonal from corner 0 to corner 2.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        for (std::size_t q = 0; q < v.size() / 4; ++q) {
            SDL_Texture* t = q == 0 ? back : front;
            // Quad 0 has no case, so the index is shifted by one and the background is excluded
            // before CASES is read.
            const bool additive = q > 0 && CASES[q - 1].additive;
            // All the cases share one texture, so the mode is set again for each quad; otherwise
            // the additive case would carry over into those after it.
            SDL_SetTextureBlendMode(t, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            // The cast holds only while DrawVertex is laid out like SDL_Vertex: two floats of
            // position, four colour bytes, then two floats of texture coordinates.
            SDL_RenderGeometry(renderer, t, reinterpret_cast<const SDL_Vertex*>(&v[4 * q]), 4, indices, 6);
        }
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(W * H * 4));
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), W * 4);
        SDL_DestroyTexture(back);
        SDL_DestroyTexture(front);
        return pixels;
    }

    // The quads point into v and at the fixture's images and own neither, so v has to outlive the
    // result.
    std::vector<SoftwareCanvas::Quad> quads(const std::vector<DrawVertex>& v) const {
        std::vector<SoftwareCanvas::Quad> out;
        for (std::size_t q = 0; q < v.size() / 4; ++q) {
            out.push_back(SoftwareCanvas::Quad{&v[4 * q], q == 0 ? grey.get() : image.get(),
                                               q > 0 && CASES[q - 1].additive});
        }
        return out;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    TextureDataPtr image;
    TextureDataPtr grey;
};

TEST_F(SoftwareCanvasTest, DrawsWhatTheRenderersOwnSoftwareDrawingDrew) {
    const std::vector<DrawVertex> v = vertices();
    const std::vector<std::uint8_t> expected = drawnBySdl(v);
    SoftwareCanvas canvas;
    canvas.begin(W, H, 0, 0, 0);
    canvas.draw(quads(v));
    ASSERT_EQ(canvas.width(), W);
    // Per case, the largest difference of a channel over the pixels of its cell.
    for (std::size_t i = 0; i < std::size(CASES); ++i) {
        const QuadCase& c = CASES[i];
        // The position is kept along with the difference, so that a failure names the case and the
        // pixel to look at.
        int worst = 0;
        int worstX = 0;
        int worstY = 0;
        // Looks at 24 pixels to each side of the case's centre, clipped to the picture. For the
        // case at (190, 140) that leaves x from 166 to 199 and y from 116 to 149.
        for (int y = std::max(0, static_cast<int>(c.y) - 24); y < std::min(H, static_cast<int>(c.y) + 24);
             ++y) {
            for (int x = std::max(0, static_cast<int>(c.x) - 24); x < std::min(W, static_cast<int>(c.x) + 24);
                 ++x) {
                // Compares red, green and blue only; alpha is left out.
                for (int k = 0; k < 3; ++k) {
                    const std::size_t at = static_cast<std::size_t>((y * W + x) * 4 + k);
                    const int d =
                        std::abs(static_cast<int>(canvas.pixels()[at]) - static_cast<int>(expected[at]));
                    if (d > worst) {
                        worst = d;
                        worstX = x;
                        worstY = y;
                    }
                }
            }
        }
        EXPECT_LE(worst, 2) << c.name << ": at " << worstX << "," << worstY;
    }
}

TEST_F(SoftwareCanvasTest, BandsDrawnSideBySideMakeThePictureOneThreadMakes) {
    const std::vector<DrawVertex> v = vertices();
    SoftwareCanvas together;
    together.begin(W, H, 5, 6, 7);
    // Hands all quads over in one call, while the second canvas below gets them one by one in the
    // same order. The order matters because the quads blend over what is already there.
    together.draw(quads(v));
    SoftwareCanvas alone;
    alone.begin(W, H, 5, 6, 7);
    for (const SoftwareCanvas::Quad& q : quads(v)) {
        alone.drawQuad(q.corners, *q.image, q.additive);
    }
    // All 200 * 150 * 4 = 120000 bytes must be equal, with no tolerance, so a seam between bands
    // would fail even if it were off by one level.
    EXPECT_TRUE(std::equal(together.pixels(), together.pixels() + W * H * 4, alone.pixels()));
}

TEST_F(SoftwareCanvasTest, AQuadOutsideThePictureOrAnImageWithoutItsPixelsDrawsNothing) {
    std::vector<DrawVertex> away(4);
    // An image of 24 pixels centred on (-500, -500) cannot reach the picture, however it is
    // turned.
    corners(QuadCase{"far away", -500, -500, 1, 1, 0.3f, 255, 255, 255, 255, false}, N, away.data());
    std::vector<DrawVertex> inside(4);
    corners(CASES[0], N, inside.data());
    const std::vector<std::uint8_t> rgba(16 * 16 * 4, 200);
    auto compressed = TextureData::fromAtf(
        std::make_shared<const std::vector<std::uint8_t>>(encodeAtf(rgba.data(), 16, 16, AtfFormat::DXT1)));
    // Makes sure the image really holds only its compressed form; with pixels present the second
    // quad would be drawn like any other.
    ASSERT_FALSE(compressed->hasPixels());
    SoftwareCanvas canvas;
    canvas.begin(W, H, 1, 2, 3);
    // The second quad lies well inside the picture, around (20, 20), so only its missing pixels
    // can keep it from showing.
    canvas.draw({SoftwareCanvas::Quad{away.data(), image.get(), false},
                 SoftwareCanvas::Quad{inside.data(), compressed.get(), false}});
    for (int i = 0; i < W * H; ++i) {
        // Every pixel must still have the colour given to begin, with an alpha of 255.
        const std::uint8_t* p = canvas.pixels() + i * 4;
        ASSERT_TRUE(p[0] == 1 && p[1] == 2 && p[2] == 3 && p[3] == 255) << "pixel " << i;
    }
}

}  // namespace
