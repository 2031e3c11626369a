/*
 * Paints shapes, polygons, glows and other canvases into one premultiplied float buffer, then
 * converts it to 8-bit straight alpha. Shape drawing goes through a walk over the pixels near the
 * outline: each painter turns the signed distance (negative inside) into coverage or light and
 * blends it into the buffer. Colours may grow past 1 while light is added, and stay so until the
 * conversion to a texture compresses them, so effects such as blur and bloom work on the full
 * range when run before it. Drawing operations take effect in call order.
 */
#include "game/art/Canvas2D.h"

#include <algorithm>
#include <cmath>

#include "game/art/Noise.h"

namespace game {
namespace {

using engine::Color;

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Light falling off with distance: 1 at u = 0, 0 at u = 1; a bright inner bloom and a long,
// faint tail, as a neon tube seen through a little haze.
float Falloff(float u) {
    // Callers clamp u to 0 or more before the call. At u = 0 both terms add up to 0.55 + 0.45 = 1;
    // at u = 0.5, inner is 0.1 and the result is about 0.042, so most of the light sits close to
    // the shape.
    if (u >= 1.0f) return 0.0f;
    const float w = 1.0f - u;
    const float inner = 1.0f / (1.0f + 36.0f * u * u);
    return w * w * (0.55f * inner + 0.45f * w * w);
}

// One running-sum box pass over `count` pixels of 4 floats, `stride` floats apart, edges
// clamped; `lanes` neighbouring lines (each 4 floats wide, next to each other in memory) are
// summed together so column passes read whole rows at a time.
void BoxPass(float* data, int count, size_t stride, int lanes, int radius, std::vector<float>& sums,
             std::vector<float>& out) {
    // `sums` and `out` are scratch space owned by the caller, so repeated passes can reuse their
    // memory.
    const size_t width = static_cast<size_t>(lanes) * 4;
    sums.assign(width, 0.0f);
    out.resize(width * static_cast<size_t>(count));
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    // Indices outside the image repeat its first or last line, so the window always holds 2 *
    // radius + 1 lines and `norm` is right at the edges too.
    auto line = [&](int i) {
        return data + static_cast<size_t>(std::clamp(i, 0, count - 1)) * stride;
    };
    for (int i = -radius; i <= radius; ++i) {
        const float* l = line(i);
        for (size_t k = 0; k < width; ++k) sums[k] += l[k];
    }
    for (int i = 0; i < count; ++i) {
        float* o = &out[static_cast<size_t>(i) * width];
        for (size_t k = 0; k < width; ++k) o[k] = sums[k] * norm;
        // Moves the window from centre i to i + 1: the line entering on the far side is added, the
        // one leaving is subtracted.
        const float* add = line(i + radius + 1);
        const float* sub = line(i - radius);
        for (size_t k = 0; k < width; ++k) sums[k] += add[k] - sub[k];
    }
    // Results are copied back only now, because the loop above still subtracts original values of
    // lines it has already passed.
    for (int i = 0; i < count; ++i) {
        std::copy_n(&out[static_cast<size_t>(i) * width], width,
                    data + static_cast<size_t>(i) * stride);
    }
}

}  // namespace

// Sizes below 1 become 1, so there is at least one pixel. The buffer size is computed from width_
// and height_, which must therefore stay declared before px_. All zeros means fully transparent.
Canvas2D::Canvas2D(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      px_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0.0f) {}

// Takes a straight-alpha colour and stores it premultiplied, replacing what was there instead of
// blending.
void Canvas2D::Clear(Color c) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

// The single-pixel blend behind the fills and strokes. `c` has straight alpha; multiplying by `a`
// premultiplies it and applies the edge coverage in one step.
void Canvas2D::Put(float* p, Color c, float coverage, Blend blend) const {
    const float a = Clamp01(c.a * coverage);
    if (a <= 0.0f) return;
    switch (blend) {
        case Blend::Over: {
            // Half-covering white over opaque black gives colour 0.5 and alpha 0.5 + 1 * 0.5 = 1,
            // so an opaque pixel stays opaque.
            const float k = 1.0f - a;
            p[0] = c.r * a + p[0] * k;
            p[1] = c.g * a + p[1] * k;
            p[2] = c.b * a + p[2] * k;
            p[3] = a + p[3] * k;
            break;
        }
        case Blend::Add:
            // Colour is left uncapped so that overlapping light keeps adding up; only alpha stops
            // at 1.
            p[0] += c.r * a;
            p[1] += c.g * a;
            p[2] += c.b * a;
            p[3] = std::min(1.0f, p[3] + a);
            break;
        // Only the alpha of the colour counts here. All four channels shrink together, which keeps
        // the pixel correctly premultiplied.
        case Blend::Erase: {
            const float k = 1.0f - a;
            p[0] *= k;
            p[1] *= k;
            p[2] *= k;
            p[3] *= k;
            break;
        }
    }
}

// Visits every pixel whose centre lies within `pad` of the shape's extent, with its distance.
template <class Visit>
static void ForEachNear(int width, int height, const Shape& shape, float pad, Visit visit) {
    float x0, y0, x1, y1;
    shape.Extent(x0, y0, x1, y1);
    // Clipping the box to the canvas lets visitors use at(), which does no bounds check. A shape
    // wholly outside leaves an empty range and returns before any distances are computed.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0 - pad)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0 - pad)));
    const int ix1 = std::min(width - 1, static_cast<int>(std::ceil(x1 + pad)));
    const int iy1 = std::min(height - 1, static_cast<int>(std::ceil(y1 + pad)));
    if (ix1 < ix0 || iy1 < iy0) return;
    const int w = ix1 - ix0 + 1;
    const int h = iy1 - iy0 + 1;
    // One row-by-row block of distances for the whole box, asked for in a single call instead of
    // pixel by pixel.
    std::vector<float> field;
    shape.DistanceField(ix0, iy0, w, h, pad, field);
    for (int y = 0; y < h; ++y) {
        const float fy = static_cast<float>(iy0 + y) + 0.5f;
        const float* row = &field[static_cast<size_t>(y) * w];
        for (int x = 0; x < w; ++x) {
            // Corners of the box can lie farther away than `pad`. Inside a filled shape the
            // distance is negative, so its interior is visited in full.
            if (row[x] > pad) continue;
            visit(ix0 + x, iy0 + y, static_cast<float>(ix0 + x) + 0.5f, fy, row[x]);
        }
    }
}

// Shared by Fill and Stroke: `cov` maps a distance to coverage, and `reach` is how far outside the
// outline that coverage extends. The extra pixel of padding leaves room for the soft edge, which
// ends half a pixel beyond it.
template <class Coverage>
void Canvas2D::Rasterise(const Shape& shape, float reach, const Paint& paint, Blend blend,
                         Coverage cov) {
    // A solid paint is evaluated once; other kinds are sampled at each covered pixel's centre.
    const bool solid = paint.kind() == Paint::Kind::Solid;
    const Color flat = paint.At(0, 0);
    ForEachNear(width_, height_, shape, reach + 1.0f,
                [&](int x, int y, float fx, float fy, float d) {
                    const float c = cov(d);
                    if (c <= 0.0f) return;
                    Put(at(x, y), solid ? flat : paint.At(fx, fy), c, blend);
                });
}

void Canvas2D::Fill(const Shape& shape, const Paint& paint, Blend blend) {
    // A one-pixel ramp across the outline: full at d = -0.5, half at d = 0, none at d = 0.5.
    Rasterise(shape, 0.0f, paint, blend, [](float d) { return Clamp01(0.5f - d); });
}

// For each pixel row, five sub-scanlines collect where they cross the edges; the spans between
// crossings add horizontal coverage to `cover`, and the row is then blended once. The blend must
// wait for the sum, as blending each sub-scanline separately would compound their alphas.
void Canvas2D::FillPolygon(const std::vector<std::vector<engine::Vector2>>& contours, Color color,
                           Blend blend) {
    constexpr int kSub = 5;  // sub-scanlines per pixel row
    // A span ending exactly at the right border writes to index width_, so the buffer must be
    // longer than the row.
    std::vector<float> cover(static_cast<size_t>(width_) + 2);
    std::vector<float> xs;
    // Without any points these bounds stay inverted, y0 ends up above y1 and the row loop does not
    // run.
    float minY = 1e9f, maxY = -1e9f;
    for (const auto& c : contours) {
        for (const auto& p : c) {
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)));
    for (int y = y0; y <= y1; ++y) {
        std::fill(cover.begin(), cover.end(), 0.0f);
        bool any = false;
        for (int s = 0; s < kSub; ++s) {
            // Samples sit at 0.1, 0.3, 0.5, 0.7 and 0.9 of the pixel row.
            const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSub;
            xs.clear();
            for (const auto& c : contours) {
                const size_t n = c.size();
                // `j` trails `i` by one and starts at the last point, which closes the contour.
                // For an empty contour n - 1 wraps around, but the loop body never runs.
                for (size_t i = 0, j = n - 1; i < n; j = i++) {
                    const auto& a = c[i];
                    const auto& b = c[j];
                    // Counting a point on the line as not above it makes two edges meeting there
                    // agree, so the crossing is not counted twice. It also rules out horizontal
                    // edges, so the division by b.y - a.y cannot be by zero.
                    if ((a.y > sy) != (b.y > sy))
                        xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
                }
            }
            std::sort(xs.begin(), xs.end());
            // Sorted crossings pair up as entry and exit, which gives the even-odd rule: the gap
            // between the second and third crossing stays empty, even when they come from
            // different contours.
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                // Exact horizontal coverage of [l, r) on this sub-scanline.
                const float l = std::clamp(xs[k], 0.0f, static_cast<float>(width_));
                const float r = std::clamp(xs[k + 1], 0.0f, static_cast<float>(width_));
                if (r <= l) continue;
                any = true;
                const int il = static_cast<int>(l);
                const int ir = static_cast<int>(r);
                // A span within one pixel adds just its width. Otherwise it splits: from 2.25 to
                // 4.5, pixel 2 gets 0.75, pixel 3 gets 1 and pixel 4 gets 0.5.
                if (il == ir) {
                    cover[static_cast<size_t>(il)] += (r - l);
                    continue;
                }
                cover[static_cast<size_t>(il)] += static_cast<float>(il + 1) - l;
                for (int x = il + 1; x < ir; ++x) cover[static_cast<size_t>(x)] += 1.0f;
                cover[static_cast<size_t>(ir)] += r - static_cast<float>(ir);
            }
        }
        if (!any) continue;
        for (int x = 0; x < width_; ++x) {
            // Averages the sub-scanlines; the cap below absorbs rounding in the sums.
            const float c = cover[static_cast<size_t>(x)] / kSub;
            if (c > 0.0f) Put(at(x, y), color, std::min(1.0f, c), blend);
        }
    }
}

