/*
 * Packs an atlas in one pass: the art is validated, each image is reduced to the box it needs, and
 * the boxes go onto the smallest sheet that takes them all. Pixels are then copied in with their
 * borders, and the XML and the ATF data are made from the finished sheet. The trims, the
 * rectangles and the source images run in parallel, so one index means the same image in each.
 * This is also the file that compiles the stb_rect_pack implementation, which the font baker
 * shares through the plain header.
 */
#include "pipeline/AtlasPacker.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include "pipeline/XmlEscape.h"

namespace assetbake {
namespace {

struct Trim {
    int left = 0, top = 0, width = 0, height = 0;
};

// Scans every pixel for the extremes with non-zero alpha. The minimums start past the far edge and
// the maximums at -1, so the first visible pixel sets all four. Visible columns 3 to 7 give left 3
// and width 7 - 3 + 1 = 5.
Trim visibleBox(const Image& img) {
    int minX = img.width, minY = img.height, maxX = -1, maxY = -1;
    for (int y = 0; y < img.height; ++y) {
        const std::uint8_t* row = &img.rgba[static_cast<std::size_t>(y) * img.width * 4];
        for (int x = 0; x < img.width; ++x) {
            if (row[x * 4 + 3] != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // maxX still at -1 means no pixel was visible. A 1 x 1 box keeps the width and height
    // positive, which the clamps in pack need.
    if (maxX < 0) {
        return {0, 0, 1, 1};  // nothing visible: keep one transparent pixel
    }
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Rounds up to a multiple of 4 for sizes of zero or more: 13 + 3 = 16 stays 16, while 16 + 3 = 19
// drops back to 16.
int roundUp4(int v) {
    return (v + 3) & ~3;
}

bool isOpaque(const Image& img) {
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) {
        if (img.rgba[i] != 255) {
            return false;
        }
    }
    return true;
}

// Must run before anything reads pixels, because the later loops index rgba from width and height
// without checking its length.
void validate(const AtlasArt& art) {
    std::set<std::string> names;
    for (const Image& img : art.images) {
        if (img.name.empty()) {
            throw std::invalid_argument(art.id + ": an image has no name");
        }
        if (!names.insert(img.name).second) {
            throw std::invalid_argument(art.id + ": image \"" + img.name + "\" drawn twice");
        }
        // The sign test comes first, so a negative side is rejected before the cast to std::size_t
        // could turn it into a huge number.
        if (img.width <= 0 || img.height <= 0 ||
            img.rgba.size() !=
                static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4) {
            throw std::invalid_argument(art.id + ": image \"" + img.name + "\" has " +
                                        std::to_string(img.rgba.size()) + " bytes of pixels for " +
                                        std::to_string(img.width) + "x" + std::to_string(img.height));
        }
    }
}

// Sheet sizes to try, smallest area first: square or twice as wide, then twice as tall.
std::vector<std::pair<int, int>> candidateSizes() {
    std::vector<std::pair<int, int>> sizes;
    for (int w = 1; w <= AtlasPacker::MAX_SIDE; w *= 2) {
        for (int h = 1; h <= AtlasPacker::MAX_SIDE; h *= 2) {
            if (w == h || w == 2 * h || h == 2 * w) {
                sizes.emplace_back(w, h);
            }
        }
    }
    // The order begins 1x1, 2x1, 1x2, 2x2, 4x2. Since pack takes the first size that works, this
    // sort is what makes the result the smallest sheet tried.
    std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        const long areaA = static_cast<long>(a.first) * a.second,
                   areaB = static_cast<long>(b.first) * b.second;
        if (areaA != areaB) {
            return areaA < areaB;
        }
        return a.first > b.first;  // wide before tall
    });
    return sizes;
}

}  // namespace

std::string AtlasPacker::atlasXml(const std::string& atlasId, const std::vector<PackedImage>& images) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" +
                      escapeXml(atlasId) + ".atf\">\n";
    for (const PackedImage& p : images) {
        xml += "  <SubTexture name=\"" + escapeXml(p.name) + "\" x=\"" + std::to_string(p.x) + "\" y=\"" +
               std::to_string(p.y) + "\" width=\"" + std::to_string(p.width) + "\" height=\"" +
               std::to_string(p.height) + "\"";
        // Without frame attributes the region is the whole image, so they are written only where
        // the trim removed something.
        if (p.trimmed) {
            xml += " frameX=\"" + std::to_string(p.frameX) + "\" frameY=\"" + std::to_string(p.frameY) +
                   "\" frameWidth=\"" + std::to_string(p.frameWidth) + "\" frameHeight=\"" +
                   std::to_string(p.frameHeight) + "\"";
        }
        xml += "/>\n";
    }
    xml += "</TextureAtlas>\n";
    return xml;
}

PackedAtlas AtlasPacker::pack(const AtlasArt& art) {
    validate(art);
    PackedAtlas atlas;
    atlas.id = art.id;

    const std::size_t n = art.images.size();
    std::vector<Trim> trims(n);
    std::vector<stbrp_rect> rects(n);
    long area = 0;
    int widest = 1, tallest = 1;
    // An empty atlas must not count as opaque: it then gets the DXT5 format and a transparent
    // pixel.
    bool opaque = n > 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Image& img = art.images[i];
        trims[i] = img.keepMargin ? Trim{0, 0, img.width, img.height} : visibleBox(img);
        opaque = opaque && isOpaque(img);
        rects[i].id = static_cast<int>(i);
        // A trimmed width of 10 becomes 10 + 2 * 2 = 14, then 16. With all cell sizes multiples of
        // 4, the packer's positions are multiples of 4 too, which keeps cells on the block grid.
        rects[i].w = roundUp4(trims[i].width + 2 * BORDER);
        rects[i].h = roundUp4(trims[i].height + 2 * BORDER);
        area += static_cast<long>(rects[i].w) * rects[i].h;
        widest = std::max(widest, rects[i].w);
        tallest = std::max(tallest, rects[i].h);
    }

