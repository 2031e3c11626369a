/*
 * Squares a shrunken copy of the world picture, blurs it at two sizes and adds the result over the
 * frame. Prepare picks one of two paths and fixes the sizes, so it has to succeed before Composite
 * runs; Composite then follows the path Prepare stored. The texture path goes from world_ down the
 * chain into ping_, back up through the half-size texture and onto the output, while the pixel
 * path reads and changes the offscreen surface in place. Both use the same tap weights, halvings
 * and small size, which keeps their results close.
 */
#include "engine/render/Bloom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The blurred copy is about this tall whatever the output, so the glow looks the same at
// every resolution and costs the same to blur.
constexpr int kSmallHeight = 140;
// One side of a Gaussian (sigma 1.5 pixels) as 8-bit weights summing to about 255.
constexpr Uint8 kTapWeights[] = {68, 54, 28, 9};
// This caps the work as well as the look: the gain tops out at 4 * 1.5 = 6, which costs five extra
// added copies in CompositeTextures.
constexpr float kMaxIntensity = 4.0f;
// The glow at intensity 1, as a gain on the blurred copy: squaring and blurring dim it a lot.
constexpr float kGlowGain = 1.5f;

// One switch shared by all Bloom objects. It is read in Prepare, so a change has no effect on
// Composite until Prepare runs again.
bool& PixelPathAllowed() {
    static bool allowed = true;
    return allowed;
}

// The blend mode stays set on the source afterwards, which is harmless here because it is set
// again before each copy. A null `to` stretches the source over the whole target.
void Copy(SDL_Renderer* r, SDL_Texture* source, SDL_BlendMode blend, const SDL_Rect* to = nullptr) {
    SDL_SetTextureBlendMode(source, blend);
    SDL_RenderCopy(r, source, nullptr, to);
}

// Leaves the renderer's draw colour at opaque black; it is not restored.
void ClearBlack(SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
}

// ---- pixel path: RGB float planes, interleaved ------------------------------------------------

size_t At(int x, int y, int w) {
    // Index of the red value of pixel (x, y); green and blue follow at +1 and +2. The casts come
    // before the multiplication so that it is done in size_t rather than int.
    return (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
}

// Average of each f x f block of the surface (ARGB8888), squared.
void DownsampleSquared(const SDL_Surface& surface, int f, int sw, int sh, std::vector<float>& out) {
    out.assign(static_cast<size_t>(sw) * static_cast<size_t>(sh) * 3, 0.0f);
    std::vector<uint32_t> sums(static_cast<size_t>(sw) * 3);
    // Turns a block's sum into an average from 0 to 1: f * f pixels of at most 255 each.
    const float norm = 1.0f / (static_cast<float>(f * f) * 255.0f);
    // With sw and sh found by repeated integer halving, sw * f and sh * f do not exceed the
    // surface, so the reads stay inside it. Leftover edge pixels are not sampled: a width of 1923
    // with f = 4 gives sw = 480 and uses 1920 columns.
    for (int j = 0; j < sh; ++j) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int y = j * f; y < (j + 1) * f; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(surface.pixels) +
                static_cast<size_t>(y) * static_cast<size_t>(surface.pitch));
            for (int i = 0; i < sw; ++i) {
                uint32_t r = 0, g = 0, b = 0;
                for (int x = i * f; x < (i + 1) * f; ++x) {
                    const uint32_t p = row[x];
                    r += (p >> 16) & 0xFFu;
                    g += (p >> 8) & 0xFFu;
                    b += p & 0xFFu;
                }
                sums[static_cast<size_t>(i) * 3] += r;
                sums[static_cast<size_t>(i) * 3 + 1] += g;
                sums[static_cast<size_t>(i) * 3 + 2] += b;
            }
        }
        for (int i = 0; i < sw * 3; ++i) {
            // A grey of 128 gives v of about 0.502 and is stored as 64/255, while a grey of 15
            // squares to 0.88 of a step and is floored to 0.
            const float v = static_cast<float>(sums[static_cast<size_t>(i)]) * norm;
            // Rounded down to 8 bits as the texture path's multiply does, so a dim background
            // adds nothing.
            out[static_cast<size_t>(j) * static_cast<size_t>(sw) * 3 + static_cast<size_t>(i)] =
                std::floor(v * v * 255.0f) / 255.0f;
        }
    }
}