void Canvas2D::Stroke(const Shape& shape, float width, const Paint& paint, Blend blend) {
    const float half = width * 0.5f;
    // Uses the distance to the outline on both sides, so the line is centred on it. For width 4,
    // coverage is full up to 1.5 pixels away and fades out at 2.5.
    Rasterise(shape, half, paint, blend,
              [half](float d) { return Clamp01(half - std::abs(d) + 0.5f); });
}

void Canvas2D::Glow(const Shape& shape, float width, Color color, float reach, float strength,
                    float whiteHot) {
    // The lower limits keep both divisions defined: by `half` for the hot core and by `reach` for
    // the halo.
    const float half = std::max(0.5f, width * 0.5f);
    const float invReach = 1.0f / std::max(1.0f, reach);
    ForEachNear(width_, height_, shape, half + reach + 1.0f,
                [&](int x, int y, float, float, float d) {
                    // Distance from the tube's edge: negative within the tube, -half on its centre
                    // line.
                    const float dd = std::abs(d) - half;
                    float* p = at(x, y);
                    // Inside the tube the clamped distance is 0, so the halo is at full strength
                    // there and adds to the core. Bright tubes thus exceed 1 and turn whiter still
                    // in ToTexture.
                    const float halo = strength * Falloff(std::max(dd, 0.0f) * invReach) * color.a;
                    const float cov = Clamp01(0.5f - dd) * color.a;
                    // `t` rises from 0 at the tube's edge to 1 at its centre, and the power of 1.5
                    // keeps the white near the middle. With whiteHot 0.65, a channel of 0.2
                    // reaches 0.2 + 0.8 * 0.65 = 0.72 at the centre.
                    const float t = Clamp01(-dd / half);
                    const float hot = whiteHot * t * std::sqrt(t);
                    const float cr = color.r + (1.0f - color.r) * hot;
                    const float cg = color.g + (1.0f - color.g) * hot;
                    const float cb = color.b + (1.0f - color.b) * hot;
                    p[0] += cr * cov + color.r * halo;
                    p[1] += cg * cov + color.g * halo;
                    p[2] += cb * cov + color.b * halo;
                    p[3] = std::min(1.0f, p[3] + cov + halo);
                });
}

