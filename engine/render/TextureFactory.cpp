/*
 * Generates white shapes from formulas and derives blurred, halo and outline images from existing
 * textures. Shapes go through WhiteShape, which asks a coverage function for the alpha of each
 * pixel. Derived images clip the requested area, extract it into float planes with an empty
 * border, filter the planes and convert them back to bytes. The border width is returned with the
 * image, because a caller has to enlarge its quad by that much to keep the shape in place.
 */
#include "engine/render/TextureFactory.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

// Fills a white texture whose alpha is coverage(x, y) at each pixel centre.
template <class Coverage>
std::shared_ptr<Texture> WhiteShape(int width, int height, std::string name, Coverage coverage) {
    auto texture = Texture::Create(width, height, std::move(name));
    auto& px = texture->pixels();
    for (int y = 0; y < texture->height(); ++y) {
        for (int x = 0; x < texture->width(); ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(texture->width()) +
                              static_cast<size_t>(x)) *
                             4;
            // Colour stays white even where alpha is 0, so filtered sampling does not pull dark
            // fringes into the edges, and tinting works by multiplication.
            px[i] = px[i + 1] = px[i + 2] = 255;
            // Sampling at pixel centres keeps shapes symmetric about size / 2 for even and odd
            // sizes.
            px[i + 3] =
                ToByte(coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        }
    }
    return texture;
}

// The pixel rectangle of `area` inside the source, clamped.
struct Area {
    int x = 0, y = 0, w = 1, h = 1;
};

Area Clip(const Texture& source, Rect area) {
    Area a;
    // The origin is clamped to the last pixel first, which leaves room for a width and height of
    // at least 1 and keeps the later clamps valid. In a source 100 wide, x 90 and width 20 give w
    // = 10.
    a.x = std::clamp(static_cast<int>(std::lround(area.x)), 0, source.width() - 1);
    a.y = std::clamp(static_cast<int>(std::lround(area.y)), 0, source.height() - 1);
    a.w = std::clamp(static_cast<int>(std::lround(area.width)), 1, source.width() - a.x);
    a.h = std::clamp(static_cast<int>(std::lround(area.height)), 1, source.height() - a.y);
    return a;
}

// Planes of floats, `channels` interleaved, over the padded size.
struct Planes {
    int w = 0, h = 0, channels = 0;
    std::vector<float> v;
    // Indices are not checked; callers keep x, y and c within w, h and channels.
    float& at(int x, int y, int c) {
        return v[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                     static_cast<size_t>(channels) +
                 static_cast<size_t>(c)];
    }
};

// Copies the area into planes with `pad` empty pixels around; colours premultiplied.
Planes Extract(const Texture& source, const Area& a, int pad, int channels) {
    // The zero fill is what makes the border transparent.
    Planes p{a.w + 2 * pad, a.h + 2 * pad, channels, {}};
    p.v.assign(static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * static_cast<size_t>(channels),
               0.0f);
    const auto& px = source.pixels();
    for (int y = 0; y < a.h; ++y) {
        for (int x = 0; x < a.w; ++x) {
            const size_t i = (static_cast<size_t>(a.y + y) * static_cast<size_t>(source.width()) +
                              static_cast<size_t>(a.x + x)) *
                             4;
            const float alpha = px[i + 3] / 255.0f;
            // One channel means alpha alone. Other counts write channels 0 to 3, so they must be
            // at least 4.
            if (channels == 1) {
                p.at(x + pad, y + pad, 0) = alpha;
            } else {
                // Weighting colour by alpha stops the hidden colour of transparent pixels from
                // bleeding into a blur.
                for (int c = 0; c < 3; ++c) p.at(x + pad, y + pad, c) = px[i + c] / 255.0f * alpha;
                p.at(x + pad, y + pad, 3) = alpha;
            }
        }
    }
    return p;
}

// One box pass along rows and one along columns, zero outside.
void BoxPass(Planes& p, int r) {
    if (r <= 0) return;
    // The divisor stays the full window even at the borders, so missing neighbours count as
    // transparent. With r = 1, the row 0 0 3 0 0 becomes 0 1 1 1 0.
    const float norm = 1.0f / static_cast<float>(2 * r + 1);
    std::vector<float> line(static_cast<size_t>(std::max(p.w, p.h)));
    for (int c = 0; c < p.channels; ++c) {
        for (int y = 0; y < p.h; ++y) {
            float sum = 0.0f;
            // Sums the window of the first pixel. Afterwards one value enters and one leaves per
            // step, so the cost does not depend on r.
            for (int x = 0; x <= std::min(r, p.w - 1); ++x) sum += p.at(x, y, c);
            for (int x = 0; x < p.w; ++x) {
                // Results go to a separate line, because the sliding sum still has to subtract
                // original values to the left.
                line[static_cast<size_t>(x)] = sum * norm;
                if (x + r + 1 < p.w) sum += p.at(x + r + 1, y, c);
                if (x - r >= 0) sum -= p.at(x - r, y, c);
            }
            for (int x = 0; x < p.w; ++x) p.at(x, y, c) = line[static_cast<size_t>(x)];
        }
        // The column pass works on the row results, which together give a square window.
        for (int x = 0; x < p.w; ++x) {
            float sum = 0.0f;
            for (int y = 0; y <= std::min(r, p.h - 1); ++y) sum += p.at(x, y, c);
            for (int y = 0; y < p.h; ++y) {
                line[static_cast<size_t>(y)] = sum * norm;
                if (y + r + 1 < p.h) sum += p.at(x, y + r + 1, c);
                if (y - r >= 0) sum -= p.at(x, y - r, c);
            }
            for (int y = 0; y < p.h; ++y) p.at(x, y, c) = line[static_cast<size_t>(y)];
        }
    }
}