// The same separable Gaussian as the texture path, zero outside the image.
void Gaussian(std::vector<float>& v, int w, int h, std::vector<float>& tmp) {
    float weights[4];
    // The seven taps sum to 68 + 2 * (54 + 28 + 9) = 250, so each pass keeps about 98% of the
    // brightness and cannot push a value above its input maximum.
    for (int k = 0; k < 4; ++k) weights[k] = static_cast<float>(kTapWeights[k]) / 255.0f;
    tmp.assign(v.size(), 0.0f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float acc[3] = {0.0f, 0.0f, 0.0f};
            for (int t = -3; t <= 3; ++t) {
                const int sx = x - t;
                // Skipped taps are not made up for by rescaling the rest, so the glow darkens
                // towards the border, just as the shifted copies in Blur do over a black target.
                if (sx < 0 || sx >= w) continue;
                const float wt = weights[t < 0 ? -t : t];
                const size_t s = At(sx, y, w);
                for (int c = 0; c < 3; ++c) acc[c] += wt * v[s + static_cast<size_t>(c)];
            }
            const size_t d = At(x, y, w);
            for (int c = 0; c < 3; ++c) tmp[d + static_cast<size_t>(c)] = acc[c];
        }
    }
    // The second pass reads the finished rows from tmp and writes to v. Blurring in place would
    // feed already blurred neighbours into later pixels.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float acc[3] = {0.0f, 0.0f, 0.0f};
            for (int t = -3; t <= 3; ++t) {
                const int sy = y - t;
                if (sy < 0 || sy >= h) continue;
                const float wt = weights[t < 0 ? -t : t];
                const size_t s = At(x, sy, w);
                for (int c = 0; c < 3; ++c) acc[c] += wt * tmp[s + static_cast<size_t>(c)];
            }
            const size_t d = At(x, y, w);
            for (int c = 0; c < 3; ++c) v[d + static_cast<size_t>(c)] = acc[c];
        }
    }
}

// Eight unsigned bytes added at once, each clamped at 255.
uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7Full;
    // The low seven bits of each byte are added on their own, so no carry can cross into the next
    // byte; the xor then puts the top bits back in. For 200 + 100 the byte becomes 44, the sum
    // modulo 256.
    const uint64_t sum = ((a & kLow) + (b & kLow)) ^ ((a ^ b) & kHigh);
    // A byte overflowed if both top bits were set, or if one was set and the sum's top bit is
    // clear. In the 200 + 100 case the flag 0x80 shifts down to 1, is multiplied to 0xFF and turns
    // 44 into 255.
    const uint64_t overflow = ((a & b) | ((a | b) & ~sum)) & kHigh;
    return sum | ((overflow >> 7) * 0xFFu);
}

// Where output pixel i samples an image of n pixels stretched over `out` pixels.
void Taps(int out, int n, std::vector<int>& index, std::vector<float>& weight) {
    index.resize(static_cast<size_t>(out));
    weight.resize(static_cast<size_t>(out));
    for (int i = 0; i < out; ++i) {
        // Pixel centres are lined up, hence the two halves. For n = 2 and out = 4 the positions
        // are -0.25, 0.25, 0.75 and 1.25, and the clamp makes the outer two 0 and 1.
        const float s = std::clamp(
            (static_cast<float>(i) + 0.5f) * static_cast<float>(n) / static_cast<float>(out) - 0.5f,
            0.0f, static_cast<float>(n - 1));
        // Stops at n - 2 so that i0 + 1 is still a pixel: the last position in the example above
        // becomes index 0 with weight 1. An image one pixel wide gets index 0 and weight 0.
        const int i0 = std::min(static_cast<int>(s), std::max(0, n - 2));
        index[static_cast<size_t>(i)] = i0;
        weight[static_cast<size_t>(i)] = n > 1 ? s - static_cast<float>(i0) : 0.0f;
    }
}