void Canvas2D::GlowFill(const Shape& shape, Color color, float reach, float strength) {
    const float invReach = 1.0f / std::max(1.0f, reach);
    ForEachNear(width_, height_, shape, reach + 1.0f, [&](int x, int y, float, float, float d) {
        float* p = at(x, y);
        const float halo = strength * Falloff(std::max(d, 0.0f) * invReach) * color.a;
        const float cov = Clamp01(0.5f - d) * color.a;
        // The halo fills only what the body leaves uncovered, so there is no bright rim where they
        // meet. With an opaque colour and strength 1, the outline gets 0.5 + 1 * 0.5 = 1, the same
        // as the interior.
        const float k = cov + halo * (1.0f - cov);
        p[0] += color.r * k;
        p[1] += color.g * k;
        p[2] += color.b * k;
        p[3] = std::min(1.0f, p[3] + k);
    });
}

void Canvas2D::Halo(const Shape& shape, Color color, float reach, float strength) {
    const float invReach = 1.0f / std::max(1.0f, reach);
    ForEachNear(width_, height_, shape, reach + 1.0f, [&](int x, int y, float, float, float d) {
        // Everywhere inside the shape the distance clamps to 0, giving an even light of full
        // strength; outside, it fades to nothing at `reach`.
        const float k = strength * Falloff(std::max(d, 0.0f) * invReach) * color.a;
        if (k <= 0.0f) return;
        float* p = at(x, y);
        p[0] += color.r * k;
        p[1] += color.g * k;
        p[2] += color.b * k;
        p[3] = std::min(1.0f, p[3] + k);
    });
}

