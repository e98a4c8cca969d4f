#include "platform/scene/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/runtime/WorkerPool.h"
#include "platform/scene/GpuContext.h"
#include "platform/texture/TextureData.h"

namespace platform {

namespace {

// x / 255, rounded down, for x up to 255 * 255.
inline std::uint32_t div255(std::uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

inline std::uint32_t texelAt(const std::uint8_t* rgba, int width, int x, int y) {
    std::uint32_t texel;
    std::memcpy(
        &texel,
        rgba +
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4,
        sizeof texel);
    return texel;
}

// How a quad's texels meet the picture.
struct Blit {};      // untinted upright images, blended the way the renderer's rectangle copy rounds
struct Plain {};     // untinted, drawn as triangles
struct Tinted {};    // a colour or alpha below 1
struct Additive {};  // the brightening part of a colour above 1

struct Tint {
    std::uint32_t r, g, b, a;
};

template <class Mode>
inline void put(std::uint32_t& dst, std::uint32_t texel, const Tint& tint) {
    std::uint32_t sr = texel & 0xFF;
    std::uint32_t sg = (texel >> 8) & 0xFF;
    std::uint32_t sb = (texel >> 16) & 0xFF;
    std::uint32_t sa = texel >> 24;
    if constexpr (std::is_same_v<Mode, Blit> || std::is_same_v<Mode, Plain>) {
        if (sa == 255) {
            dst = texel;
            return;
        }
    } else {
        sr = div255(sr * tint.r);
        sg = div255(sg * tint.g);
        sb = div255(sb * tint.b);
        sa = div255(sa * tint.a);
    }
    if (sa == 0) {
        return;
    }
    const std::uint32_t dr = dst & 0xFF;
    const std::uint32_t dg = (dst >> 8) & 0xFF;
    const std::uint32_t db = (dst >> 16) & 0xFF;
    const std::uint32_t da = dst >> 24;
    std::uint32_t r, g, b;
    if constexpr (std::is_same_v<Mode, Blit>) {
        // d + (s - d) * a / 256, rounded down.
        r = static_cast<std::uint32_t>(
            static_cast<int>(dr) +
            ((static_cast<int>(sr) - static_cast<int>(dr)) * static_cast<int>(sa) >> 8));
        g = static_cast<std::uint32_t>(
            static_cast<int>(dg) +
            ((static_cast<int>(sg) - static_cast<int>(dg)) * static_cast<int>(sa) >> 8));
        b = static_cast<std::uint32_t>(
            static_cast<int>(db) +
            ((static_cast<int>(sb) - static_cast<int>(db)) * static_cast<int>(sa) >> 8));
    } else if constexpr (std::is_same_v<Mode, Additive>) {
        r = std::min<std::uint32_t>(255, dr + div255(sr * sa));
        g = std::min<std::uint32_t>(255, dg + div255(sg * sa));
        b = std::min<std::uint32_t>(255, db + div255(sb * sa));
    } else {
        const std::uint32_t ia = 255 - sa;
        r = div255(sr * sa + dr * ia);
        g = div255(sg * sa + dg * ia);
        b = div255(sb * sa + db * ia);
    }
    dst = r | (g << 8) | (b << 16) | (da << 24);
}

Tint tintOf(const DrawVertex& v) {
    return Tint{v.r, v.g, v.b, v.a};
}

bool isPlain(const Tint& t) {
    return t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
}

// Calls draw with the mode of a quad: its untinted mode (Blit or Plain), Tinted or Additive.
template <class Untinted, class Draw>
void byMode(const Tint& tint, bool additive, Draw& draw) {
    if (additive) {
        draw(Additive{});
    } else if (isPlain(tint)) {
        draw(Untinted{});
    } else {
        draw(Tinted{});
    }
}

}  // namespace

void SoftwareCanvas::begin(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    const std::size_t count = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
    if (_pixels.size() != count) {
        _pixels.assign(count, 0);
    }
    const std::uint32_t clear = r | (g << 8) | (static_cast<std::uint32_t>(b) << 16) | 0xFF000000u;
    std::fill(_pixels.begin(), _pixels.end(), clear);
}

void SoftwareCanvas::draw(const std::vector<Quad>& quads) {
    if (_width == 0 || _height == 0) {
        return;
    }
    WorkerPool& pool = WorkerPool::shared();
    const int count = std::clamp(pool.size() + 1, 1, std::max(1, _height / 16));
    if (_bands.size() != static_cast<std::size_t>(count)) {
        _bands.resize(static_cast<std::size_t>(count));
    }
    for (int i = 0; i < count; ++i) {
        _bands[static_cast<std::size_t>(i)].top = _height * i / count;
        _bands[static_cast<std::size_t>(i)].bottom = _height * (i + 1) / count;
    }
    auto work = [this, &quads](int index) {
        Band& band = _bands[static_cast<std::size_t>(index)];
        for (const Quad& quad : quads) {
            drawQuad(quad, band);
        }
    };
    pool.parallelFor(count, work);
}

void SoftwareCanvas::drawQuad(const DrawVertex* corners, const TextureData& image, bool additive) {
    if (_bands.empty()) {
        _bands.resize(1);
    }
    Band& whole = _bands.front();
    const int top = whole.top;
    const int bottom = whole.bottom;
    whole.top = 0;
    whole.bottom = _height;
    drawQuad(Quad{corners, &image, additive}, whole);
    whole.top = top;
    whole.bottom = bottom;
}

void SoftwareCanvas::drawQuad(const Quad& quad, Band& band) {
    if (!quad.image->hasPixels() || _width == 0 || band.top >= band.bottom) {
        return;
    }
    const DrawVertex* c = quad.corners;
    const float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    const float maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    if (maxY < static_cast<float>(band.top) - 1 || minY > static_cast<float>(band.bottom) + 1) {
        return;  // wholly in another band
    }
    // Upright and facing the right way: a mirrored image is drawn as triangles, as the renderer did.
    const bool upright = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x &&
                         c[0].x < c[1].x && c[0].y < c[3].y;
    if (upright) {
        drawUpright(quad, band);
    } else {
        drawAffine(quad, band);
    }
}

namespace {

// Texel coordinate and weight (0..128) of the next texel, along one axis of a stretched image, the
// way the renderer's linear stretch places them: pixel centres mapped onto texel centres in 16.16
// fixed point, weights of 7 bits, the texels at either end repeated past the edge.
void stretchAxis(int sourceSize, int destSize, int index, int& texel, int& weight) {
    const int step = static_cast<int>((static_cast<std::int64_t>(sourceSize) << 16) / destSize);
    const int start = static_cast<int>(static_cast<std::int64_t>(32768) * sourceSize / destSize) - 32768;
    const int at = start + index * step;
    if (at < 0) {
        texel = 0;
        weight = 0;
        return;
    }
    texel = at >> 16;
    if (texel > sourceSize - 2) {
        texel = sourceSize - 1;
        weight = 0;
        return;
    }
    weight = (at >> 9) & 127;
}

// (a * (128 - weight) + b * weight) >> 7 for each channel, two channels at a time.
inline std::uint32_t lerp7(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = 128 - weight;
    const std::uint32_t redBlue =
        (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 7) & 0x00FF00FFu;
    const std::uint32_t greenAlpha =
        ((((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight) >> 7) & 0x00FF00FFu;
    return redBlue | (greenAlpha << 8);
}

inline const std::uint8_t* texelRow(const std::uint8_t* rgba, int width, int y) {
    return rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
}

inline std::uint32_t texelIn(const std::uint8_t* row, int x) {
    std::uint32_t texel;
    std::memcpy(&texel, row + static_cast<std::size_t>(x) * 4, sizeof texel);
    return texel;
}

}  // namespace

void SoftwareCanvas::drawUpright(const Quad& quad, Band& band) {
    const DrawVertex* c = quad.corners;
    const TextureData& image = *quad.image;
    const bool additive = quad.additive;
    const int tw = image.width();
    const int th = image.height();
    // The destination in whole pixels, its corner and size cut to integers as the renderer's copy of a
    // rectangle does; the source region in whole texels.
    const float left = std::min(c[0].x, c[1].x);
    const float top = std::min(c[0].y, c[3].y);
    const int dx = static_cast<int>(left);
    const int dy = static_cast<int>(top);
    const int dw = static_cast<int>(std::fabs(c[1].x - c[0].x));
    const int dh = static_cast<int>(std::fabs(c[3].y - c[0].y));
    const float uA = c[0].u * static_cast<float>(tw);
    const float uB = c[1].u * static_cast<float>(tw);
    const float vA = c[0].v * static_cast<float>(th);
    const float vB = c[3].v * static_cast<float>(th);
    const int sx = std::clamp(static_cast<int>(std::lround(std::min(uA, uB))), 0, tw);
    const int sy = std::clamp(static_cast<int>(std::lround(std::min(vA, vB))), 0, th);
    const int sw = std::min(static_cast<int>(std::lround(std::fabs(uB - uA))), tw - sx);
    const int sh = std::min(static_cast<int>(std::lround(std::fabs(vB - vA))), th - sy);
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) {
        return;
    }
    // Mirrored when the texture runs against the screen's axis (a node scaled by -1).
    const bool flipX = (c[1].x < c[0].x) != (uB < uA);
    const bool flipY = (c[3].y < c[0].y) != (vB < vA);
    const int x0 = std::max(0, dx);
    const int x1 = std::min(_width, dx + dw);
    const int y0 = std::max(band.top, dy);
    const int y1 = std::min(band.bottom, dy + dh);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const bool ownSize = dw == sw && dh == sh;
    const std::size_t columns = static_cast<std::size_t>(x1 - x0);
    std::vector<int>& columnTexel = band.columnTexel;
    std::vector<int>& columnWeight = band.columnWeight;
    if (columnTexel.size() < columns) {
        columnTexel.resize(columns);
        columnWeight.resize(columns);
    }
    for (int x = x0; x < x1; ++x) {
        const std::size_t i = static_cast<std::size_t>(x - x0);
        const int along = flipX ? dw - 1 - (x - dx) : x - dx;
        if (ownSize) {
            columnTexel[i] = sx + along;
            columnWeight[i] = 0;
        } else {
            stretchAxis(sw, dw, along, columnTexel[i], columnWeight[i]);
            columnTexel[i] += sx;
        }
    }
    const std::uint8_t* texels = image.pixels().data();
    const Tint tint = tintOf(c[0]);
    const auto draw = [&](auto mode) {
        using Mode = decltype(mode);
        for (int y = y0; y < y1; ++y) {
            std::uint32_t* row =
                _pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(_width);
            const int along = flipY ? dh - 1 - (y - dy) : y - dy;
            if (ownSize) {
                const std::uint8_t* source = texelRow(texels, tw, sy + along);
                if (!flipX) {
                    // Texel for texel along the row.
                    const std::uint8_t* from = source + static_cast<std::size_t>(columnTexel[0]) * 4;
                    for (int x = x0; x < x1; ++x, from += 4) {
                        std::uint32_t texel;
                        std::memcpy(&texel, from, sizeof texel);
                        put<Mode>(row[x], texel, tint);
                    }
                    continue;
                }
                for (int x = x0; x < x1; ++x) {
                    put<Mode>(row[x], texelIn(source, columnTexel[static_cast<std::size_t>(x - x0)]), tint);
                }
                continue;
            }
            int ty = 0;
            int wy = 0;
            stretchAxis(sh, dh, along, ty, wy);
            const std::uint8_t* upper = texelRow(texels, tw, sy + ty);
            const std::uint8_t* lower = texelRow(texels, tw, sy + std::min(ty + 1, sh - 1));
            const int lastColumn = sx + sw - 1;
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = static_cast<std::size_t>(x - x0);
                const int tx0 = columnTexel[i];
                const int tx1 = std::min(tx0 + 1, lastColumn);
                // Down the two columns first, then across, as the renderer's stretch does.
                const std::uint32_t leftTexel =
                    lerp7(texelIn(upper, tx0), texelIn(lower, tx0), static_cast<std::uint32_t>(wy));
                const std::uint32_t rightTexel =
                    lerp7(texelIn(upper, tx1), texelIn(lower, tx1), static_cast<std::uint32_t>(wy));
                put<Mode>(row[x], lerp7(leftTexel, rightTexel, static_cast<std::uint32_t>(columnWeight[i])),
                          tint);
            }
        }
    };
    byMode<Blit>(tint, additive, draw);
}

namespace {

// Pixel coordinates in halves, so that pixel centres fall on whole numbers (2x + 1).
struct HalfPoint {
    std::int64_t x;
    std::int64_t y;
    std::int64_t u;
    std::int64_t v;
};

inline std::int64_t edge(const HalfPoint& a, const HalfPoint& b, std::int64_t px, std::int64_t py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Whether an edge of a triangle wound this way is a top or a left edge: pixel centres on it belong to
// the triangle, those on the other edges do not, so that two triangles sharing an edge never both
// draw a pixel.
inline bool topLeft(const HalfPoint& from, const HalfPoint& to) {
    return (from.y == to.y && to.x > from.x) || to.y < from.y;
}

// Columns x (pixel centres 2x + 1) of a row where start + step * x >= need.
inline void clipSpan(std::int64_t start, std::int64_t step, std::int64_t need, int& first, int& end) {
    if (step == 0) {
        if (start < need) {
            end = first;
        }
        return;
    }
    const std::int64_t room = need - start;
    if (step > 0) {
        // x >= ceil(room / step)
        const std::int64_t lo = room >= 0 ? (room + step - 1) / step : -((-room) / step);
        first = static_cast<int>(std::max<std::int64_t>(first, lo));
    } else {
        // x <= floor(room / step), step < 0
        const std::int64_t s = -step;
        const std::int64_t r = -room;
        const std::int64_t hi = r >= 0 ? r / s : -((-r + s - 1) / s);
        end = static_cast<int>(std::min<std::int64_t>(end, hi + 1));
    }
}

template <class Mode>
void drawTriangle(std::uint32_t* pixels, int width, int top, int bottom, HalfPoint a, HalfPoint b,
                  HalfPoint c, const TextureData& image, const Tint& tint) {
    std::int64_t area = edge(a, b, c.x, c.y);
    if (area == 0) {
        return;
    }
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    const int tw = image.width();
    const int th = image.height();
    const std::uint8_t* texels = image.pixels().data();
    // Bounding box in pixels, and the edge values at a pixel centre: w0 against edge bc, w1 against ca,
    // w2 against ab; each grows by stepX per pixel along a row.
    const int minX = std::max<int>(0, static_cast<int>(std::min({a.x, b.x, c.x}) / 2));
    const int maxX = std::min<int>(width, static_cast<int>((std::max({a.x, b.x, c.x}) + 1) / 2 + 1));
    const int minY = std::max<int>(top, static_cast<int>(std::min({a.y, b.y, c.y}) / 2));
    const int maxY = std::min<int>(bottom, static_cast<int>((std::max({a.y, b.y, c.y}) + 1) / 2 + 1));
    if (minX >= maxX || minY >= maxY) {
        return;
    }
    const HalfPoint* from[3] = {&b, &c, &a};
    const HalfPoint* to[3] = {&c, &a, &b};
    std::int64_t need[3];
    std::int64_t stepX[3];
    for (int e = 0; e < 3; ++e) {
        need[e] = topLeft(*from[e], *to[e]) ? 0 : 1;
        stepX[e] = -(to[e]->y - from[e]->y) * 2;
    }
    const double inverse = 1.0 / static_cast<double>(area);
    for (int y = minY; y < maxY; ++y) {
        const std::int64_t py = 2 * y + 1;
        std::int64_t w[3];
        for (int e = 0; e < 3; ++e) {
            w[e] = edge(*from[e], *to[e], 1, py);  // at column 0 (centre x = 1)
        }
        int first = minX;
        int end = maxX;
        for (int e = 0; e < 3; ++e) {
            clipSpan(w[e], stepX[e], need[e], first, end);
        }
        if (first >= end) {
            continue;
        }
        // Texel coordinates (in halves) are the corners' own, weighted by the edge values; stepped along
        // the row in 32.32 fixed point.
        const auto at = [&](int x, std::int64_t HalfPoint::*axis) {
            const double w0 = static_cast<double>(w[0] + stepX[0] * x);
            const double w1 = static_cast<double>(w[1] + stepX[1] * x);
            const double w2 = static_cast<double>(w[2] + stepX[2] * x);
            return (w0 * static_cast<double>(a.*axis) + w1 * static_cast<double>(b.*axis) +
                    w2 * static_cast<double>(c.*axis)) *
                   inverse;
        };
        const double u0 = at(first, &HalfPoint::u);
        const double v0 = at(first, &HalfPoint::v);
        const double du = at(first + 1, &HalfPoint::u) - u0;
        const double dv = at(first + 1, &HalfPoint::v) - v0;
        constexpr double ONE = 4294967296.0;
        // A hair over, so that a coordinate that is a whole texel is not taken for the one before it.
        auto fu = static_cast<std::int64_t>((u0 / 2 + 1e-7) * ONE);
        auto fv = static_cast<std::int64_t>((v0 / 2 + 1e-7) * ONE);
        const auto su = static_cast<std::int64_t>(du / 2 * ONE);
        const auto sv = static_cast<std::int64_t>(dv / 2 * ONE);
        std::uint32_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = first; x < end; ++x) {
            const int tx = std::clamp(static_cast<int>(fu >> 32), 0, tw - 1);
            const int ty = std::clamp(static_cast<int>(fv >> 32), 0, th - 1);
            put<Mode>(row[x], texelAt(texels, tw, tx, ty), tint);
            fu += su;
            fv += sv;
        }
    }
}

}  // namespace

void SoftwareCanvas::drawAffine(const Quad& quad, Band& band) {
    const DrawVertex* c = quad.corners;
    const TextureData& image = *quad.image;
    const bool additive = quad.additive;
    const Tint tint = tintOf(c[0]);
    const auto draw = [&](auto mode) {
        using Mode = decltype(mode);
        // Two triangles over the diagonal from the first corner to the third, their corners on whole
        // pixels and whole texels, as the renderer's triangles are (which put a texture coordinate of 1
        // on the centre of the last texel rather than on its far edge).
        HalfPoint p[4];
        for (int k = 0; k < 4; ++k) {
            p[k] = HalfPoint{
                static_cast<std::int64_t>(static_cast<int>(c[k].x)) * 2,
                static_cast<std::int64_t>(static_cast<int>(c[k].y)) * 2,
                static_cast<std::int64_t>(static_cast<int>(c[k].u * static_cast<float>(image.width() - 1))) *
                    2,
                static_cast<std::int64_t>(static_cast<int>(c[k].v * static_cast<float>(image.height() - 1))) *
                    2};
        }
        drawTriangle<Mode>(_pixels.data(), _width, band.top, band.bottom, p[0], p[1], p[2], image, tint);
        drawTriangle<Mode>(_pixels.data(), _width, band.top, band.bottom, p[0], p[2], p[3], image, tint);
    };
    byMode<Plain>(tint, additive, draw);
}

}  // namespace platform