// Square max (dilate) or min (erode) filter of a single plane.
void RankPass(Planes& p, int r, bool takeMax) {
    // Scans up to 2r + 1 values per pixel and direction, so unlike BoxPass the cost grows with r.
    // Rows then columns give the same result as a full square window.
    if (r <= 0) return;
    std::vector<float> line(static_cast<size_t>(std::max(p.w, p.h)));
    auto pick = [takeMax](float a, float b) { return takeMax ? std::max(a, b) : std::min(a, b); };
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            float best = p.at(x, y, 0);
            // The window is cut at the borders and neighbours outside are skipped, not read as
            // zero. Eroding a shape at the edge of its area therefore depends on the empty padding
            // around it.
            for (int k = std::max(0, x - r); k <= std::min(p.w - 1, x + r); ++k)
                best = pick(best, p.at(k, y, 0));
            line[static_cast<size_t>(x)] = best;
        }
        for (int x = 0; x < p.w; ++x) p.at(x, y, 0) = line[static_cast<size_t>(x)];
    }
    for (int x = 0; x < p.w; ++x) {
        for (int y = 0; y < p.h; ++y) {
            float best = p.at(x, y, 0);
            for (int k = std::max(0, y - r); k <= std::min(p.h - 1, y + r); ++k)
                best = pick(best, p.at(x, k, 0));
            line[static_cast<size_t>(y)] = best;
        }
        for (int y = 0; y < p.h; ++y) p.at(x, y, 0) = line[static_cast<size_t>(y)];
    }
}

// Reads channel 0, so it expects single-channel planes holding alpha.
std::shared_ptr<Texture> WhiteFromAlpha(Planes& p, const std::string& name) {
    auto texture = Texture::Create(p.w, p.h, name);
    auto& px = texture->pixels();
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            const size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(p.w) + static_cast<size_t>(x)) * 4;
            px[i] = px[i + 1] = px[i + 2] = 255;
            px[i + 3] = ToByte(p.at(x, y, 0));
        }
    }
    return texture;
}

}  // namespace

std::shared_ptr<Texture> TextureFactory::SoftCircle(int size) {
    size = std::max(2, size);
    const float r = static_cast<float>(size) * 0.5f;
    return WhiteShape(size, size, "SoftCircle" + std::to_string(size), [r](float x, float y) {
        // Squared distance from the centre, 1 at the rim. Squaring the falloff makes it level out
        // there: halfway out, 1 - 0.25 = 0.75 becomes about 0.56.
        const float d2 = ((x - r) * (x - r) + (y - r) * (y - r)) / (r * r);
        const float f = Clamp01(1.0f - d2);
        return f * f;
    });
}

std::shared_ptr<Texture> TextureFactory::Circle(int size) {
    size = std::max(2, size);
    const float r = static_cast<float>(size) * 0.5f;
    return WhiteShape(size, size, "Circle" + std::to_string(size), [r](float x, float y) {
        // Coverage falls from 1 to 0 over one pixel across the rim, with 0.5 exactly on it, which
        // smooths the edge.
        return Clamp01(r - std::hypot(x - r, y - r) + 0.5f);
    });
}

std::shared_ptr<Texture> TextureFactory::RoundedRect(int width, int height, int radius) {
    width = std::max(2, width);
    height = std::max(2, height);
    const float hw = static_cast<float>(width) * 0.5f;
    const float hh = static_cast<float>(height) * 0.5f;
    // A radius beyond half the shorter side would make the corner arcs overlap, so it stops there
    // and the short ends become half circles.
    const float rad = std::clamp(static_cast<float>(radius), 0.0f, std::min(hw, hh));
    return WhiteShape(width, height,
                      "RoundedRect" + std::to_string(width) + "x" + std::to_string(height),
                      [=](float x, float y) {
                          // Signed distance to the outline, negative inside. For 20x10 with radius
                          // 4, the corner pixel at (0.5, 0.5) has qx = qy = 3.5, so dist is about
                          // 0.95 and the pixel is empty; at (10.5, 0.5) dist is -0.5 and it is
                          // full.
                          const float qx = std::abs(x - hw) - (hw - rad);
                          const float qy = std::abs(y - hh) - (hh - rad);
                          const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                          const float dist = outside + std::min(std::max(qx, qy), 0.0f) - rad;
                          return Clamp01(0.5f - dist);
                      });
}

