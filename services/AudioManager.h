// The sound manager: every sound effect of the game goes through it. It owns four banks of pooled
// sound sources; a caller picks the bank by the operation it calls, so sounds on different banks never
// cut each other off. A bank has four sources, of which three take turns (the cursor runs 1, 2, 0, 1,
// ...): a fourth overlapping sound on a bank cuts off the oldest. Sounds come either from a clip the
// caller holds or from a resource path that the manager loads (asynchronously, except for
// Audio2StringArrayRand). It also carries the music source, which it never touches itself: the music
// switch, the menus, the run controller and the publisher bridge drive it directly.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

class AudioManager : public sky::Component {
public:
    static constexpr int kBanks = 4;
    static constexpr int kSourcesPerBank = 4;
    // Counted loads after which unreferenced resources are released.
    static constexpr int kLoadsBeforeUnload = 300;

    sky::Ref<sky::AudioSource> MusicSource;
    sky::TemplateRef SourceTemplate;  // one sound source: an object with an audio source
    std::array<sky::Ref<sky::SceneObject>, kSourcesPerBank> Audio1, Audio2, Audio3, Audio4;
    int a1 = 0, a2 = 0, a3 = 0, a4 = 0;  // each bank's cursor: the source it used last
    static sky::Ref<AudioManager> instance;
    int LicznikT = 0;  // sounds loaded by path since the last unload, behind Licznik

    int getLicznik() const { return LicznikT; }
    // Above kLoadsBeforeUnload the counter restarts at 0 and the engine releases what nothing uses.
    void setLicznik(int value);

    // Clip plays, at once. Audio1S, Audio4S and Audio4S_3D keep the source's volume from its last play.
    // A null clip plays nothing and leaves the bank as it is.
    void Audio1S(const sky::AudioClipPtr& a, float pichx);
    void Audio2S(const sky::AudioClipPtr& a, float pichx, float Volum);
    void Audio3S(const sky::AudioClipPtr& a, float pichx, float Volum);
    void Audio4S(const sky::AudioClipPtr& a, float pichx);
    // As Audio4S, after moving the source to the world position.
    void Audio4S_3D(const sky::AudioClipPtr& a, float pichx, float poz_x, float poz_y, float poz_z);

    // Plays by resource path ("DOOR", "Audio/ZombSm"): return at once; the load finishes on a later
    // frame, and only then is the bank's next source taken, so loads take sources in the order they
    // finish. Each counts one load, even when the path names no clip (nothing is heard then). An empty
    // path (an empty draw) plays and counts nothing.
    void Audio1FromString(const std::string& String, float pichx, float Volume);
    // Loads the clip at `path` onto the music source and plays it; nothing without a music source.
    void playMusic(const char* path);
    void Audio2FromString(const std::string& String, float pichx, float Volume);
    void Audio3FromString(const std::string& String, float pichx, float Volume);
    void Audio4FromString(const std::string& String, float pichx, float Volume);
    // The routines behind them, for callers that start or await them themselves.
    sky::Routine Audio1FromStringE(std::string String, float pichx, float Volume);
    sky::Routine Audio2FromStringE(std::string String, float pichx, float Volume);
    sky::Routine Audio3FromStringE(std::string String, float pichx, float Volume);
    sky::Routine Audio4FromStringE(std::string String, float pichx, float Volume);

    // Loads "Audio/" + a name drawn from the list at once and plays it on bank 2; counted. An empty list
    // plays nothing.
    void Audio2StringArrayRand(const std::vector<std::string>& StringArray, float pichx, float Volume);
    // One of three clips on bank `ktoreZrodlo` (1 to 3; any other plays nothing) at a drawn pitch.
    void AudioRandom(const sky::AudioClipPtr& clip1, const sky::AudioClipPtr& clip2,
                     const sky::AudioClipPtr& clip3, int ktoreZrodlo, float Volum);
    // Destroys all sixteen sources; later plays find none and do nothing.
    void UsunObiekty();

    // Volume of a sound heard from `distance` world units away, `reference` being where it starts to
    // fade: min(1, reference / distance). At distance 0 (or less) it is 1, never a division by zero.
    static float DistanceVolume(float reference, float distance);
    // The same, for a sound at a world position, measured from the dragon (500 while there is none).
    static float DistanceVolumeAt(float reference, sky::Vec3 position);

    // The source at bank 1-4, index 0-3 (nullptr when the bank is not built or the source is gone).
    sky::AudioSource* source(int bank, int index) const;

    void onCreate() override;
    void onStart() override;

private:
    using Bank = std::array<sky::Ref<sky::SceneObject>, kSourcesPerBank>;
    Bank* bankObjects(int bank);
    const Bank* bankObjects(int bank) const { return const_cast<AudioManager*>(this)->bankObjects(bank); }
    int* cursor(int bank);
    // Advances the bank's cursor and returns the source it now points at (nullptr when missing).
    sky::AudioSource* nextSource(int bank);
    // Restarts the bank's next source with `clip`; a negative volume keeps the source's own.
    void playOnBank(int bank, const sky::AudioClipPtr& clip, float pitch, float volume);
    void fromString(int bank, const std::string& path, float pitch, float volume);
    sky::Routine loadAndPlay(int bank, std::string path, float pitch, float volume);
    void buildBanks();
};