void Canvas2D::Blur(float radius) {
    // Three passes each spread by r, so each takes a third of the radius: 12 gives r = 4, a window
    // of 9 pixels. The minimum of 1 means that even a radius of 0 softens the picture.
    const int r = std::max(1, static_cast<int>(std::lround(radius / 3.0f)));
    std::vector<float> sums, out;
    const size_t row = static_cast<size_t>(width_) * 4;
    for (int pass = 0; pass < 3; ++pass) {
        // Along rows: each pixel is a line of its own, 4 floats apart.
        for (int y = 0; y < height_; ++y) BoxPass(at(0, y), width_, 4, 1, r, sums, out);
        // Along columns: every column at once, one row of the image per step.
        BoxPass(px_.data(), height_, row, width_, r, sums, out);
    }
}

// Averages blocks of pixels into a smaller canvas, blurs that and adds it back stretched over the
// full size. The separate canvas keeps the source intact until the final Draw.
void Canvas2D::Bloom(float radius, float strength, int downscale) {
    downscale = std::max(1, downscale);
    const int sw = std::max(1, width_ / downscale);
    const int sh = std::max(1, height_ / downscale);
    Canvas2D small(sw, sh);
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
            float* d = small.at(x, y);
            // Counts the pixels really read, since a canvas smaller than the block cuts it short:
            // width 3 with downscale 4 averages three columns.
            int n = 0;
            for (int yy = y * downscale; yy < std::min(height_, (y + 1) * downscale); ++yy) {
                for (int xx = x * downscale; xx < std::min(width_, (x + 1) * downscale); ++xx) {
                    const float* s = at(xx, yy);
                    for (int c = 0; c < 4; ++c) d[c] += s[c];
                    ++n;
                }
            }
            for (int c = 0; c < 4; ++c) d[c] /= static_cast<float>(std::max(1, n));
        }
    }
    // The radius is converted to pixels of the small canvas, so the blur looks equally wide once
    // enlarged.
    small.Blur(radius / static_cast<float>(downscale));
    Draw(small, engine::Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)),
         Blend::Add, strength);
}