std::shared_ptr<Texture> TextureFactory::Ring(int size, int thickness) {
    size = std::max(2, size);
    const float r = static_cast<float>(size) * 0.5f;
    // The band grows inwards from the rim; a thickness past the radius stops at the centre.
    const float inner = std::max(0.0f, r - static_cast<float>(std::max(1, thickness)));
    return WhiteShape(size, size, "Ring" + std::to_string(size), [r, inner](float x, float y) {
        const float d = std::hypot(x - r, y - r);
        // The product keeps what is inside the outer circle and outside the inner one, with both
        // edges smoothed.
        return Clamp01(r - d + 0.5f) * Clamp01(d - inner + 0.5f);
    });
}

const std::shared_ptr<Texture>& TextureFactory::DefaultParticle() {
    // Created on the first call and shared from then on, so changing its pixels affects all users.
    static const std::shared_ptr<Texture> dot = SoftCircle(64);
    return dot;
}

PaddedTexture TextureFactory::Blurred(const Texture& source, Rect area, int radius) {
    const Area a = Clip(source, area);
    radius = std::clamp(radius, 0, 64);
    // Each of the two box passes spreads the image by radius, so twice that holds the whole blur.
    // Radius 0 gives a plain copy of the area without padding.
    const int pad = 2 * radius;
    Planes p = Extract(source, a, pad, 4);
    BoxPass(p, radius);
    // A second box pass turns the flat kernel into a triangular one, which looks smoother.
    BoxPass(p, radius);
    auto texture = Texture::Create(p.w, p.h, source.name() + " blurred");
    auto& px = texture->pixels();
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            const size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(p.w) + static_cast<size_t>(x)) * 4;
            const float alpha = p.at(x, y, 3);
            // Undoes the alpha weighting from Extract. Where almost no alpha is left the division
            // would be meaningless, so the colour is white.
            for (int c = 0; c < 3; ++c)
                px[i + static_cast<size_t>(c)] =
                    alpha > 1e-4f ? ToByte(p.at(x, y, c) / alpha) : 255;
            px[i + 3] = ToByte(alpha);
        }
    }
    return {texture, pad};
}

PaddedTexture TextureFactory::Halo(const Texture& source, Rect area, int radius,
                                   float alphaThreshold, float gain) {
    const Area a = Clip(source, area);
    radius = std::clamp(radius, 1, 64);
    const int pad = 2 * radius;
    Planes p = Extract(source, a, pad, 1);
    // Going to hard 0 or 1 makes faint and solid pixels glow alike. The comparison is strict, so a
    // pixel exactly at the threshold casts nothing.
    for (float& v : p.v) v = v > alphaThreshold ? 1.0f : 0.0f;
    BoxPass(p, radius);
    BoxPass(p, radius);
    // Lift the falloff so the halo stays bright near the shape and fades softly outwards.
    for (float& v : p.v) v = Clamp01((1.0f - (1.0f - v) * (1.0f - v)) * gain);
    // The lift maps 0.5 to 0.75; a gain of 1.5 then gives 1.125, clamped to 1, so higher gain
    // widens the solid part of the halo.
    return {WhiteFromAlpha(p, source.name() + " halo"), pad};
}

PaddedTexture TextureFactory::Outline(const Texture& source, Rect area, int width) {
    const Area a = Clip(source, area);
    // Half the width, rounded up, goes to each side of the edge: 3 and 4 both give 2, and the
    // limit is 32.
    const int half = std::clamp((width + 1) / 2, 1, 32);
    // Growing reaches half pixels outwards and the softening pass one more.
    const int pad = half + 1;
    Planes grown = Extract(source, a, pad, 1);
    // Copied before either filter runs, because both must start from the same alpha.
    Planes shrunk = grown;
    RankPass(grown, half, true);
    RankPass(shrunk, half, false);
    // The grown shape minus the shrunk one leaves a band astride the edge; solid interiors cancel
    // to 1 - 1 = 0.
    for (size_t i = 0; i < grown.v.size(); ++i) grown.v[i] = Clamp01(grown.v[i] - shrunk.v[i]);
    // A one-pixel blur softens the blocky steps that the square filters leave.
    BoxPass(grown, 1);
    return {WhiteFromAlpha(grown, source.name() + " outline"), pad};
}

}  // namespace engine
