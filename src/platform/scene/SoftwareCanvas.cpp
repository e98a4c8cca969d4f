#include "platform/scene/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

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
    std::memcpy(&texel, rgba + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) * 4,
                sizeof texel);
    return texel;
}

// How a quad's texels meet the picture.
struct Plain {};     // untinted, blended: most images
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
    if constexpr (std::is_same_v<Mode, Plain>) {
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
    if constexpr (std::is_same_v<Mode, Additive>) {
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

// The bilinear mix of four texels; weights of the right and lower texels in 0..256.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t wx,
                         std::uint32_t wy) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t top = ((a >> shift) & 0xFF) * (256 - wx) + ((b >> shift) & 0xFF) * wx;
        const std::uint32_t bottom = ((c >> shift) & 0xFF) * (256 - wx) + ((d >> shift) & 0xFF) * wx;
        out |= (((top * (256 - wy) + bottom * wy) + (1u << 15)) >> 16) << shift;
    }
    return out;
}

// The first and one past the last pixel whose centre lies in [from, to) (either order).
inline void pixelRange(float from, float to, int limit, int& first, int& end) {
    const float lo = std::min(from, to);
    const float hi = std::max(from, to);
    first = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)));
    end = std::min(limit, static_cast<int>(std::ceil(hi - 0.5f)));
}

Tint tintOf(const DrawVertex& v) {
    return Tint{v.r, v.g, v.b, v.a};
}

bool isPlain(const Tint& t) {
    return t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
}

