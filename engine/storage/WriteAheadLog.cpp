/*
 * Replays on raw bytes the checks SQLite makes when it recovers a write-ahead log, without opening
 * the database. The header is verified first, and its checksum seeds a chain that runs through the
 * frames. A first pass follows that chain to the first bad frame and notes the last commit; a
 * second looks beyond it for intact frames that recovery would drop.
 */
#include "engine/storage/WriteAheadLog.h"

#include <cstdint>
#include <optional>

#include "engine/storage/TextFile.h"

namespace engine {
namespace {

// The log's layout, from SQLite's file format: a 32-byte header, then frames of a 24-byte
// header and one page.
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr std::uint32_t kMagicLittleEndian = 0x377f0682;
constexpr std::uint32_t kMagicBigEndian = 0x377f0683;
constexpr std::uint32_t kVersion = 3007000;

// Header and frame fields are big-endian whichever magic is used; the magic only changes how
// checksum input is read.
std::uint32_t BigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

struct Checksum {
    std::uint32_t s0 = 0, s1 = 0;
    bool operator==(const Checksum&) const = default;
};

// SQLite's running checksum over 32-bit words, read in the byte order the magic names.
Checksum Continue(Checksum sum, const unsigned char* data, std::size_t bytes, bool bigEndian) {
    // Takes two words per round. The inputs here are 24 bytes, 8 bytes or a whole page, all
    // multiples of 8, so nothing is left over.
    for (std::size_t i = 0; i + 8 <= bytes; i += 8) {
        const unsigned char* a = data + i;
        const unsigned char* b = a + 4;
        const std::uint32_t x0 = bigEndian
                                     ? BigEndian(a)
                                     : (std::uint32_t{a[3]} << 24) | (std::uint32_t{a[2]} << 16) |
                                           (std::uint32_t{a[1]} << 8) | std::uint32_t{a[0]};
        const std::uint32_t x1 = bigEndian
                                     ? BigEndian(b)
                                     : (std::uint32_t{b[3]} << 24) | (std::uint32_t{b[2]} << 16) |
                                           (std::uint32_t{b[1]} << 8) | std::uint32_t{b[0]};
        // The order matters: s1 uses the s0 just updated. From zero, words 1 and 2 give s0 = 1 and
        // s1 = 3. Unsigned overflow wraps, as the checksum expects.
        sum.s0 += x0 + sum.s1;
        sum.s1 += x1 + sum.s0;
    }
    return sum;
}

struct Frame {
    const unsigned char* header;
    std::uint32_t page;
    bool commit;
    std::uint32_t salt1, salt2;
    Checksum stored;
};

}  // namespace

WalInspection WriteAheadLog::Inspect(const std::string& walPath) {
    WalInspection result;
    std::string why;
    const std::optional<std::string> text = TextFile::Read(walPath, why);
    if (!text || text->size() < kHeaderBytes) return result;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text->data());

    const std::uint32_t magic = BigEndian(bytes);
    const std::uint32_t pageSize = BigEndian(bytes + 8);
    const bool bigEndian = magic == kMagicBigEndian;
    // The mask test accepts powers of two only: 4096 & 4095 is 0, while 6000 & 5999 is not.
    const bool pageSizeOk =
        pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    const std::size_t frameBytes = kFrameHeaderBytes + (pageSizeOk ? pageSize : 0);
    // The division drops a torn tail: with 4096-byte pages a frame is 4120 bytes, so a 12492-byte
    // log holds 3 frames and 100 spare bytes.
    result.frames = pageSizeOk ? (text->size() - kHeaderBytes) / frameBytes : 0;

    const Checksum headerSum = Continue({}, bytes, 24, bigEndian);
    const bool headerOk = (magic == kMagicLittleEndian || bigEndian) &&
                          BigEndian(bytes + 4) == kVersion && pageSizeOk &&
                          headerSum == Checksum{BigEndian(bytes + 24), BigEndian(bytes + 28)};
    if (!headerOk) {
        // Recovery reads nothing from such a log; a log with no whole frame loses nothing.
        result.headerDamaged = text->size() > kHeaderBytes + kFrameHeaderBytes;
        return result;
    }
    const std::uint32_t salt1 = BigEndian(bytes + 16);
    const std::uint32_t salt2 = BigEndian(bytes + 20);

    auto frameAt = [&](std::size_t index) {
        const unsigned char* h = bytes + kHeaderBytes + index * frameBytes;
        return Frame{h,
                     BigEndian(h),
                     BigEndian(h + 4) != 0,
                     BigEndian(h + 8),
                     BigEndian(h + 12),
                     {BigEndian(h + 16), BigEndian(h + 20)}};
    };
    // A frame is intact when its checksum follows on from the sum stored before it.
    auto intact = [&](const Frame& frame, Checksum before) {
        // The frame checksum covers only the first 8 header bytes and the page, so the salts must
        // be compared separately.
        if (frame.page == 0 || frame.salt1 != salt1 || frame.salt2 != salt2) return false;
        Checksum sum = Continue(before, frame.header, 8, bigEndian);
        sum = Continue(sum, frame.header + kFrameHeaderBytes, pageSize, bigEndian);
        return sum == frame.stored;
    };

    Checksum running = headerSum;
    std::size_t valid = 0;
    while (valid < result.frames) {
        const Frame frame = frameAt(valid);
        if (!intact(frame, running)) break;
        running = frame.stored;
        ++valid;
        // Frames after the last commit are valid but not kept: five good frames with the only
        // commit at index 2 give kept = 3.
        if (frame.commit) result.kept = valid;
    }
    // Each frame is checked against the sum stored in its predecessor, even a damaged one. If only
    // the page data of frame 2 out of 6 is bad, frames 3 to 5 still verify: lost = 3 and firstBad
    // = 2.
    for (std::size_t i = valid + 1; i < result.frames; ++i) {
        const Frame frame = frameAt(i);
        if (intact(frame, frameAt(i - 1).stored)) ++result.lost;
    }
    if (result.lost > 0) result.firstBad = valid;
    return result;
}

}  // namespace engine