// Resamples each destination row into a buffer, then blends that row. `source` must be a different
// canvas: rows are written while later ones are still being read.
void Canvas2D::Draw(const Canvas2D& source, engine::Rect dst, Blend blend, float opacity) {
    // An empty rectangle would divide by zero below.
    if (dst.width <= 0 || dst.height <= 0) return;
    // Source pixels per destination pixel: above 1 the picture shrinks, below 1 it grows.
    const float sx = static_cast<float>(source.width_) / dst.width;
    const float sy = static_cast<float>(source.height_) / dst.height;
    // Shrinking takes several taps per pixel so fine lines do not flicker away.
    const int taps = std::clamp(static_cast<int>(std::ceil(std::max(sx, sy))), 1, 6);
    const int x0 = std::max(0, static_cast<int>(std::floor(dst.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(dst.y)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(dst.x + dst.width)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(dst.y + dst.height)));
    if (x1 <= x0 || y1 <= y0) return;
    // Bilinear taps along one axis: the two source indices and the weight of the second.
    struct Tap {
        int i0, i1;
        float f;
    };
    // Pixel centres lie at +0.5, hence the shift. With size 4, u = 2.75 becomes 2.25: pixels 2 and
    // 3, with weight 0.25 on the second. Past either end both indices stay in range and the edge
    // pixel repeats.
    auto tapAt = [](float u, int size) {
        u = std::clamp(u - 0.5f, 0.0f, static_cast<float>(size - 1));
        const int i = std::min(static_cast<int>(u), size - 1);
        return Tap{i, std::min(i + 1, size - 1), u - static_cast<float>(i)};
    };
    const int n = x1 - x0;
    std::vector<float> line(static_cast<size_t>(n) * 4);
    std::vector<Tap> columns;
    // Horizontal taps are the same for every row, so they are worked out once. They are stored as
    // one run of n entries per tap, the layout the row loop below indexes with tx * n.
    for (int tx = 0; tx < taps; ++tx) {
        for (int x = x0; x < x1; ++x) {
            const float fx =
                static_cast<float>(x) + (static_cast<float>(tx) + 0.5f) / static_cast<float>(taps);
            columns.push_back(tapAt((fx - dst.x) * sx, source.width_));
        }
    }
    // Averages taps * taps samples and applies the opacity. Scaling all four premultiplied
    // channels alike fades the picture without shifting its colour.
    const float weight = opacity / static_cast<float>(taps * taps);
    for (int y = y0; y < y1; ++y) {
        // Gather this row's samples into `line`, then blend the line in one go.
        std::fill(line.begin(), line.end(), 0.0f);
        float* acc = line.data();
        for (int ty = 0; ty < taps; ++ty) {
            const float fy =
                static_cast<float>(y) + (static_cast<float>(ty) + 0.5f) / static_cast<float>(taps);
            const Tap r = tapAt((fy - dst.y) * sy, source.height_);
            const float* row0 = source.at(0, r.i0);
            const float* row1 = source.at(0, r.i1);
            const float fv = r.f;
            for (int tx = 0; tx < taps; ++tx) {
                const Tap* c = &columns[static_cast<size_t>(tx) * static_cast<size_t>(n)];
                for (int i = 0; i < n; ++i) {
                    const float* a = row0 + c[i].i0 * 4;
                    const float* b = row0 + c[i].i1 * 4;
                    const float* cc = row1 + c[i].i0 * 4;
                    const float* d = row1 + c[i].i1 * 4;
                    const float fu = c[i].f;
                    float* o = acc + i * 4;
                    for (int k = 0; k < 4; ++k) {
                        // Blends horizontally in the upper and lower source rows, then vertically
                        // between the two. Premultiplied values keep transparent pixels from
                        // bleeding their colour into edges.
                        const float top = a[k] + (b[k] - a[k]) * fu;
                        const float bottom = cc[k] + (d[k] - cc[k]) * fu;
                        o[k] += top + (bottom - top) * fv;
                    }
                }
            }
        }
        float* p = at(x0, y);
        for (int i = 0; i < n; ++i, p += 4, acc += 4) {
            const float s0 = acc[0] * weight, s1 = acc[1] * weight, s2 = acc[2] * weight,
                        s3 = acc[3] * weight;
            if (blend == Blend::Add) {
                p[0] += s0, p[1] += s1, p[2] += s2;
                p[3] += s3;
                if (p[3] > 1.0f) p[3] = 1.0f;
                continue;
            }
            // The share of the destination that remains. Alpha is clamped because an opacity above
            // 1 could otherwise make it negative.
            const float k = 1.0f - (s3 > 1.0f ? 1.0f : (s3 < 0.0f ? 0.0f : s3));
            if (blend == Blend::Over) {
                p[0] = s0 + p[0] * k, p[1] = s1 + p[1] * k, p[2] = s2 + p[2] * k,
                p[3] = s3 + p[3] * k;
            } else {
                // Erase uses only the source's alpha; its colours are ignored.
                p[0] *= k, p[1] *= k, p[2] *= k, p[3] *= k;
            }
        }
    }
}

// Goes row by row from the top and hands out the stored pixel itself, so the callback can read
// what is already there. What it writes must be premultiplied and is not clamped here.
void Canvas2D::Shade(const std::function<void(int x, int y, float* rgba)>& shade) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) shade(x, y, at(x, y));
    }
}

