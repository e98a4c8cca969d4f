/*
 * Checks how a 480 by 320 design is fitted to screens of other shapes. The parameterised cases
 * size a viewport by hand and compare its zoom and visible edges. The last test ties a viewport to
 * a GpuContext instead, so that a resize of the context passes through the viewport to the camera
 * following it.
 */
#include "platform/scene/LetterboxViewport.h"

#include <gtest/gtest.h>

#include "platform/scene/Camera.h"
#include "platform/scene/GpuContext.h"

using platform::LetterboxViewport;

namespace {
// The screen size in pixels, then the expected zoom and the visible edges in design units.
struct Case {
    float w, h;
    float zoom, left, right, top, bottom;
};
}  // namespace

class LetterboxFigures : public ::testing::TestWithParam<Case> {};

// For 1024 by 768 the ratios are 2.133 and 2.4, and the smaller becomes the zoom. The height then
// shows 768 / 2.133 = 360 units, 40 more than the design, split evenly into -20 and 340.
TEST_P(LetterboxFigures, FollowTheSmallerRatio) {
    const Case c = GetParam();
    LetterboxViewport viewport(480, 320);
    viewport.resize(c.w, c.h);
    EXPECT_NEAR(viewport.zoom(), c.zoom, 1e-4);
    EXPECT_NEAR(viewport.screenLeft(), c.left, 1e-3);
    EXPECT_NEAR(viewport.screenRight(), c.right, 1e-3);
    EXPECT_NEAR(viewport.screenTop(), c.top, 1e-3);
    EXPECT_NEAR(viewport.screenBottom(), c.bottom, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Screens, LetterboxFigures,
                         ::testing::Values(Case{480, 320, 1, 0, 480, 0, 320},  // exact fit
                                           Case{960, 640, 2, 0, 480, 0, 320},  // exact fit, doubled
                                           Case{1024, 768, 2.133333f, 0, 480, -20, 340},  // taller 4:3
                                           Case{1136, 640, 2, -44, 524, 0, 320},          // wider 16:9
                                           Case{2000, 320, 1, -760, 1240, 0, 320}));      // very wide

TEST(LetterboxViewport, FollowsEveryResizeOfTheContextAndDrivesItsCamerasZoom) {
    platform::GpuContext context;
    context.resize({0, 0, 1024, 768});
    auto viewport = std::make_shared<LetterboxViewport>(context, 480, 320);
    EXPECT_NEAR(viewport->screenTop(), -20, 1e-3);  // took the current size at once
    platform::Camera screenCamera(1);
    screenCamera.setViewport(viewport);
    platform::Camera gameCamera(4);
    gameCamera.zoom = screenCamera.zoom;  // taken once, as at start-up
    EXPECT_NEAR(screenCamera.zoom, 2.133333f, 1e-4);

    context.resize({0, 0, 1136, 640});
    EXPECT_NEAR(screenCamera.zoom, 2, 1e-5);
    EXPECT_NEAR(viewport->screenLeft(), -44, 1e-3);
    EXPECT_NEAR(gameCamera.zoom, 2.133333f, 1e-4);  // not a follower
}