    bool packed = false;
    for (const auto& [w, h] : candidateSizes()) {
        // Skips sheets that cannot work: too little total area, or a side shorter than the largest
        // cell. Passing this test does not prove a fit, so the packer still has to try.
        if (static_cast<long>(w) * h < area || w < widest || h < tallest) {
            continue;
        }
        // One node per pixel of width lets the packer use exact widths instead of rounding them
        // up. Nodes and context are fresh for each size, so a failed attempt leaves nothing
        // behind.
        std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
        stbrp_context context;
        stbrp_init_target(&context, w, h, nodes.data(), w);
        // The result is 1 only when every rectangle was placed. The packer restores the input
        // order afterwards, so rects[i] still belongs to art.images[i].
        if (n == 0 || stbrp_pack_rects(&context, rects.data(), static_cast<int>(n)) == 1) {
            atlas.width = w;
            atlas.height = h;
            packed = true;
            break;
        }
    }
    if (!packed) {
        throw std::runtime_error(art.id + ": " + std::to_string(n) + " images do not fit a " +
                                 std::to_string(MAX_SIDE) + "x" + std::to_string(MAX_SIDE) + " sheet");
    }

    atlas.format = opaque ? platform::AtfFormat::DXT1 : platform::AtfFormat::DXT5;
    // Unused space in an opaque sheet is opaque black, since a transparent gap would put alpha
    // into a sheet stored as DXT1.
    const std::uint8_t emptyAlpha = opaque ? 255 : 0;
    atlas.rgba.assign(static_cast<std::size_t>(atlas.width) * atlas.height * 4, 0);
    for (std::size_t i = 3; i < atlas.rgba.size(); i += 4) {
        atlas.rgba[i] = emptyAlpha;
    }

    for (std::size_t i = 0; i < n; ++i) {
        const Image& img = art.images[i];
        const Trim& t = trims[i];
        const stbrp_rect& r = rects[i];
        PackedImage p;
        p.name = img.name;
        p.x = r.x + BORDER;
        p.y = r.y + BORDER;
        p.width = t.width;
        p.height = t.height;
        p.trimmed = t.left != 0 || t.top != 0 || t.width != img.width || t.height != img.height;
        // The offset is negative because it places the full canvas relative to the trimmed region:
        // 3 columns cut from the left give frameX -3.
        p.frameX = -t.left;
        p.frameY = -t.top;
        p.frameWidth = img.width;
        p.frameHeight = img.height;

        // Which sides may repeat their edge into the border: those the trim did not cut.
        const bool cutLeft = t.left > 0, cutTop = t.top > 0;
        const bool cutRight = t.left + t.width < img.width, cutBottom = t.top + t.height < img.height;
        for (int dy = -BORDER; dy < t.height + BORDER; ++dy) {
            if ((dy < 0 && cutTop) || (dy >= t.height && cutBottom)) {
                continue;
            }
            // Clamping repeats the edge pixel in the border. For a width of 10, dx -2 and -1 read
            // column 0, and dx 10 and 11 read column 9. Border pixels skipped above keep the
            // sheet's background.
            const int sy = t.top + std::clamp(dy, 0, t.height - 1);
            for (int dx = -BORDER; dx < t.width + BORDER; ++dx) {
                if ((dx < 0 && cutLeft) || (dx >= t.width && cutRight)) {
                    continue;
                }
                const int sx = t.left + std::clamp(dx, 0, t.width - 1);
                const std::uint8_t* src = &img.rgba[(static_cast<std::size_t>(sy) * img.width + sx) * 4];
                std::uint8_t* dst =
                    &atlas.rgba[(static_cast<std::size_t>(p.y + dy) * atlas.width + (p.x + dx)) * 4];
                std::copy(src, src + 4, dst);
            }
        }
        atlas.images.push_back(std::move(p));
    }

    // Both outputs come last, as the XML needs every placement and the encoder needs every pixel.
    atlas.xml = atlasXml(art.id, atlas.images);
    atlas.atf = platform::encodeAtf(atlas.rgba.data(), atlas.width, atlas.height, atlas.format);
    return atlas;
}

}  // namespace assetbake
