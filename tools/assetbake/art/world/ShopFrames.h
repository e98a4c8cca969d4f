#pragma once
// The frames that the upgrade shop's backdrop draws around the shop's texts, in screen units of the
// 480 x 320 field, which every screen shape shows whole. The shop places its texts at fixed points, so the
// frames are drawn to hold them: the shop's layout tests check the texts against these same frames.
namespace assetbake::shop {

struct Frame {
    double left, top, right, bottom;

    constexpr double width() const { return right - left; }
    constexpr double height() const { return bottom - top; }
    constexpr bool holds(const Frame& f) const {
        return left <= f.left && f.right <= right && top <= f.top && f.bottom <= bottom;
    }
};

// The preview panel: the selected upgrade's picture (60 units square at (400, 100)), its price and tag, its
// name and the Buy button.
inline constexpr Frame PREVIEW_PANEL{350, 64, 458, 204};
// The name box under the picture, round the name centred at (368, 150).
inline constexpr Frame NAME_BOX{350.5, 144, 385.5, 156};
// The plate of the coins beside the coin at (376, 48); the digits start at (387, 40).
inline constexpr Frame MONEY_PLATE{362, 37, 458, 59};

static_assert(PREVIEW_PANEL.holds(NAME_BOX), "the name box lies inside the preview panel");

}  // namespace assetbake::shop
