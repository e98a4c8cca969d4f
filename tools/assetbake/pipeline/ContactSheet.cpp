/*
 * Draws an atlas's images with cairo into a grid of captioned cells and saves the grid as a PNG.
 * The chequered ground is painted first so that transparent areas show; each image is then
 * converted to a cairo surface, scaled, centred and labelled.
 */
#include "pipeline/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace assetbake {
namespace {

// Sizes in sheet pixels: a square cell for the picture with a caption strip below it, so rows
// repeat every 192 + 18 = 210 pixels.
constexpr int CELL = 192;
constexpr int LABEL = 18;
constexpr int COLUMNS = 8;

// Cairo wants premultiplied native-endian ARGB.
cairo_surface_t* toSurface(const Image& img, std::vector<std::uint32_t>& pixels) {
    // The returned surface borrows this buffer instead of copying it, so pixels must stay alive
    // and unresized until the surface is destroyed.
    pixels.resize(static_cast<std::size_t>(img.width) * img.height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint8_t* p = &img.rgba[i * 4];
        const std::uint32_t a = p[3];
        // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 =
        // 100. A result never exceeds alpha, as premultiplied data requires.
        const auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        pixels[i] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
    }
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                               CAIRO_FORMAT_ARGB32, img.width, img.height, img.width * 4);
}

}  // namespace

void writeContactSheet(const AtlasArt& art, const std::string& pngPath) {
    // Counting at least one cell keeps columns above zero for the division below, and gives an
    // empty atlas a blank cell. Ten images make 8 columns and (10 + 7) / 8 = 2 rows.
    const int count = std::max<int>(1, static_cast<int>(art.images.size()));
    const int columns = std::min(COLUMNS, count);
    const int rows = (count + columns - 1) / columns;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * CELL, rows * (CELL + LABEL));
    cairo_t* cr = cairo_create(sheet);
    for (int y = 0; y < rows * (CELL + LABEL); y += 16) {
        for (int x = 0; x < columns * CELL; x += 16) {
            const double shade = ((x / 16 + y / 16) % 2 == 0) ? 0.55 : 0.7;
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_rectangle(cr, x, y, 16, 16);
            cairo_fill(cr);
        }
    }
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    for (std::size_t i = 0; i < art.images.size(); ++i) {
        const Image& img = art.images[i];
        const int cx = static_cast<int>(i % columns) * CELL;
        const int cy = static_cast<int>(i / columns) * (CELL + LABEL);
        std::vector<std::uint32_t> pixels;
        cairo_surface_t* picture = toSurface(img, pixels);
        // Leaves 4 pixels free on each side and never enlarges: a 368 x 100 image gets 184 / 368 =
        // 0.5, while a 20 x 20 one stays at 1.
        const double scale = std::min(1.0, std::min(static_cast<double>(CELL - 8) / img.width,
                                                    static_cast<double>(CELL - 8) / img.height));
        cairo_save(cr);
        cairo_translate(cr, cx + (CELL - img.width * scale) / 2, cy + (CELL - img.height * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        // Undoes the move and scale, so the caption is placed in sheet pixels, and lets go of the
        // picture as source before it is destroyed.
        cairo_restore(cr);
        cairo_surface_destroy(picture);
        cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
        cairo_rectangle(cr, cx, cy + CELL, CELL, LABEL);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, cx + 4, cy + CELL + 13);
        const std::string label =
            img.name + " " + std::to_string(img.width) + "x" + std::to_string(img.height);
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    // The status is kept so that the sheet can be released before a failure throws.
    const cairo_status_t status = cairo_surface_write_to_png(sheet, pngPath.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("contact sheet: cannot write " + pngPath);
    }
}

}  // namespace assetbake
