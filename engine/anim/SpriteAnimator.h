// A sprite frame animator: clips of sprites shown one after another at a frame rate, on the
// SpriteRenderer of the same object. A clip may also give only a frame count (no sprites), for a
// look that other components read through currentFrame().
//
//   {"type": "SpriteAnimator", "clip": "Spin", "clips": [
//       {"name": "Spin", "fps": 12, "loop": true, "sprites": ["Sprites/Coin#0,0,32,32",
//       "Sprites/Coin#32,0,32,32"]}]}
//
// Frames advance after the per-frame callbacks (frame step 4) on the scaled clock. Enabling plays the
// current clip from the start when `playOnEnable` is set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace sky {

struct SpriteClip {
    std::string name;
    float fps = 12;
    bool loop = true;
    int frames = 0;  // used when there are no sprites
    std::vector<SpritePtr> sprites;

    int frameCount() const {
        return sprites.empty() ? std::max(frames, 1) : static_cast<int>(sprites.size());
    }
    float length() const { return fps > 0 ? frameCount() / fps : 0.0f; }
};

class SpriteAnimator : public Component {
public:
    std::vector<SpriteClip> clips;
    std::string clip;  // the current clip; empty: the first
    bool playOnEnable = true;

    // Plays the current clip, or the named one, from `time` seconds into it (0: its first frame).
    void play(float time = 0);
    void play(std::string_view name, float time = 0);
    // Stops on the frame shown now.
    void stop();
    bool isPlaying() const { return playing_; }
    int currentFrame() const { return frame_; }
    std::string_view currentClip() const;
    float clipTime() const { return static_cast<float>(time_); }

    void update(float seconds);

    void onEnable() override;
    void onDisable() override;

private:
    const SpriteClip* active() const;
    void show();

    bool playing_ = false;
    double time_ = 0;
    int frame_ = 0;
};

}  // namespace sky
