#pragma once
// A texture atlas: one image and the named sub-images that its XML describes.
//
// XML: one root element whose child elements each carry name, x, y, width, height (integer pixels of
// the atlas image) and optionally frameX, frameY, frameWidth, frameHeight (used only when all four are
// present). Sub-images are made at the given scale (logical size = pixels / scale). The atlas image
// must have power-of-two sides. Anything else - XML that does not parse, a missing or non-integer
// attribute, a sub-image outside the image, a duplicate name - is refused with std::runtime_error
// whose message names the atlas and the fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/memory/TextHash.h"
#include "platform/texture/Texture.h"

namespace platform {

class TextureAtlas {
public:
    TextureAtlas(std::string id, TextureDataPtr image, const std::uint8_t* xml, std::size_t xmlSize,
                 float scale);

    // From encoded image bytes (PNG) and the XML bytes.
    static std::unique_ptr<TextureAtlas> fromImageBytes(std::string id, const std::uint8_t* image,
                                                        std::size_t imageSize, const std::uint8_t* xml,
                                                        std::size_t xmlSize, float scale);
    // From ATF bytes and the XML bytes. The atlas keeps the compressed file, not its pixels (see
    // TextureData): the first overload copies the bytes, the second shares them.
    static std::unique_ptr<TextureAtlas> fromAtfBytes(std::string id, const std::uint8_t* atf,
                                                      std::size_t atfSize, const std::uint8_t* xml,
                                                      std::size_t xmlSize, float scale);
    static std::unique_ptr<TextureAtlas> fromAtfBytes(std::string id, TextureData::Bytes atf,
                                                      const std::uint8_t* xml, std::size_t xmlSize,
                                                      float scale);

    const std::string& id() const { return _id; }
    float scale() const { return _scale; }
    const TextureDataPtr& image() const { return _image; }
    // The named sub-image, or nullptr. The pointer lives as long as the atlas; its pivot may be set.
    // Looking up allocates nothing, whatever the name's length.
    Texture* getTexture(std::string_view name) const;
    // Names in the order of the XML.
    const std::vector<std::string>& names() const { return _names; }

private:
    std::string _id;
    TextureDataPtr _image;
    float _scale;
    std::unordered_map<std::string, std::unique_ptr<Texture>, TextHash, std::equal_to<>> _textures;
    std::vector<std::string> _names;
};

}  // namespace platform
