#pragma once
// The textured quad: draws its texture centred on its node, shifted by minus the texture's pivot, with
// the node's world transform, alpha and colour multiplier. Draws nothing while no texture is set.
#include <optional>

#include "platform/scene/NodeComponent.h"
#include "platform/texture/Texture.h"

namespace platform {

class Image : public NodeComponent {
public:
    explicit Image(const Texture* texture = nullptr) : _texture(texture) {}

    const Texture* texture() const { return _texture; }
    void setTexture(const Texture* texture) { _texture = texture; }

    void render(GpuContext& gpu) override;
    // The quad's rectangle in local units (none without a texture).
    std::optional<Rect> localBounds() const override;

    // The rectangle a texture covers when centred on a node with its pivot, in local units.
    static Rect quadRect(const Texture& texture);

private:
    const Texture* _texture;
};

}  // namespace platform