void Canvas2D::Stars(int count, uint32_t seed, float minRadius, float maxRadius, Color color,
                     bool wrapVertically) {
    Noise rng(seed);
    const float h = static_cast<float>(height_);
    for (int i = 0; i < count; ++i) {
        // All random values are drawn before the wrap test, so switching wrapping on or off does
        // not disturb the positions of later stars.
        const float x = rng.Range(0, static_cast<float>(width_));
        const float y = rng.Range(0, h);
        const float t = rng.Next();
        // Cubing favours small stars: with radii from 1 to 9, t = 0.5 gives 1 + 8 * 0.125 = 2.
        const float r = minRadius + (maxRadius - minRadius) * t * t * t;
        const float bright = rng.Range(0.35f, 1.0f);
        Color c{color.r, color.g, color.b, color.a * bright};
        const float reach = r * 5.0f + 1.5f;
        // The star itself is always drawn; copies one height up or down are added only if their
        // light reaches the canvas. At height 100, a star at y = 2 with reach 4 is repeated at y =
        // 102, whose glow enters at the bottom, so tiles stacked vertically join without a seam.
        for (float offset : {0.0f, -h, h}) {
            if (offset != 0.0f &&
                (!wrapVertically || std::abs(y + offset - h * 0.5f) > h * 0.5f + reach)) {
                continue;
            }
            const Shape dot = Shape::Circle({x, y + offset}, r);
            GlowFill(dot, c, reach, 0.6f);
        }
    }
}

