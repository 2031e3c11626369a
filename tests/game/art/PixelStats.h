/*
 * Reduces RGBA images to a few floats that tests can hold against thresholds. Disc and Whole pass
 * a pixel predicate to Gather, which sums over the chosen pixels in one pass and then divides
 * colour sums by total alpha, but alpha and luminance by the pixel count. The thumbnail, image and
 * row comparisons bypass Gather and read the texture's bytes directly, four to a pixel with alpha
 * last. No state is kept between calls.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace game {

// Averages over the pixels of a generated image, for judging art in tests. Colours are
// weighted by alpha (what the eye sees of them); luminance counts transparent pixels as black.
struct PixelStats {
    // All zero is also the result when no pixel was selected. White at half alpha gives r and
    // value 1, but alpha and luminance about 0.5.
    float alpha = 0, r = 0, g = 0, b = 0, value = 0, saturation = 0, luminance = 0;

    // A disc around (cx, cy), all given as fractions of the image size.
    static PixelStats Disc(const engine::Texture& t, float cx, float cy, float radius) {
        return Gather(t, [&](int x, int y) {
            // The half moves the test to the pixel's centre. Each axis is divided by its own size,
            // so on a 200 x 100 image a radius of 0.25 reaches 50 pixels sideways and 25 up or
            // down.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(t.width()) - cx;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(t.height()) - cy;
            return dx * dx + dy * dy <= radius * radius;
        });
    }
    static PixelStats Whole(const engine::Texture& t) {
        return Gather(t, [](int, int) { return true; });
    }
    // A cells x cells grid of mean seen colours (premultiplied RGBA), for cheap comparisons.
    static std::vector<float> Thumbnail(const engine::Texture& t, int cells) {
        std::vector<float> out(static_cast<size_t>(cells * cells) * 4, 0.0f);
        std::vector<int> counts(static_cast<size_t>(cells * cells), 0);
        // Every second column and row is enough for a mean and reads a quarter of the pixels.
        for (int y = 0; y < t.height(); y += 2) {
            for (int x = 0; x < t.width(); x += 2) {
                // Multiplying before the integer division keeps the index within 0..cells-1: with
                // 8 cells and height 256, row 254 gives 2032 / 256 = 7.
                const size_t cell =
                    static_cast<size_t>((y * cells / t.height()) * cells + x * cells / t.width());
                const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
                const float a = p[3] / 255.0f;
                for (int c = 0; c < 3; ++c) out[cell * 4 + c] += p[c] / 255.0f * a;
                out[cell * 4 + 3] += a;
                ++counts[cell];
            }
        }
        // A grid finer than the sampled pixels leaves cells with a count of 0; dividing those by 1
        // keeps them at 0 instead of NaN.
        for (size_t i = 0; i < out.size(); ++i)
            out[i] /= static_cast<float>(std::max(1, counts[i / 4]));
        return out;
    }
    static float ThumbnailDifference(const std::vector<float>& a, const std::vector<float>& b) {
        if (a.size() != b.size()) return 1.0f;
        double sum = 0;
        for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
        return static_cast<float>(sum / static_cast<double>(a.size()));
    }

    // Mean absolute difference of all channels, 0..1 (images of one size).
    static float MeanDifference(const engine::Texture& a, const engine::Texture& b) {
        if (a.pixels().size() != b.pixels().size()) return 1.0f;
        double sum = 0;
        // Bytes are compared as stored, so a colour change under a fully transparent pixel counts
        // here, though not in RowDifference.
        for (size_t i = 0; i < a.pixels().size(); ++i)
            sum += std::abs(int(a.pixels()[i]) - int(b.pixels()[i]));
        return static_cast<float>(sum / (255.0 * static_cast<double>(a.pixels().size())));
    }
    // Mean difference of two rows as seen (colours weighted by alpha), 0..1.
    static float RowDifference(const engine::Texture& t, int rowA, int rowB) {
        double sum = 0;
        const size_t stride = static_cast<size_t>(t.width()) * 4;
        const uint8_t* a = &t.pixels()[static_cast<size_t>(rowA) * stride];
        const uint8_t* b = &t.pixels()[static_cast<size_t>(rowB) * stride];
        for (size_t i = 0; i < stride; i += 4) {
            for (size_t c = 0; c < 4; ++c) {
                // Colour times alpha reaches 255 * 255, so alpha itself is weighted by 255 to
                // share that scale.
                const double wa = c == 3 ? 255.0 : a[i + 3];
                const double wb = c == 3 ? 255.0 : b[i + 3];
                sum += std::abs(a[i + c] * wa - b[i + c] * wb) / (255.0 * 255.0);
            }
        }
        // The stride counts channels, not pixels: an opaque black row against an opaque white one
        // gives 0.75, since alpha does not differ.
        return static_cast<float>(sum / static_cast<double>(stride));
    }

    // Pixels whose seen colour or alpha changes by more than `jump` (0..1) between two rows.
    static int RowJumps(const engine::Texture& t, int rowA, int rowB, float jump) {
        int count = 0;
        const size_t stride = static_cast<size_t>(t.width()) * 4;
        const uint8_t* a = &t.pixels()[static_cast<size_t>(rowA) * stride];
        const uint8_t* b = &t.pixels()[static_cast<size_t>(rowB) * stride];
        for (size_t i = 0; i < stride; i += 4) {
            // Only the channel that changes most decides, so a pixel counts once at most: opaque
            // grey 100 against 151 is a change of 0.2, one jump for a limit of 0.1.
            float worst = 0;
            for (size_t c = 0; c < 4; ++c) {
                const float wa = c == 3 ? 1.0f : a[i + 3] / 255.0f;
                const float wb = c == 3 ? 1.0f : b[i + 3] / 255.0f;
                worst = std::max(worst, std::abs(a[i + c] * wa - b[i + c] * wb) / 255.0f);
            }
            if (worst > jump) ++count;
        }
        return count;
    }

private:
    template <class Inside>
    static PixelStats Gather(const engine::Texture& t, Inside inside) {
        PixelStats s;
        double n = 0, wa = 0;
        for (int y = 0; y < t.height(); ++y) {
            for (int x = 0; x < t.width(); ++x) {
                if (!inside(x, y)) continue;
                const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
                const float a = p[3] / 255.0f, r = p[0] / 255.0f, g = p[1] / 255.0f,
                            b = p[2] / 255.0f;
                const float mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
                n += 1;
                wa += a;
                s.alpha += a;
                s.r += r * a, s.g += g * a, s.b += b * a;
                s.value += mx * a;
                // Saturation as in HSV: (200, 100, 100) gives 0.5. Black has no largest channel to
                // divide by and counts as 0.
                s.saturation += (mx > 0 ? (mx - mn) / mx : 0.0f) * a;
                s.luminance += (0.2126f * r + 0.7152f * g + 0.0722f * b) * a;
            }
        }
        // Without this return an empty selection would divide 0 by 0 below.
        if (n == 0) return s;
        // If all selected pixels are transparent the colour sums are 0 too, and dividing by 1
        // leaves them so.
        const float wn = wa > 0 ? static_cast<float>(wa) : 1.0f;
        s.r /= wn, s.g /= wn, s.b /= wn, s.value /= wn, s.saturation /= wn;
        s.alpha /= static_cast<float>(n);
        s.luminance /= static_cast<float>(n);
        return s;
    }
};

}  // namespace game
