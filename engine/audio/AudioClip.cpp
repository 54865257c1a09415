/*
 * Turns resource paths into cached clips and, for the mixer, into decoded and pitch-shifted
 * samples. load() finds the file, reads only its header for length, rate and channels, and keeps
 * the clip in a cache shared by the whole program; loadAsync() queues the same work for the audio
 * module. Samples are decoded later, when Impl::chunk() is first asked for them, and a resampled
 * copy is kept for each other pitch. These chunks belong to SDL2_mixer, so they have to be freed
 * while its device is still open.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClipImpl.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sky {
namespace {
// Clips live in their own folder of the content, named by their resource path below it
// ("Audio/ZombSm" is content/sounds/Audio/ZombSm.wav).
std::filesystem::path soundDir() {
    // The running engine's content folder wins; the path built into the program serves loads made
    // without an engine.
    if (Engine* e = Engine::tryCurrent()) return e->config().contentDir / "sounds";
    return std::filesystem::path(SKY_CONTENT_DIR) / "sounds";
}

// Little-endian bytes to a number. The top byte is widened to unsigned first, because shifting a
// value of 128 or more by 24 would reach the sign bit of an int.
uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Reads length, rate and channels from a WAV header without decoding the samples.
bool wavInfo(const std::vector<unsigned char>& d, float& length, int& rate, int& channels) {
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4))
        return false;
    // Chunks start after the 12-byte RIFF header. Each has a 4-byte name, a 4-byte size and then
    // its body, so the loop needs 8 readable bytes to go on.
    size_t i = 12;
    int bits = 0;
    while (i + 8 <= d.size()) {
        uint32_t size = le32(&d[i + 4]);
        if (!std::memcmp(&d[i], "fmt ", 4) && i + 8 + 16 <= d.size()) {
            channels = le16(&d[i + 10]);
            rate = static_cast<int>(le32(&d[i + 12]));
            bits = le16(&d[i + 22]);
        } else if (!std::memcmp(&d[i], "data", 4)) {
            // A data chunk that comes before any usable format chunk gives no length, so the file
            // counts as unreadable.
            if (rate <= 0 || channels <= 0 || bits <= 0) return false;
            // The size in the header may exceed what the file holds; only bytes really present
            // count towards the length.
            uint64_t bytes = std::min<uint64_t>(size, d.size() - (i + 8));
            // Bytes per frame, then frames per second: 176400 bytes of 16-bit stereo at 44100 Hz
            // are 176400 / 4 / 44100 = 1 second.
            length = static_cast<float>(static_cast<double>(bytes) / (channels * (bits / 8.0)) / rate);
            return true;
        }
        // Chunk bodies are padded to an even size: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
        i += 8 + size + (size & 1);
    }
    return false;
}

// Ogg Vorbis: the rate and channels from the identification header, the length from the granule
// position of the last page.
bool oggInfo(const std::vector<unsigned char>& d, float& length, int& rate, int& channels) {
    // The minimum size also keeps the subtraction of 14 in the backward search below from wrapping
    // around.
    if (d.size() < 64 || std::memcmp(d.data(), "OggS", 4)) return false;
    const unsigned char* id = nullptr;
    for (size_t i = 0; i + 7 < std::min<size_t>(d.size(), 512); ++i)
        if (d[i] == 1 && !std::memcmp(&d[i + 1], "vorbis", 6)) {
            id = &d[i];
            break;
        }
    // The rate takes up bytes 12 to 15 of the header, so 16 bytes must be there before it is read.
    if (!id || id + 16 > d.data() + d.size()) return false;
    channels = id[11];
    rate = static_cast<int>(le32(id + 12));
    if (rate <= 0) return false;
    // Searching from the end meets the last page first. Starting 14 bytes before the end keeps the
    // 8 position bytes, at offsets 6 to 13 of the page, inside the data.
    for (size_t i = d.size() - 14; i > 0; --i)
        if (!std::memcmp(&d[i], "OggS", 4)) {
            uint64_t g = 0;
            // The position is stored lowest byte first, so it is put together from the highest
            // byte down. It counts samples per channel: 88200 at 44100 Hz is 2 seconds.
            for (int b = 7; b >= 0; --b) g = (g << 8) | d[i + 6 + static_cast<size_t>(b)];
            length = static_cast<float>(static_cast<double>(g) / rate);
            return true;
        }
    return false;
}

// The cache owns a share of each clip, which releaseUnused() relies on. The set of missing paths
// only keeps the warning from repeating; a missing file is looked for again at each load.
struct ClipCache {
    std::map<std::string, AudioClipPtr, std::less<>> clips;
    std::set<std::string, std::less<>> missing;
};
ClipCache& cache() {
    static ClipCache c;
    return c;
}
}  // namespace

// Defined here because destroying the owned Impl needs its full type, which Audio.h only declares.
AudioClip::~AudioClip() = default;

AudioClip::Impl::~Impl() {
    freeChunks();
}

void AudioClip::Impl::freeChunks() {
    // Zero means that the mixer is closed, as it can be when the static cache is destroyed at
    // exit. The pointers are then dropped without calling into the mixer.
    bool open = Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
    for (auto& [p, c] : pitched)
        if (open && c) Mix_FreeChunk(static_cast<Mix_Chunk*>(c));
    pitched.clear();
    if (open && decoded) Mix_FreeChunk(static_cast<Mix_Chunk*>(decoded));
    decoded = nullptr;
    // Lets the clip be decoded afresh if a mixer is opened again later.
    decodeFailed = false;
}

// Reaches clips through the cache, and leaves them usable: only their chunks go, and chunk() can
// make them again.
void AudioClip::Impl::freeAll() {
    for (auto& [path, clip] : cache().clips)
        if (clip->impl_) clip->impl_->freeChunks();
}

AudioClipPtr AudioClip::load(std::string_view path) {
    auto& c = cache();
    if (auto it = c.clips.find(path); it != c.clips.end()) return it->second;
    if (path.empty()) return nullptr;
    std::error_code ec;
    std::filesystem::path file;
    // The first extension that exists wins, so a .wav hides an .ogg of the same name.
    for (const char* ext : {".wav", ".ogg", ".WAV", ".OGG"}) {
        auto f = soundDir() / (std::string(path) + ext);
        if (std::filesystem::is_regular_file(f, ec)) {
            file = f;
            break;
        }
    }
    if (file.empty()) {
        if (c.missing.insert(std::string(path)).second)
            logWarning("no sound at resource path \"", path, "\"");
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The constructor is private, which rules out make_shared.
    AudioClipPtr clip(new AudioClip());
    clip->path_ = std::string(path);
    clip->file_ = file.string();
    clip->impl_ = std::make_unique<Impl>();
    clip->impl_->file = clip->file_;
    // A file with an unreadable header is still cached and returned, with length 0, so the warning
    // comes once and not at every play.
    if (!wavInfo(data, clip->length_, clip->rate_, clip->channels_) &&
        !oggInfo(data, clip->length_, clip->rate_, clip->channels_))
        logWarning("the sound ", file.string(), " is neither a readable WAV nor Ogg Vorbis file");
    c.clips.emplace(std::string(path), clip);
    return clip;
}

std::shared_ptr<AudioClip::Request> AudioClip::loadAsync(std::string_view path) {
    auto r = std::make_shared<Request>();
    r->path = std::string(path);
    AudioModule* m = AudioModule::current();
    Engine* e = Engine::tryCurrent();
    // With no module to finish the request on a later frame, it is loaded at once and returned
    // already done.
    if (!m || !e) {
        r->result = load(path);
        r->progress = 1;
        r->done = true;
        return r;
    }
    m->pending.push_back({r, e->time().frameCount + 1});
    return r;
}

int AudioClip::releaseUnused() {
    int n = 0;
    auto& c = cache().clips;
    for (auto it = c.begin(); it != c.end();) {
        // A count of 1 means that only the cache holds the clip. A playing voice holds its own
        // share, so its clip stays.
        if (it->second.use_count() == 1) {
            it = c.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

// Decoded for the mixer on first use, in the device's format.
void* AudioClip::Impl::chunk(float pitch) {
    // A failed decode is remembered, so a broken file is not read and logged again at each play.
    if (!decoded && !decodeFailed) {
        decoded = Mix_LoadWAV(file.c_str());
        if (!decoded) {
            decodeFailed = true;
            logError("cannot decode the sound ", file, ": ", Mix_GetError());
        }
    }
    if (!decoded) return nullptr;
    // Pitches are cached in whole hundredths, which bounds how many copies near-equal pitches
    // make: 1.257 becomes 126 and shares its copy with 1.26. The floor of 1 keeps the resampling
    // step above zero.
    int key = static_cast<int>(std::lround(pitch * 100));
    if (key <= 0) key = 1;
    if (key == 100) return decoded;
    if (auto it = pitched.find(key); it != pitched.end()) return it->second;
    if (pitched.size() >= 24) {  // bounded: drop the oldest variant that is not playing
        for (auto it = pitched.begin(); it != pitched.end(); ++it) {
            bool busy = false;
            // Passing -1 only asks for the number of channels. A variant in use is passed over
            // because freeing a chunk halts the channels that play it.
            for (int ch = 0; ch < Mix_AllocateChannels(-1) && !busy; ++ch)
                busy = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second;
            if (!busy) {
                Mix_FreeChunk(static_cast<Mix_Chunk*>(it->second));
                pitched.erase(it);
                break;
            }
        }
    }
    // Resampled copy: a higher pitch plays faster and higher, as a tape would.
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    auto* src = static_cast<Mix_Chunk*>(decoded);
    // The loop below reads 16-bit samples in native byte order; on a device with another format
    // the clip plays at its normal pitch.
    if (format != AUDIO_S16SYS || channels <= 0) return decoded;
    const size_t frames = src->alen / (2 * static_cast<size_t>(channels));
    const double step = key / 100.0;
    // A step of 1.5 turns 44100 frames into 29400, so the sound is shorter by the same factor as
    // it is higher.
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(static_cast<double>(frames) / step));
    // Taken from SDL's allocator because Mix_FreeChunk() later releases it with SDL's own free.
    auto* out = static_cast<Sint16*>(SDL_malloc(outFrames * channels * 2));
    if (!out) return decoded;
    const auto* in = reinterpret_cast<const Sint16*>(src->abuf);
    for (size_t f = 0; f < outFrames; ++f) {
        // Blends the two source frames around the position: at step 1.5, output frame 1 lies at
        // 1.5, halfway between frames 1 and 2. At the end both indices stop at the last frame.
        double at = static_cast<double>(f) * step;
        size_t i0 = std::min(frames - 1, static_cast<size_t>(at));
        size_t i1 = std::min(frames - 1, i0 + 1);
        double t = at - static_cast<double>(i0);
        for (int c = 0; c < channels; ++c)
            out[f * channels + c] =
                static_cast<Sint16>(in[i0 * channels + c] * (1 - t) + in[i1 * channels + c] * t);
    }
    Mix_Chunk* chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(outFrames * channels * 2));
    // No chunk took over the buffer, so it is freed here, and the unpitched sound stands in.
    if (!chunk) {
        SDL_free(out);
        return decoded;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    pitched[key] = chunk;
    return chunk;
}

// Loads the clip once, while the content is compiled, and the setter hands out that shared clip. A
// null gives an empty field; a value of another type is an error and gives no setter.
detail::Setter<AudioClipPtr> FieldCodec<AudioClipPtr>::compile(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) return detail::assign(AudioClipPtr());
    if (!j.is_string()) return ctx.error("expected a sound path such as \"Audio/Coin\""), nullptr;
    auto clip = AudioClip::load(j.get<std::string>());
    // load() warns once per path without saying who asked; this names the content file and place
    // for each field.
    if (!clip) logWarning(ctx.file(), ": ", ctx.where(), ": no sound \"", j.get<std::string>(), "\"");
    return detail::assign(clip);
}

}  // namespace sky
