#pragma once
// Plain value types of the 2D engine: rectangles, colours and the affine node transform.
#include <cmath>

namespace platform {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

// A colour multiplier: each channel scales the image's channel (1 leaves it unchanged).
struct Colour {
    float r = 1;
    float g = 1;
    float b = 1;

    // 0xRRGGBB, each byte divided by 255.
    static Colour fromRgb(unsigned rgb) {
        return Colour{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                      static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                      static_cast<float>(rgb & 0xFF) / 255.0f};
    }
    bool operator==(const Colour&) const = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix2D {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    // Translation, then rotation (radians), then scale: what a node does to its contents.
    static Matrix2D compose(float x, float y, float scaleX, float scaleY, float rotation) {
        const float cs = std::cos(rotation);
        const float sn = std::sin(rotation);
        return Matrix2D{cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
    }

    // this * other: apply other first, then this.
    Matrix2D operator*(const Matrix2D& o) const {
        return Matrix2D{a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                        b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    void apply(float x, float y, float& outX, float& outY) const {
        outX = a * x + c * y + tx;
        outY = b * x + d * y + ty;
    }

    // The inverse transform; a singular matrix (a zero scale) gives false and leaves out untouched.
    bool invert(Matrix2D& out) const {
        const float det = a * d - b * c;
        if (det == 0 || !std::isfinite(det)) {
            return false;
        }
        const float inv = 1.0f / det;
        out =
            Matrix2D{d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }
};

}  // namespace platform