// Adds `src` (sw x sh), smoothly enlarged to the destination's size, to `dst` (dw x dh).
void AddEnlarged(const std::vector<float>& src, int sw, int sh, std::vector<float>& dst, int dw,
                 int dh) {
    std::vector<int> xi, yi;
    std::vector<float> xw, yw;
    Taps(dw, sw, xi, xw);
    Taps(dh, sh, yi, yw);
    const int x1max = sw - 1;
    const int y1max = sh - 1;
    for (int y = 0; y < dh; ++y) {
        const int y0 = yi[static_cast<size_t>(y)];
        const int y1 = std::min(y0 + 1, y1max);
        const float fy = yw[static_cast<size_t>(y)];
        for (int x = 0; x < dw; ++x) {
            const int x0 = xi[static_cast<size_t>(x)];
            const int x1 = std::min(x0 + 1, x1max);
            const float fx = xw[static_cast<size_t>(x)];
            for (int c = 0; c < 3; ++c) {
                const size_t k = static_cast<size_t>(c);
                const float top = src[At(x0, y0, sw) + k] * (1 - fx) + src[At(x1, y0, sw) + k] * fx;
                const float bottom =
                    src[At(x0, y1, sw) + k] * (1 - fx) + src[At(x1, y1, sw) + k] * fx;
                // Added to what dst already holds, so the caller's tight glow is kept beneath the
                // wide one.
                dst[At(x, y, dw) + k] += top * (1 - fy) + bottom * fy;
            }
        }
    }
}

}  // namespace

void Bloom::SetPixelPathAllowed(bool allowed) {
    PixelPathAllowed() = allowed;
}

// Cheap to call repeatedly: with the same size and path it returns the earlier result, failure
// included, and otherwise it rebuilds from scratch.
bool Bloom::Prepare(RenderDevice& device, int width, int height) {
    // The format test matters because the pixel path takes the colours apart with fixed ARGB8888
    // shifts; other surfaces go through textures.
    const bool pixels = PixelPathAllowed() && device.offscreenSurface() != nullptr &&
                        device.offscreenSurface()->format->format == SDL_PIXELFORMAT_ARGB8888;
    if (width == width_ && height == height_ && pixels == pixelPath_) {
        if (failed_) return false;
        if (pixelPath_ || world_) return true;
    }
    Release();
    width_ = width;
    height_ = height;
    pixelPath_ = pixels;
    int w = width;
    int h = height;
    // Halves at least twice where the 8-pixel minimum allows, then goes on while the height stays
    // at kSmallHeight or more. 1920 x 1080 becomes 960 x 540, then 480 x 270, and stops because
    // 135 is below 140.
    while (w / 2 >= 8 && h / 2 >= 8 && (h / 2 >= kSmallHeight || halvings_ < 2)) {
        w /= 2;
        h /= 2;
        ++halvings_;
        if (!pixelPath_) chain_.push_back(device.CreateTargetTexture(w, h));
    }
    smallWidth_ = w;
    smallHeight_ = h;
    if (halvings_ == 0) {
        failed_ = true;  // too small to glow
        return false;
    }
    if (pixelPath_) return true;

    world_ = device.CreateTargetTexture(width, height);
    ping_ = device.CreateTargetTexture(w, h);
    pong_ = device.CreateTargetTexture(w, h);
    widePing_ = device.CreateTargetTexture(std::max(1, w / 2), std::max(1, h / 2));
    widePong_ = device.CreateTargetTexture(std::max(1, w / 2), std::max(1, h / 2));
    bool ok = world_ && ping_ && pong_ && widePing_ && widePong_;
    for (const auto& t : chain_) ok = ok && t;
    if (!ok) {
        Log::Warning("bloom is off: the renderer cannot draw into textures");
        // Release drops whatever was created but also zeroes the size. Putting the size back lets
        // the early return above recognise this failure, so the warning is not logged and the
        // textures are not retried on the next call.
        Release();
        width_ = width;
        height_ = height;
        failed_ = true;
        return false;
    }
    SDL_SetTextureScaleMode(world_.get(), SDL_ScaleModeLinear);
    for (const auto& t : chain_) SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    for (SDL_Texture* t : {ping_.get(), pong_.get(), widePing_.get(), widePong_.get()})
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return true;
}

