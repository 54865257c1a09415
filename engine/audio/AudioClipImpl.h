// The mixer's side of a clip: its decoded samples and pitched copies.
#pragma once

#include <map>
#include <string>

#include "engine/audio/Audio.h"

namespace sky {

struct AudioClip::Impl {
    std::string file;
    void* decoded = nullptr;  // Mix_Chunk
    bool decodeFailed = false;
    std::map<int, void*> pitched;  // pitch × 100 -> Mix_Chunk
    ~Impl();
    // The chunk to play at this pitch (nullptr when the clip cannot be decoded).
    void* chunk(float pitch);
    void freeChunks();
    // Frees the mixer's chunks of every cached clip (before the mixer closes).
    static void freeAll();
};

}  // namespace sky
