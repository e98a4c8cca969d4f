#pragma once
// A bitmap-font text on a node. Lines are separated by '\n'; each line's glyphs advance by xadvance plus
// kerning, lines by the font's line height. Units are the font's logical units (its pixels at scale 1);
// scale the node to scale the text.
//
// Placement: with automatic sizing on (the default) the box is the text's own size and the alignment
// says where it sits at the node: left starts at the node's x, centre centres on it, right ends at it;
// top starts at the node's y, middle centres on it, bottom ends at it. With automatic sizing off the box
// has the size given by setBoxSize, starts at the node, and the text is aligned inside it.
// Characters that the font lacks are skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/NodeComponent.h"
#include "platform/scene/TextRenderer.h"

namespace platform {

class Text : public NodeComponent {
public:
    explicit Text(TextRenderer renderer = {}, std::string_view text = {});

    const std::string& text() const { return _text; }
    void setText(std::string_view text);
    const TextRenderer& renderer() const { return _renderer; }
    void setRenderer(const TextRenderer& renderer);

    bool autoSize() const { return _autoSize; }
    void setAutoSize(bool on);
    void setBoxSize(float width, float height);

    // Size of the text itself.
    float textWidth() const;
    float textHeight() const;
    // The box in local units (the text's own rectangle when automatically sized).
    Rect box() const;

    void render(GpuContext& gpu) override;
    std::optional<Rect> localBounds() const override;

    struct PlacedGlyph {
        const Texture* texture;
        float x;  // top-left of the glyph's image in local units
        float y;
    };
    // The laid-out glyphs (for tests and tools).
    const std::vector<PlacedGlyph>& glyphs() const;

private:
    void layout() const;

    TextRenderer _renderer;
    std::string _text;
    bool _autoSize = true;
    float _boxWidth = 0;
    float _boxHeight = 0;
    mutable bool _dirty = true;
    mutable std::vector<PlacedGlyph> _glyphs;
    mutable std::vector<float> _lineWidths;
    mutable float _textWidth = 0;
    mutable float _textHeight = 0;
};

}  // namespace platform