// Which path runs depends on what Prepare left behind; with neither a pixel path nor a world
// texture nothing is drawn.
void Bloom::Composite(RenderDevice& device, float intensity) {
    if (device.renderer() == nullptr) return;
    const float gain = std::clamp(intensity, 0.0f, kMaxIntensity) * kGlowGain;
    if (pixelPath_) {
        CompositePixels(device, gain);
    } else if (world_) {
        CompositeTextures(device, gain);
    }
}

void Bloom::Blur(RenderDevice& device, SDL_Texture* image, SDL_Texture* spare, int width,
                 int height) {
    SDL_Renderer* r = device.renderer();
    // Separable: shifted copies along x into the spare, then along y back into the image.
    SDL_Texture* from = image;
    SDL_Texture* to = spare;
    // After two passes and their swaps the result is back in `image`. Each target is cleared first
    // because the taps are added to what is there.
    for (int pass = 0; pass < 2; ++pass) {
        const bool horizontal = pass == 0;
        device.SetTarget(to);
        ClearBlack(r);
        for (int tap = -3; tap <= 3; ++tap) {
            const Uint8 weight = kTapWeights[tap < 0 ? -tap : tap];
            // The colour mod scales each copy by weight / 255. As the weights total 250, the seven
            // additions cannot saturate an 8-bit channel.
            SDL_SetTextureColorMod(from, weight, weight, weight);
            const SDL_Rect shifted{horizontal ? tap : 0, horizontal ? 0 : tap, width, height};
            Copy(r, from, SDL_BLENDMODE_ADD, &shifted);
        }
        // The mod belongs to the texture and would otherwise dim its later copies.
        SDL_SetTextureColorMod(from, 255, 255, 255);
        std::swap(from, to);
    }
}