template <class Draw>
void byMode(const Tint& tint, bool additive, Draw draw) {
    if (additive) {
        draw(Additive{});
    } else if (isPlain(tint)) {
        draw(Plain{});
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

void SoftwareCanvas::drawQuad(const DrawVertex* c, const TextureData& image, bool additive) {
    if (!image.hasPixels() || _width == 0 || _height == 0) {
        return;
    }
    const bool upright = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x;
    if (upright) {
        drawUpright(c, image, additive);
    } else {
        drawAffine(c, image, additive);
    }
}

void SoftwareCanvas::drawUpright(const DrawVertex* c, const TextureData& image, bool additive) {
    const int tw = image.width();
    const int th = image.height();
    const float xA = c[0].x;
    const float xB = c[1].x;
    const float yA = c[0].y;
    const float yB = c[3].y;
    if (xA == xB || yA == yB) {
        return;
    }
    const float uA = c[0].u * static_cast<float>(tw);
    const float uB = c[1].u * static_cast<float>(tw);
    const float vA = c[0].v * static_cast<float>(th);
    const float vB = c[3].v * static_cast<float>(th);
    // The region's texels: atlas regions lie on whole texels.
    const int uLo = std::clamp(static_cast<int>(std::lround(std::min(uA, uB))), 0, tw - 1);
    const int uHi = std::clamp(static_cast<int>(std::lround(std::max(uA, uB))) - 1, uLo, tw - 1);
    const int vLo = std::clamp(static_cast<int>(std::lround(std::min(vA, vB))), 0, th - 1);
    const int vHi = std::clamp(static_cast<int>(std::lround(std::max(vA, vB))) - 1, vLo, th - 1);
    int x0, x1, y0, y1;
    pixelRange(xA, xB, _width, x0, x1);
    pixelRange(yA, yB, _height, y0, y1);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const float scaleX = (uB - uA) / (xB - xA);
    const float scaleY = (vB - vA) / (yB - yA);
    const bool ownSize = std::fabs(std::fabs(scaleX) - 1) < 1e-3f && std::fabs(std::fabs(scaleY) - 1) < 1e-3f;
    const std::size_t columns = static_cast<std::size_t>(x1 - x0);
    if (_columnTexel.size() < columns) {
        _columnTexel.resize(columns);
        _columnWeight.resize(columns);
    }
    // Where each column samples, and for a scaled quad the weight of the texel to its right.
    for (int x = x0; x < x1; ++x) {
        const float u = uA + (static_cast<float>(x) + 0.5f - xA) * scaleX;
        const std::size_t i = static_cast<std::size_t>(x - x0);
        if (ownSize) {
            _columnTexel[i] = std::clamp(static_cast<int>(std::floor(u)), uLo, uHi);
        } else {
            const float s = u - 0.5f;
            const float fs = std::floor(s);
            _columnTexel[i] = static_cast<int>(fs);
            _columnWeight[i] = static_cast<int>((s - fs) * 256.0f + 0.5f);
        }
    }
    const std::uint8_t* texels = image.pixels().data();
    const Tint tint = tintOf(c[0]);
    byMode(tint, additive, [&](auto mode) {
        using Mode = decltype(mode);
        for (int y = y0; y < y1; ++y) {
            std::uint32_t* row = _pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(_width);
            const float v = vA + (static_cast<float>(y) + 0.5f - yA) * scaleY;
            if (ownSize) {
                const int ty = std::clamp(static_cast<int>(std::floor(v)), vLo, vHi);
                for (int x = x0; x < x1; ++x) {
                    put<Mode>(row[x], texelAt(texels, tw, _columnTexel[static_cast<std::size_t>(x - x0)], ty),
                              tint);
                }
                continue;
            }
            const float t = v - 0.5f;
            const float ft = std::floor(t);
            const int wy = static_cast<int>((t - ft) * 256.0f + 0.5f);
            const int ty0 = std::clamp(static_cast<int>(ft), vLo, vHi);
            const int ty1 = std::clamp(static_cast<int>(ft) + 1, vLo, vHi);
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = static_cast<std::size_t>(x - x0);
                const int tx0 = std::clamp(_columnTexel[i], uLo, uHi);
                const int tx1 = std::clamp(_columnTexel[i] + 1, uLo, uHi);
                const std::uint32_t texel =
                    mix(texelAt(texels, tw, tx0, ty0), texelAt(texels, tw, tx1, ty0), texelAt(texels, tw, tx0, ty1),
                        texelAt(texels, tw, tx1, ty1), static_cast<std::uint32_t>(_columnWeight[i]),
                        static_cast<std::uint32_t>(wy));
                put<Mode>(row[x], texel, tint);
            }
        }
    });
}

void SoftwareCanvas::drawAffine(const DrawVertex* c, const TextureData& image, bool additive) {
    const int tw = image.width();
    const int th = image.height();
    // The quad is the image of the unit square: P(s, t) = P0 + s * e1 + t * e2.
    const float px = c[0].x;
    const float py = c[0].y;
    const float e1x = c[1].x - px;
    const float e1y = c[1].y - py;
    const float e2x = c[3].x - px;
    const float e2y = c[3].y - py;
    const float det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-6f) {
        return;
    }
    const float uA = c[0].u * static_cast<float>(tw);
    const float uB = c[1].u * static_cast<float>(tw);
    const float vA = c[0].v * static_cast<float>(th);
    const float vB = c[3].v * static_cast<float>(th);
    const int uLo = std::clamp(static_cast<int>(std::lround(std::min(uA, uB))), 0, tw - 1);
    const int uHi = std::clamp(static_cast<int>(std::lround(std::max(uA, uB))) - 1, uLo, tw - 1);
    const int vLo = std::clamp(static_cast<int>(std::lround(std::min(vA, vB))), 0, th - 1);
    const int vHi = std::clamp(static_cast<int>(std::lround(std::max(vA, vB))) - 1, vLo, th - 1);
    // s and t of a point, and how they change along a row.
    const float dsdx = e2y / det;
    const float dtdx = -e1y / det;
    const float dsdy = -e2x / det;
    const float dtdy = e1x / det;
    const float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    const float maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    int y0, y1;
    pixelRange(minY, maxY, _height, y0, y1);
    const std::uint8_t* texels = image.pixels().data();
    const Tint tint = tintOf(c[0]);
    const float du = uB - uA;
    const float dv = vB - vA;
    byMode(tint, additive, [&](auto mode) {
        using Mode = decltype(mode);
        for (int y = y0; y < y1; ++y) {
            const float cy = static_cast<float>(y) + 0.5f - py;
            // s and t at the row's x = 0 (pixel centre 0.5 - px from the origin).
            const float s0 = (0.5f - px) * dsdx + cy * dsdy;
            const float t0 = (0.5f - px) * dtdx + cy * dtdy;
            // The columns where 0 <= s < 1 and 0 <= t < 1.
            float lo = 0;
            float hi = static_cast<float>(_width);
            const auto clip = [&lo, &hi](float start, float step) {
                if (step == 0) {
                    if (start < 0 || start >= 1) {
                        hi = lo;
                    }
                    return;
                }
                const float a = (0 - start) / step;
                const float b = (1 - start) / step;
                lo = std::max(lo, std::min(a, b));
                hi = std::min(hi, std::max(a, b));
            };
            clip(s0, dsdx);
            clip(t0, dtdx);
            const int x0 = std::max(0, static_cast<int>(std::ceil(lo)));
            const int x1 = std::min(_width, static_cast<int>(std::ceil(hi)));
            if (x0 >= x1) {
                continue;
            }
            std::uint32_t* row = _pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(_width);
            // Texel coordinates in 16.16 fixed point, stepped along the row.
            const float s = s0 + static_cast<float>(x0) * dsdx;
            const float t = t0 + static_cast<float>(x0) * dtdx;
            auto fu = static_cast<std::int64_t>((uA + s * du) * 65536.0f);
            auto fv = static_cast<std::int64_t>((vA + t * dv) * 65536.0f);
            const auto stepU = static_cast<std::int64_t>(dsdx * du * 65536.0f);
            const auto stepV = static_cast<std::int64_t>(dtdx * dv * 65536.0f);
            for (int x = x0; x < x1; ++x) {
                const int tx = std::clamp(static_cast<int>(fu >> 16), uLo, uHi);
                const int ty = std::clamp(static_cast<int>(fv >> 16), vLo, vHi);
                put<Mode>(row[x], texelAt(texels, tw, tx, ty), tint);
                fu += stepU;
                fv += stepV;
            }
        }
    });
}

}  // namespace platform
