/*
 * Packs samples into a complete WAV file in memory: a 44-byte header, then the data, with numbers
 * written low byte first whatever the machine's own order.
 */
#include <algorithm>
#include <cmath>

#include "tools/sound/SoundSynth.h"

namespace soundsynth {

std::vector<uint8_t> encodeWav(const std::vector<double>& samples, int bits) {
    const uint32_t bytesPerSample = bits == 8 ? 1 : 2;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * bytesPerSample;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes + 1);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(s[i]));
    };
    const uint32_t padded = dataBytes + (dataBytes & 1);
    tag("RIFF");
    // The RIFF size leaves out the first 8 bytes but counts the pad byte, while the data size
    // below does not.
    u32(36 + padded);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * bytesPerSample);
    u16(static_cast<uint16_t>(bytesPerSample));
    u16(static_cast<uint16_t>(bits == 8 ? 8 : 16));
    tag("data");
    u32(dataBytes);
    for (double v : samples) {
        v = std::clamp(v, -1.0, 1.0);
        if (bits == 8) {
            // 8-bit WAV is unsigned with silence at 128: -1 becomes 1, 0 becomes 128 and 1 becomes
            // 255.
            out.push_back(static_cast<uint8_t>(std::clamp(std::floor(v * 127 + 128.5), 0.0, 255.0)));
        } else {
            auto s = static_cast<int16_t>(std::clamp(std::floor(v * 32767 + 0.5), -32767.0, 32767.0));
            u16(static_cast<uint16_t>(s));
        }
    }
    // RIFF chunks must end on an even byte, so an odd count of 8-bit samples gets one extra.
    if (dataBytes & 1) out.push_back(0);
    return out;
}

std::vector<uint8_t> synthesize(const Recipe& r, uint64_t seed) {
    return encodeWav(render(r, seed), bitsFor(r.kind));
}

}  // namespace soundsynth
