/*
 * Cuts one image into named textures as its XML describes and hands them out by name. The factory
 * functions first turn PNG or ATF input into texture data, then pass it to the constructor, which
 * checks the image and each entry. One bad entry throws and so rejects the whole atlas. The
 * textures refer to the shared image instead of copying pixels from it.
 */
#include "platform/texture/TextureAtlas.h"

#include <stdexcept>

#include "platform/texture/ImageDecoder.h"
#include "platform/texture/XmlParse.h"

namespace platform {

namespace {
// A power of two has a single bit set, so clearing the lowest one leaves 0: 64 & 63 is 0, while 96
// & 95 is 64. The v > 0 test keeps out 0, which would pass the bit test.
bool isPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}
}  // namespace

TextureAtlas::TextureAtlas(std::string id, TextureDataPtr image, const std::uint8_t* xml, std::size_t xmlSize,
                           float scale)
    : _id(std::move(id)), _image(std::move(image)), _scale(scale) {
    // Uses the member, since `id` has been moved from.
    const std::string what = "Texture atlas '" + _id + "'";
    if (!_image) {
        throw std::runtime_error(what + " has no image");
    }
    if (!(scale > 0)) {
        throw std::runtime_error(what + " has a scale that is not above 0");
    }
    if (!isPowerOfTwo(_image->width()) || !isPowerOfTwo(_image->height())) {
        throw std::runtime_error(what + " has an image of " + std::to_string(_image->width()) + " by " +
                                 std::to_string(_image->height()) +
                                 " pixels; its sides must be powers of two");
    }
    pugi::xml_document doc;
    xmlparse::load(doc, xml, xmlSize, what + " XML");
    int index = 0;
    // The tag name of an entry is not checked. Comments and text are skipped without advancing
    // `index`, so the number in an error counts elements only, from 0.
    for (const pugi::xml_node& child : doc.document_element().children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        // Entries are identified by position until the name is known; later errors use the name.
        const std::string where = what + " image " + std::to_string(index);
        const pugi::xml_attribute nameAttr = child.attribute("name");
        if (!nameAttr) {
            throw std::runtime_error(where + " has no 'name' attribute");
        }
        const std::string name = nameAttr.value();
        const std::string named = what + " image '" + name + "'";
        const int x = xmlparse::requiredInt(child, "x", named);
        const int y = xmlparse::requiredInt(child, "y", named);
        const int w = xmlparse::requiredInt(child, "width", named);
        const int h = xmlparse::requiredInt(child, "height", named);
        // Compares as integers, with the signs tested first so that the subtractions cannot
        // overflow. An entry of zero width or height is accepted.
        if (x < 0 || y < 0 || w < 0 || h < 0 || x > _image->width() - w || y > _image->height() - h) {
            throw std::runtime_error(named + " lies outside the " + std::to_string(_image->width()) + " by " +
                                     std::to_string(_image->height()) + " image");
        }
        // The zero frame tells Texture that the image is untrimmed; it stays so unless all four
        // frame attributes are present.
        Rect frame{};
        const auto fx = xmlparse::optionalInt(child, "frameX", named);
        const auto fy = xmlparse::optionalInt(child, "frameY", named);
        const auto fw = xmlparse::optionalInt(child, "frameWidth", named);
        const auto fh = xmlparse::optionalInt(child, "frameHeight", named);
        if (fx && fy && fw && fh) {
            // Has to be refused here: Texture takes a frame without area to mean no frame and
            // would quietly use the region's size.
            if (*fw <= 0 || *fh <= 0) {
                throw std::runtime_error(named + " has an empty frame");
            }
            frame = Rect{static_cast<float>(*fx), static_cast<float>(*fy), static_cast<float>(*fw),
                         static_cast<float>(*fh)};
        }
        // Tested before inserting because emplace would silently keep the first texture, while the
        // name would be listed twice.
        if (_textures.count(name) != 0) {
            throw std::runtime_error(named + " is named twice");
        }
        // Each texture has its own heap allocation, so pointers given out by getTexture do not
        // depend on where the map keeps its entries.
        _textures.emplace(name, std::make_unique<Texture>(_image,
                                                          Rect{static_cast<float>(x), static_cast<float>(y),
                                                               static_cast<float>(w), static_cast<float>(h)},
                                                          scale, name, frame));
        // Keeps the names in the order of the XML.
        _names.push_back(name);
        ++index;
    }
}

std::unique_ptr<TextureAtlas> TextureAtlas::fromImageBytes(std::string id, const std::uint8_t* image,
                                                           std::size_t imageSize, const std::uint8_t* xml,
                                                           std::size_t xmlSize, float scale) {
    // Reads `id` for the error prefix before the next line moves it.
    TextureDataPtr data = ImageDecoder::decodeImage("Texture atlas '" + id + "'", image, imageSize);
    return std::make_unique<TextureAtlas>(std::move(id), std::move(data), xml, xmlSize, scale);
}

std::unique_ptr<TextureAtlas> TextureAtlas::fromAtfBytes(std::string id, const std::uint8_t* atf,
                                                         std::size_t atfSize, const std::uint8_t* xml,
                                                         std::size_t xmlSize, float scale) {
    // Copies the input, so the caller may release its buffer after the call. A null pointer gives
    // an empty vector whatever the size says.
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(atf, atf + (atf != nullptr ? atfSize : 0));
    return fromAtfBytes(std::move(id), std::move(bytes), xml, xmlSize, scale);
}

// Shares the caller's bytes instead of copying them, and passes them to TextureData together with
// the owner text for its errors.
std::unique_ptr<TextureAtlas> TextureAtlas::fromAtfBytes(std::string id, TextureData::Bytes atf,
                                                         const std::uint8_t* xml, std::size_t xmlSize,
                                                         float scale) {
    TextureDataPtr data = TextureData::fromAtf(std::move(atf), "Texture atlas '" + id + "'");
    return std::make_unique<TextureAtlas>(std::move(id), std::move(data), xml, xmlSize, scale);
}

// The atlas keeps ownership, so the pointer must not be deleted or used after the atlas is gone.
// Callers asking for the same name get the same object, and a pivot set by one is seen by the
// others. An unknown name gives nullptr.
Texture* TextureAtlas::getTexture(std::string_view name) const {
    const auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second.get();
}

}  // namespace platform