void Canvas2D::Scale(float factor) {
    for (float& v : px_) v *= factor;
}

// For each pixel, compresses light above 1, picks an alpha that can carry the remaining colour,
// then divides the colour by it to get straight alpha. The canvas itself is not changed.
std::shared_ptr<engine::Texture> Canvas2D::ToTexture(const std::string& name) const {
    auto texture = engine::Texture::Create(width_, height_, name);
    // Raw pointers: byte stores may alias anything, which would reload the vectors' data each time.
    uint8_t* out = texture->pixels().data();
    const float* in = px_.data();
    const size_t count = px_.size();
    for (size_t i = 0; i < count; i += 4) {
        // The texture starts cleared, so empty pixels (most of an overlay) need no work.
        if (in[i + 3] <= 0.0f && in[i] <= 0.0f && in[i + 1] <= 0.0f && in[i + 2] <= 0.0f) continue;
        float r = std::max(0.0f, in[i]);
        float g = std::max(0.0f, in[i + 1]);
        float b = std::max(0.0f, in[i + 2]);
        const float a = Clamp01(in[i + 3]);
        // Overexposed light spills into the other channels, so hot cores turn white. Written
        // without branches: for light within range, m is 1 and nothing changes.
        const float m = std::max(1.0f, std::max(r, std::max(g, b)));
        // Light of 1 spills nothing, light of 3 or more turns fully white. For (2, 0.5, 0), m is 2
        // and spill 0.5, which gives (1, 0.625, 0.5).
        const float spill = std::min(1.0f, (m - 1.0f) * 0.5f);
        const float invM = 1.0f / m;
        r = (r + (m - r) * spill) * invM;
        g = (g + (m - g) * spill) * invM;
        b = (b + (m - b) * spill) * invM;
        // Straight colour cannot exceed 1, so alpha is raised to the brightest channel where added
        // light is stronger than the stored alpha.
        const float cover = std::min(1.0f, std::max(a, std::max(r, std::max(g, b))));
        // Cover this low would round to an alpha of 0 anyway, so its colour is zeroed too. The
        // lower limit in the next line avoids a division by zero in that case.
        const float visible = cover > 1.0f / 512.0f ? 1.0f : 0.0f;
        const float k = visible * 255.0f / std::max(cover, 1e-6f);
        // Adding 0.5 rounds to the nearest byte: a channel of 0.2 under cover 0.8 is 63.75, stored
        // as 64.
        out[i] = static_cast<uint8_t>(std::min(255.0f, r * k) + 0.5f);
        out[i + 1] = static_cast<uint8_t>(std::min(255.0f, g * k) + 0.5f);
        out[i + 2] = static_cast<uint8_t>(std::min(255.0f, b * k) + 0.5f);
        out[i + 3] = static_cast<uint8_t>(visible * cover * 255.0f + 0.5f);
    }
    return texture;
}

// Converts straight alpha back to premultiplied, as the other operations expect: a colour byte of
// 128 at alpha 128 becomes about 0.25. Colour stored under zero alpha is lost.
Canvas2D Canvas2D::FromTexture(const engine::Texture& texture) {
    Canvas2D c(texture.width(), texture.height());
    const auto& in = texture.pixels();
    for (size_t i = 0; i < c.px_.size(); i += 4) {
        const float a = in[i + 3] / 255.0f;
        c.px_[i] = in[i] / 255.0f * a;
        c.px_[i + 1] = in[i + 1] / 255.0f * a;
        c.px_[i + 2] = in[i + 2] / 255.0f * a;
        c.px_[i + 3] = a;
    }
    return c;
}

}  // namespace game
