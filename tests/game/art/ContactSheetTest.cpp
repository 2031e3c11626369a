// Not a check: draws every generated image onto one sheet (and a few sounds into a WAV) for
// a person to look at. Runs only when NEONHOCKEY_ART_SHEET (and NEONHOCKEY_SOUND_CHECK) name
// the output files.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "game/art/ArtLibrary.h"
#include "game/art/ArtMetrics.h"
#include "game/art/Canvas2D.h"
#include "game/art/NeonPalette.h"
#include "game/art/SoundLibrary.h"
#include "game/art/TableMaskArt.h"

namespace game {
namespace {

using engine::Color;
using engine::Rect;
using engine::Resources;
using engine::Sprite;

// The path must be registered, since the result of Load is dereferenced unchecked. The tint
// multiplies red, green and blue and leaves alpha alone, so tint.a has no effect; white would
// change nothing and is skipped.
Canvas2D Picture(const std::string& path, Color tint = Color::white()) {
    Canvas2D c = Canvas2D::FromTexture(*Resources::Load<Sprite>(path)->texture());
    if (!(tint == Color::white())) {
        c.Shade([&](int, int, float* p) { p[0] *= tint.r, p[1] *= tint.g, p[2] *= tint.b; });
    }
    return c;
}

// x and y give the top left corner in sheet pixels, and the image is scaled to w by h whatever its
// own size.
void Put(Canvas2D& sheet, const Canvas2D& image, float x, float y, float w, float h,
         Canvas2D::Blend blend = Canvas2D::Blend::Over) {
    sheet.Draw(image, Rect(x, y, w, h), blend);
}

// The table as a player sees it: backdrop, masked surface, top layer, walls, paddles, puck.
Canvas2D TableView(int e) {
    constexpr float ppu = ArtMetrics::kTablePixelsPerUnit;
    Canvas2D view = Picture("Background/bg-" + std::to_string(e));
    // The table's origin sits at the middle of the view. World y points up and pixel y down, so a
    // point (wx, wy) lands at (cx + wx * ppu, cy - wy * ppu).
    const float cx = view.width() * 0.5f, cy = view.height() * 0.5f;
    // The upper left quarter of a 9 x 16 table, from the slanted corner down to the middle line.
    // The mask and the wall outline are both derived from it, so the two stay in step.
    const std::vector<engine::Vector2> quarter = {{-3.4f, 7.6f}, {-4.5f, 6.5f}, {-4.5f, 0.0f}};
    const auto mask = TableMaskArt::MakeTableMask(quarter, 8.0f);
    Canvas2D surface = Picture("Background/fg-" + std::to_string(e));
    // Converts the overlay's pixels to world units and then to view pixels: 500 pixels at 50 per
    // unit are 10 units, drawn 10 * ppu wide.
    const float fw = ArtMetrics::kFieldWidth / ArtMetrics::kFieldPixelsPerUnit * ppu;
    const float fh = ArtMetrics::kFieldHeight / ArtMetrics::kFieldPixelsPerUnit * ppu;
    // The surface gets a canvas of its own so that the mask cuts only the surface and not the
    // backdrop already in view.
    Canvas2D masked(view.width(), view.height());
    masked.Draw(surface, Rect(cx - fw * 0.5f, cy - fh * 0.5f, fw, fh));
    const Canvas2D m = Canvas2D::FromTexture(*mask->texture());
    const float mx = cx - m.width() * 0.5f, my = cy - m.height() * 0.5f;
    masked.Shade([&](int x, int y, float* p) {
        // Shifts a view pixel into the mask's own coordinates, one pixel to one, which needs the
        // mask to have the view's density. Pixels beyond the mask count as outside the table and
        // are cleared.
        const int u = x - static_cast<int>(mx), v = y - static_cast<int>(my);
        const float a =
            (u >= 0 && v >= 0 && u < m.width() && v < m.height()) ? m.at(u, v)[3] : 0.0f;
        // All four channels are scaled, because colour left on a pixel with zero alpha would still
        // show as added light.
        for (int k = 0; k < 4; ++k) p[k] *= a;
    });
    view.Draw(masked, Rect(0, 0, view.width(), view.height()));
    view.Draw(Picture("BGAnimTopLayer/topLayer-" + std::to_string(e)),
              Rect(0, 0, view.width(), view.height()));
    // Walls: the outline in the sides' colours (the real bars are rotated sprites).
    const auto outline = TableMaskArt::FullOutline(quarter, 8.0f);
    for (size_t i = 0; i < outline.size(); ++i) {
        // The modulo joins the last point to the first and closes the outline.
        const auto a = outline[i], b = outline[(i + 1) % outline.size()];
        if (a.x == 0 && b.x == 0) continue;
        if ((a.y == 8 && b.y == 8 && std::abs(a.x) < 1.5f && std::abs(b.x) < 1.5f)) continue;
        // The sign of the sum tells which half the segment's midpoint is in: from y = 6.5 to y = 0
        // gives 6.5, the opponent's half. A sum of exactly 0 goes to the player.
        const Color c = (a.y + b.y) > 0 ? NeonPalette::OpponentMain(0) : NeonPalette::PlayerMain(0);
        view.Glow(
            Shape::Segment({cx + a.x * ppu, cy - a.y * ppu}, {cx + b.x * ppu, cy - b.y * ppu}), 5,
            c, 14, 0.9f);
    }
    // Takes the sprite's centre in world units, while Put wants the top left pixel. Half the size
    // is therefore subtracted from x but added to y: size 1.2 at (0.5, 5.5) starts at (-0.1, 6.1).
    auto sprite = [&](const std::string& path, float wx, float wy, float size) {
        Put(view, Picture(path), cx + (wx - size * 0.5f) * ppu, cy - (wy + size * 0.5f) * ppu,
            size * ppu, size * ppu);
    };
    sprite("Paddles/ai-" + std::to_string(e), 0.5f, 5.5f, 1.2f);
    sprite("Paddles/player-" + std::to_string(e), -0.8f, -5.0f, 1.2f);
    sprite("Pucks/puck-" + std::to_string(e), 1.2f, -1.5f, 0.8f);
    sprite("Powerups/powerup-" + std::to_string(e + 1), -2.0f, 2.5f, 1.0f);
    return view;
}

// Joins the clips into one 16-bit stereo file. The header states 44100 Hz and the clips' own
// frequency is not consulted, so they need that rate to play at their proper speed. Samples must
// lie within -1 to 1, or the scaled value won't fit int16_t.
void WriteWav(const std::string& path,
              const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    std::vector<int16_t> pcm;
    for (const auto& clip : clips) {
        for (int f = 0; f < clip->frameCount(); ++f) {
            float l = clip->samples()[static_cast<size_t>(f * clip->channels())];
            // The last channel of the frame serves as the right one. For a mono clip that is the
            // same sample as the left, so it plays on both sides.
            float r =
                clip->samples()[static_cast<size_t>(f * clip->channels() + clip->channels() - 1)];
            pcm.push_back(static_cast<int16_t>(l * 32767.0f));
            pcm.push_back(static_cast<int16_t>(r * 32767.0f));
        }
        // 22050 frames of two samples each, half of the 44100 frames in a second.
        pcm.insert(pcm.end(), 2 * 22050, 0);  // half a second between clips
    }
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    // The RIFF size counts what follows it: 36 bytes of header plus the samples, so one second,
    // 176400 bytes, gives 176436. The numbers are written as they lie in memory, which matches the
    // format on a little-endian machine.
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(2),
        u32(44100), u32(44100 * 4), u16(4), u16(16), out.write("data", 4), u32(bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(bytes));
}

TEST(ContactSheet, DrawsEverythingForALook) {
    const char* sheetPath = std::getenv("NEONHOCKEY_ART_SHEET");
    // Skipping leaves the test here, before Resources is touched, so an ordinary run doesn't
    // disturb other suites.
    if (!sheetPath) GTEST_SKIP() << "set NEONHOCKEY_ART_SHEET to write the sheet";
    Resources::Clear();
    ArtLibrary::RegisterAll();
    SoundLibrary::RegisterAll();

    const auto start = std::chrono::steady_clock::now();
    // The drawing code below finds pictures by position: 0 to 9 are player paddles, 10 to 19 AI
    // paddles, 20 to 34 pucks and 35 to 51 power-ups. New paths belong after these.
    std::vector<std::string> paths;
    for (int n = 0; n < 10; ++n) paths.push_back("Paddles/player-" + std::to_string(n));
    for (int n = 0; n < 10; ++n) paths.push_back("Paddles/ai-" + std::to_string(n));
    for (int n = 0; n < 15; ++n) paths.push_back("Pucks/puck-" + std::to_string(n));
    for (int n = 0; n < 17; ++n) paths.push_back("Powerups/powerup-" + std::to_string(n));
    for (int e = 0; e < 6; ++e) {
        for (const char* p : {"Background/bg-", "Background/fg-", "BGAnimTopLayer/topLayer-"})
            paths.push_back(p + std::to_string(e));
    }
    for (const char* p :
         {"Bars/bar", "Bars/glow", "Bars/glowMore", "Effects/spark", "Effects/rippleRed",
          "Effects/rippleBlue", "Effects/goalBurst", "Effects/star", "Effects/confetti"}) {
        paths.push_back(p);
    }
    std::map<std::string, double> byFamily;
    for (const std::string& p : paths) {
        const auto t0 = std::chrono::steady_clock::now();
        ASSERT_NE(Resources::Load<Sprite>(p), nullptr) << p;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        // The key runs up to and including the last slash or dash: "Paddles/player-3" counts
        // towards "Paddles/player-", and "Bars/glow" towards "Bars/".
        byFamily[p.substr(0, p.find_last_of("/-") + 1)] += ms;
        if (std::getenv("NEONHOCKEY_ART_TIMES")) std::printf("  %-28s %8.1f ms\n", p.c_str(), ms);
    }
    for (const auto& [family, ms] : byFamily) std::printf("  %-28s %8.1f ms\n", family.c_str(), ms);
    const double artMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto soundStart = std::chrono::steady_clock::now();
    // The slots come first and the puck hits after them; the waveform drawing below gives clip 0 a
    // time scale of its own, so this order matters.
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (const std::string& slot : SoundLibrary::SlotNames())
        clips.push_back(Resources::Load<engine::AudioClip>("Audio/" + slot));
    for (int n = 0; n < 29; ++n)
        clips.push_back(Resources::Load<engine::AudioClip>(SoundLibrary::PuckHitPath(n)));
    if (std::getenv("NEONHOCKEY_SOUND_TIMES")) {
        // Emptying Resources makes each slot load afresh, so the times are those of generating the
        // sounds. The clips gathered above stay alive through their shared pointers.
        Resources::Clear();
        SoundLibrary::RegisterAll();
        for (const std::string& slot : SoundLibrary::SlotNames()) {
            const auto t0 = std::chrono::steady_clock::now();
            Resources::Load<engine::AudioClip>("Audio/" + slot);
            std::printf(
                "  %-28s %8.1f ms\n", slot.c_str(),
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
        }
        // The Clear above dropped the art as well, and the sheet still has to load it.
        ArtLibrary::RegisterAll();
    }
    const double soundMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - soundStart)
            .count();
    std::printf("generated %zu images in %.1f ms, %zu sounds in %.1f ms\n", paths.size(), artMs,
                clips.size(), soundMs);

    // y runs down the sheet as rows are added. The tables start at 984, and their separate layers
    // end at 984 + 835 + 260 = 2079, inside the 2140 rows; a taller row needs a taller sheet.
    Canvas2D sheet(2400, 2140);
    sheet.Clear(Color{0.03f, 0.03f, 0.05f, 1});
    float y = 20;
    for (int row = 0; row < 2; ++row) {
        for (int n = 0; n < 10; ++n) {
            // Row 0 holds the player's skins and row 1 the AI's: row 1, n = 3 reads path 13,
            // "Paddles/ai-3".
            Put(sheet, Picture(paths[static_cast<size_t>(row * 10 + n)]), 20 + n * 236.0f, y, 220,
                220);
        }
        y += 232;
    }
    for (int n = 0; n < 15; ++n)
        Put(sheet, Picture(paths[static_cast<size_t>(20 + n)]), 20 + n * 158.0f, y, 150, 150);
    y += 165;
    for (int n = 0; n < 17; ++n)
        Put(sheet, Picture(paths[static_cast<size_t>(35 + n)]), 20 + n * 139.0f, y, 132, 132);
    y += 145;
    // Bars with their glows in both sides' colours, then the effect images.
    float x = 20;
    const float k = 1.1f;  // bars at a little over their own size, the glow centred on the tube
    const float gw = ArtMetrics::kBarGlowWidth * k, gh = ArtMetrics::kBarGlowHeight * k;
    const float bw = ArtMetrics::kBarWidth * k, bh = ArtMetrics::kBarHeight * k;
    const float m = ArtMetrics::kBarGlowMargin * k;
    for (Color c :
         {NeonPalette::PlayerMain(0), NeonPalette::OpponentMain(0), NeonPalette::OpponentMain(1)}) {
        for (const char* glow : {"Bars/glow", "Bars/glowMore"}) {
            // The glow is added first and the bar laid over it, moved in by the margin so that it
            // sits in the middle of its glow.
            Put(sheet, Picture(glow, c), x, y, gw, gh, Canvas2D::Blend::Add);
            Put(sheet, Picture("Bars/bar", engine::Color::Lerp(c, Color::white(), 0.6f)), x + m,
                y + m, bw, bh);
            x += gw + 8;
        }
    }
    Put(sheet, Picture("Bars/bar"), x, y + m, bw, bh);
    x += 60;
    Put(sheet, Picture("Effects/spark", NeonPalette::PlayerMain(2)), x, y + 60, 192, 48,
        Canvas2D::Blend::Add);
    x += 210;
    for (const char* p : {"Effects/rippleRed", "Effects/rippleBlue"}) {
        Put(sheet, Picture(p), x, y, 170, 170, Canvas2D::Blend::Add);
        x += 180;
    }
    Put(sheet, Picture("Effects/goalBurst", NeonPalette::Hsv(50, 0.6f, 1)), x, y - 5, 180, 180,
        Canvas2D::Blend::Add);
    x += 190;
    Put(sheet, Picture("Effects/star"), x, y + 40, 96, 96, Canvas2D::Blend::Add);
    x += 110;
    for (int i = 0; i < 6; ++i) {
        // The pieces step through the hues 60 degrees apart, three to a row: i = 4 has hue 240 and
        // lands in the second column of the second row.
        Put(sheet, Picture("Effects/confetti", NeonPalette::Hsv(60.0f * i, 0.8f, 1)),
            x + (i % 3) * 50.0f, y + 50 + (i / 3) * 40.0f, 40, 20);
    }
    y += 190;
    // Each environment as a player sees it, then its three layers alone.
    for (int e = 0; e < 6; ++e) {
        const float px = 20 + e * 396.0f;
        Put(sheet, TableView(e), px, y, 380, 823);
        Put(sheet, Picture("Background/bg-" + std::to_string(e)), px, y + 835, 120, 260);
        // The overlays are mostly clear, so they are laid on black first; otherwise the sheet's
        // own colour would show through.
        Canvas2D fg(120, 216);
        fg.Clear(Color{0, 0, 0, 1});
        fg.Draw(Picture("Background/fg-" + std::to_string(e)), Rect(0, 0, 120, 216));
        Put(sheet, fg, px + 128, y + 835, 120, 216);
        Canvas2D top(120, 260);
        top.Clear(Color{0, 0, 0, 1});
        top.Draw(Picture("BGAnimTopLayer/topLayer-" + std::to_string(e)), Rect(0, 0, 120, 260));
        Put(sheet, top, px + 256, y + 835, 120, 260);
    }
    const auto texture = sheet.ToTexture("sheet");
    // stbi_write_png returns 0 on failure, which ends the test before the sounds and crops. Its
    // last argument is the length of a row in bytes.
    ASSERT_NE(stbi_write_png(sheetPath, texture->width(), texture->height(), 4,
                             texture->pixels().data(), texture->width() * 4),
              0);
    if (const char* wav = std::getenv("NEONHOCKEY_SOUND_CHECK")) {
        WriteWav(wav, clips);
        // Each clip's waveform (peak per column over a common time scale), two columns of rows.
        const int rows = (static_cast<int>(clips.size()) + 1) / 2;
        Canvas2D waves(1600, rows * 70);
        waves.Clear(Color{0.03f, 0.03f, 0.05f, 1});
        for (size_t k = 0; k < clips.size(); ++k) {
            const auto& clip = *clips[k];
            const float x0 = (k < static_cast<size_t>(rows)) ? 10.0f : 810.0f;
            // The centre line of a strip 70 pixels high; a full-scale peak reaches 32 pixels from
            // it and stays within the strip.
            const float y0 = 35.0f + 70.0f * static_cast<float>(k % static_cast<size_t>(rows));
            const float seconds = k == 0 ? clip.length() : 4.0f;  // the music on its own scale
            waves.Stroke(Shape::Segment({x0, y0}, {x0 + 780, y0}), 1, Color{0.3f, 0.3f, 0.4f, 1});
            for (int col = 0; col < 780; ++col) {
                // One column's end is the next one's start, so no sample falls between columns.
                // Over 4 seconds at 44100 Hz a column covers about 226 frames.
                const int f0 = static_cast<int>(seconds * col / 780.0f * clip.frequency());
                const int f1 = static_cast<int>(seconds * (col + 1) / 780.0f * clip.frequency());
                float lo = 0, hi = 0;
                // The limit stops reading at the clip's end; later columns find no samples and
                // keep lo and hi at 0. Only the first channel is drawn.
                for (int f = f0; f < std::min(f1, clip.frameCount()); ++f) {
                    const float v = clip.samples()[static_cast<size_t>(f * clip.channels())];
                    lo = std::min(lo, v), hi = std::max(hi, v);
                }
                // Silent columns show just the base line. Peaks beyond 0.9 either way are drawn in
                // red.
                if (hi > lo) {
                    waves.Stroke(Shape::Segment({x0 + col + 0.5f, y0 - hi * 32},
                                                {x0 + col + 0.5f, y0 - lo * 32}),
                                 1,
                                 hi > 0.9f || lo < -0.9f ? Color{1, 0.2f, 0.2f, 1}
                                                         : Color{0.3f, 0.9f, 1, 1});
                }
            }
        }
        const auto wavesTexture = waves.ToTexture("waves");
        const std::string wavesPath = std::string(wav) + ".png";
        stbi_write_png(wavesPath.c_str(), wavesTexture->width(), wavesTexture->height(), 4,
                       wavesTexture->pixels().data(), wavesTexture->width() * 4);
    }
    // Full-resolution crops next to the sheet, for a closer look.
    const std::string base(sheetPath);
    // Neighbouring rows of crops overlap a little, so a picture's edge isn't lost between them.
    // Each crop must stay within the 2400 x 2140 sheet, because the writer reads straight from its
    // pixels.
    const Rect crops[] = {{0, 0, 1200, 480},      {1200, 0, 1200, 480},   {0, 464, 1200, 500},
                          {1200, 464, 1200, 500}, {0, 960, 1200, 880},    {1200, 960, 1200, 880},
                          {0, 1830, 1200, 300},   {1200, 1830, 1200, 300}};
    int index = 0;
    for (const Rect& r : crops) {
        // Replaces a four-character extension: "sheet.png" yields "sheet-0.png", "sheet-1.png" and
        // so on.
        const std::string path =
            base.substr(0, base.size() - 4) + "-" + std::to_string(index++) + ".png";
        // Byte position of the crop's top left pixel: for (1200, 464) it is (464 * 2400 + 1200) *
        // 4 = 4459200. The stride stays that of the whole sheet, so each crop row begins one sheet
        // row further on.
        const size_t offset =
            (static_cast<size_t>(r.y) * texture->width() + static_cast<size_t>(r.x)) * 4;
        stbi_write_png(path.c_str(), static_cast<int>(r.width), static_cast<int>(r.height), 4,
                       texture->pixels().data() + offset, texture->width() * 4);
    }
    Resources::Clear();
}

}  // namespace
}  // namespace game