void Bloom::CompositeTextures(RenderDevice& device, float gain) {
    SDL_Renderer* r = device.renderer();

    // Halving steps average the world down without the shimmer of one big jump.
    SDL_SetTextureScaleMode(chain_.front().get(), SDL_ScaleModeLinear);
    SDL_Texture* source = world_.get();
    for (const auto& step : chain_) {
        device.SetTarget(step.get());
        Copy(r, source, SDL_BLENDMODE_NONE);
        source = step.get();
    }

    // Squaring keeps the bright parts and darkens the dim ones: a soft threshold.
    device.SetTarget(ping_.get());
    Copy(r, source, SDL_BLENDMODE_NONE);
    // MOD multiplies the target by the source, and the target already holds that same source, so
    // the result is its square.
    Copy(r, source, SDL_BLENDMODE_MOD);

    // A tight glow at the small size and a wide one at half of it, summed.
    device.SetTarget(widePing_.get());
    // The wide copy has to be taken before ping_ is blurred, or the wide glow would be blurred
    // twice.
    Copy(r, ping_.get(), SDL_BLENDMODE_NONE);
    Blur(device, widePing_.get(), widePong_.get(), std::max(1, smallWidth_ / 2),
         std::max(1, smallHeight_ / 2));
    Blur(device, ping_.get(), pong_.get(), smallWidth_, smallHeight_);
    device.SetTarget(ping_.get());
    Copy(r, widePing_.get(), SDL_BLENDMODE_ADD);

    // Gain is applied on the small copy, so the full-size frame takes a single added pass.
    if (gain > 1.0f) {
        device.SetTarget(pong_.get());
        Copy(r, ping_.get(), SDL_BLENDMODE_NONE);
        device.SetTarget(ping_.get());
        for (float extra = gain - 1.0f; extra > 1.0f / 255.0f; extra -= 1.0f) {
            const Uint8 mod = static_cast<Uint8>(std::min(extra, 1.0f) * 255.0f + 0.5f);
            SDL_SetTextureColorMod(pong_.get(), mod, mod, mod);
            Copy(r, pong_.get(), SDL_BLENDMODE_ADD);
        }
        SDL_SetTextureColorMod(pong_.get(), 255, 255, 255);
    }

    // Smooth enlargement to half size, then a plain doubling: the glow has no detail left that
    // the doubling could show, and the full-size pass is the costly one.
    SDL_Texture* half = chain_.front().get();
    device.SetTarget(half);
    const Uint8 mod = static_cast<Uint8>(std::min(gain, 1.0f) * 255.0f + 0.5f);
    SDL_SetTextureColorMod(ping_.get(), mod, mod, mod);
    Copy(r, ping_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(ping_.get(), 255, 255, 255);

    device.SetTarget(nullptr);
    // The world was drawn into a texture, so it must reach the output even when the gain is too
    // small for any glow.
    Copy(r, world_.get(), SDL_BLENDMODE_NONE);
    if (gain > 1.0f / 255.0f) {
        SDL_SetTextureScaleMode(half, SDL_ScaleModeNearest);
        Copy(r, half, SDL_BLENDMODE_ADD);
    }
}

void Bloom::CompositePixels(RenderDevice& device, float gain) {
    SDL_Surface* surface = device.offscreenSurface();
    // Returning early loses nothing, since the world is already on this surface.
    if (surface == nullptr || gain <= 0.0f) return;
    // SDL may still hold queued draw commands; they must land in the surface before its pixels are
    // read.
    SDL_RenderFlush(device.renderer());
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;

    const int f = 1 << halvings_;
    const int sw = smallWidth_;
    const int sh = smallHeight_;
    DownsampleSquared(*surface, f, sw, sh, small_);

    // The wide glow: half of the small copy (2 x 2 averages), blurred, enlarged back.
    const int ww = std::max(1, sw / 2);
    const int wh = std::max(1, sh / 2);
    wide_.assign(static_cast<size_t>(ww) * static_cast<size_t>(wh) * 3, 0.0f);
    for (int y = 0; y < wh; ++y) {
        for (int x = 0; x < ww; ++x) {
            for (int c = 0; c < 3; ++c) {
                const size_t k = static_cast<size_t>(c);
                const int x1 = std::min(2 * x + 1, sw - 1);
                const int y1 = std::min(2 * y + 1, sh - 1);
                wide_[At(x, y, ww) + k] =
                    0.25f * (small_[At(2 * x, 2 * y, sw) + k] + small_[At(x1, 2 * y, sw) + k] +
                             small_[At(2 * x, y1, sw) + k] + small_[At(x1, y1, sw) + k]);
            }
        }
    }
    // wide_ was filled from the unblurred small_, so small_ may be blurred only after that. Both
    // calls can share scratch_ because Gaussian resizes and refills it.
    Gaussian(wide_, ww, wh, scratch_);
    Gaussian(small_, sw, sh, scratch_);
    AddEnlarged(wide_, ww, wh, small_, sw, sh);
    // From here on values are in 0 to 255, which lets the mix of two rows be rounded straight to a
    // byte.
    for (float& v : small_) v = std::min(v * gain * 255.0f, 255.0f);

    // The glow is smooth, so it is enlarged to half the output size and each value covers a
    // 2 x 2 block; the additions run eight bytes at a time.
    const int width = surface->w;
    const int height = surface->h;
    // Rounded up so that an odd last column or row is covered: width 5 gives three blocks, and the
    // missing sixth column is skipped below.
    const int halfWidth = (width + 1) / 2;
    const int halfHeight = (height + 1) / 2;
    std::vector<int> xi, yi;
    std::vector<float> xw, yw;
    Taps(halfWidth, sw, xi, xw);
    Taps(halfHeight, sh, yi, yw);
    const size_t halfStride = static_cast<size_t>(halfWidth) * 3;
    // Each small row is widened once here, so the output loop has to mix just two finished rows.
    // The row's peak is kept to let dark rows be skipped.
    wideRows_.assign(static_cast<size_t>(sh) * halfStride, 0.0f);
    rowPeaks_.assign(static_cast<size_t>(sh), 0.0f);
    for (int j = 0; j < sh; ++j) {
        float* out = wideRows_.data() + static_cast<size_t>(j) * halfStride;
        float peak = 0.0f;
        for (int x = 0; x < halfWidth; ++x) {
            const int x0 = xi[static_cast<size_t>(x)];
            const size_t a = At(x0, j, sw);
            const size_t b = At(std::min(x0 + 1, sw - 1), j, sw);
            const float fx = xw[static_cast<size_t>(x)];
            for (size_t k = 0; k < 3; ++k) {
                const float v = small_[a + k] + (small_[b + k] - small_[a + k]) * fx;
                out[static_cast<size_t>(x) * 3 + k] = v;
                peak = std::max(peak, v);
            }
        }
        rowPeaks_[static_cast<size_t>(j)] = peak;
    }
    const size_t stride = static_cast<size_t>(width) * 4;
    // The fourth byte of each pixel stays 0, so the addition leaves the surface's alpha as it was.
    std::vector<uint8_t> glow((stride + 7) / 8 * 8, 0);
    for (int y2 = 0; y2 < halfHeight; ++y2) {
        const int y0 = yi[static_cast<size_t>(y2)];
        const int y1 = std::min(y0 + 1, sh - 1);
        if (std::max(rowPeaks_[static_cast<size_t>(y0)], rowPeaks_[static_cast<size_t>(y1)]) < 0.5f)
            continue;  // nothing on these rows would change a pixel
        const float fy = yw[static_cast<size_t>(y2)];
        const float* a = wideRows_.data() + static_cast<size_t>(y0) * halfStride;
        const float* b = wideRows_.data() + static_cast<size_t>(y1) * halfStride;
        for (int x2 = 0; x2 < halfWidth; ++x2) {
            uint8_t bgr[3];
            for (size_t k = 0; k < 3; ++k) {
                const size_t i = static_cast<size_t>(x2) * 3 + k;
                // Red is stored last because ARGB8888 lies in memory as B, G, R, A on a
                // little-endian machine.
                bgr[2 - k] = static_cast<uint8_t>(a[i] + (b[i] - a[i]) * fy + 0.5f);
            }
            for (int dx = 0; dx < 2; ++dx) {
                const int x = 2 * x2 + dx;
                if (x >= width) break;
                std::memcpy(&glow[static_cast<size_t>(x) * 4], bgr, 3);
            }
        }
        for (int y = 2 * y2; y < std::min(2 * y2 + 2, height); ++y) {
            uint8_t* px = static_cast<uint8_t*>(surface->pixels) +
                          static_cast<size_t>(y) * static_cast<size_t>(surface->pitch);
            size_t i = 0;
            for (; i + 8 <= stride; i += 8) {
                uint64_t dst;
                uint64_t add;
                std::memcpy(&dst, px + i, 8);
                std::memcpy(&add, &glow[i], 8);
                dst = SaturatingAdd(dst, add);
                std::memcpy(px + i, &dst, 8);
            }
            // Handles the last pixel of an odd width, whose four bytes do not fill a group of
            // eight.
            for (; i < stride; ++i) {
                const unsigned sum = static_cast<unsigned>(px[i]) + glow[i];
                px[i] = static_cast<uint8_t>(sum > 255u ? 255u : sum);
            }
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

// The float buffers keep their memory; the pixel path sizes them again on each run.
void Bloom::Release() {
    world_.reset();
    chain_.clear();
    ping_.reset();
    pong_.reset();
    widePing_.reset();
    widePong_.reset();
    width_ = height_ = smallWidth_ = smallHeight_ = halvings_ = 0;
    failed_ = false;
    pixelPath_ = false;
}

}  // namespace engine
