/*
 * Plays sound effects through four banks of audio sources, and music through a source of its own.
 * onStart builds the banks as child objects; from then on each effect takes the next source of its
 * bank, stops it, sets it up and plays it, so a busy bank cuts off its own earlier sounds. Callers
 * pass a loaded clip, a path that a routine loads first, or a list to draw from. Plays that load
 * their clip by name also advance a counter that now and then unloads unused resources.
 */
#include "services/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "services/ObiektyManager.h"

sky::Ref<AudioManager> AudioManager::instance;

void AudioManager::onCreate() {
    instance = this;
}

void AudioManager::onStart() {
    buildBanks();
}

// Index by index, each index once for every bank, so the children come out Audio1_0, Audio2_0, ...
void AudioManager::buildBanks() {
    sky::Engine& engine = sky::Engine::current();
    const sky::Template* tmpl = SourceTemplate.get();
    if (!tmpl)
        sky::logError("AudioManager on \"", object().name(), "\": no sound source template \"",
                      SourceTemplate.path(), "\"; the banks get bare sources");
    for (int index = 0; index < kSourcesPerBank; ++index) {
        for (int bank = 1; bank <= kBanks; ++bank) {
            sky::SceneObject* o = nullptr;
            if (tmpl) {
                o = engine.instantiate(*tmpl, &object());
            } else {
                o = engine.createObject("", &object());
                o->addComponent<sky::AudioSource>();
            }
            o->setName("Audio" + std::to_string(bank) + "_" + std::to_string(index));
            (*bankObjects(bank))[static_cast<size_t>(index)] = o;
        }
    }
}

// Banks are numbered from 1. buildBanks and UsunObiekty use the result without a null check, so
// kBanks must not exceed the cases here.
AudioManager::Bank* AudioManager::bankObjects(int bank) {
    switch (bank) {
        case 1:
            return &Audio1;
        case 2:
            return &Audio2;
        case 3:
            return &Audio3;
        case 4:
            return &Audio4;
        default:
            return nullptr;
    }
}

int* AudioManager::cursor(int bank) {
    switch (bank) {
        case 1:
            return &a1;
        case 2:
            return &a2;
        case 3:
            return &a3;
        case 4:
            return &a4;
        default:
            return nullptr;
    }
}

// Returns nullptr for a bank or index out of range and for an empty slot, so a sound asked for
// before the banks are built is dropped quietly.
sky::AudioSource* AudioManager::source(int bank, int index) const {
    const Bank* objects = bankObjects(bank);
    if (!objects || index < 0 || index >= kSourcesPerBank) return nullptr;
    sky::SceneObject* o = (*objects)[static_cast<size_t>(index)].get();
    return o ? o->getComponent<sky::AudioSource>() : nullptr;
}

sky::AudioSource* AudioManager::nextSource(int bank) {
    // The cursor moves before it is used: from 0 the turns go 1, 2, 0, 1. It moves even when the
    // slot turns out to have no source.
    int* c = cursor(bank);
    if (!c) return nullptr;
    // Only sources 0 to 2 take turns; source 3 of each bank is built but never played.
    *c = *c < 2 ? *c + 1 : 0;
    return source(bank, *c);
}

void AudioManager::playOnBank(int bank, const sky::AudioClipPtr& clip, float pitch, float volume) {
    sky::AudioSource* s = nextSource(bank);
    if (!s) return;
    s->stop();
    s->clip = clip;
    s->pitch = pitch;
    // A negative volume keeps what the source last had. After a path play at 0.4 on a source of
    // bank 1, an Audio1S that lands on the same source also plays at 0.4.
    if (volume >= 0) s->volume = volume;
    s->play();
}

void AudioManager::Audio1S(const sky::AudioClipPtr& a, float pichx) {
    if (a) playOnBank(1, a, pichx, -1);
}

void AudioManager::Audio2S(const sky::AudioClipPtr& a, float pichx, float Volum) {
    if (a) playOnBank(2, a, pichx, Volum);
}

void AudioManager::Audio3S(const sky::AudioClipPtr& a, float pichx, float Volum) {
    if (a) playOnBank(3, a, pichx, Volum);
}

void AudioManager::Audio4S(const sky::AudioClipPtr& a, float pichx) {
    if (a) playOnBank(4, a, pichx, -1);
}

// Like a play on bank 4 with the volume kept, but the source is first moved to the given position.
// It stays there afterwards, until a later call moves it.
void AudioManager::Audio4S_3D(const sky::AudioClipPtr& a, float pichx, float poz_x, float poz_y,
                              float poz_z) {
    if (!a) return;
    sky::AudioSource* s = nextSource(4);
    if (!s) return;
    s->transform().setPosition({poz_x, poz_y, poz_z});
    s->stop();
    s->clip = a;
    s->pitch = pichx;
    s->play();
}

void AudioManager::Audio1FromString(const std::string& String, float pichx, float Volume) {
    fromString(1, String, pichx, Volume);
}
// Loads the clip in the call itself, not in a routine. The music source is outside the banks, so
// effects never take it over.
void AudioManager::playMusic(const char* path) {
    sky::AudioSource* music = MusicSource.get();
    if (!music) return;
    music->clip = sky::AudioClip::load(path);
    music->play();
}

void AudioManager::Audio2FromString(const std::string& String, float pichx, float Volume) {
    fromString(2, String, pichx, Volume);
}
void AudioManager::Audio3FromString(const std::string& String, float pichx, float Volume) {
    fromString(3, String, pichx, Volume);
}
void AudioManager::Audio4FromString(const std::string& String, float pichx, float Volume) {
    fromString(4, String, pichx, Volume);
}

// The four E forms start nothing themselves: they hand the routine to the caller, who can run it
// or wait for it. The forms without E start it on this component and return at once.
sky::Routine AudioManager::Audio1FromStringE(std::string String, float pichx, float Volume) {
    return loadAndPlay(1, std::move(String), pichx, Volume);
}
sky::Routine AudioManager::Audio2FromStringE(std::string String, float pichx, float Volume) {
    return loadAndPlay(2, std::move(String), pichx, Volume);
}
sky::Routine AudioManager::Audio3FromStringE(std::string String, float pichx, float Volume) {
    return loadAndPlay(3, std::move(String), pichx, Volume);
}
sky::Routine AudioManager::Audio4FromStringE(std::string String, float pichx, float Volume) {
    return loadAndPlay(4, std::move(String), pichx, Volume);
}

void AudioManager::fromString(int bank, const std::string& path, float pitch, float volume) {
    if (path.empty()) return;  // an empty draw: there is nothing to load
    startRoutine(loadAndPlay(bank, path, pitch, volume));
}

// The path is taken by value because the routine outlives the call that made it; a reference could
// dangle once the load is awaited.
sky::Routine AudioManager::loadAndPlay(int bank, std::string path, float pitch, float volume) {
    // Checked here as well, since the E forms come straight here without passing fromString.
    if (path.empty()) co_return;
    auto request = sky::AudioClip::loadAsync(path);
    co_await sky::WaitAsync{request};
    // The source is taken only now, so loads finishing in one frame take consecutive sources.
    sky::AudioSource* s = nextSource(bank);
    if (s) {
        // A path with no clip behind it leaves the source silent, cutting off what it played.
        s->stop();
        s->clip = request->result;
        s->pitch = pitch;
        s->volume = volume;
        s->play();
    }
    // The load is counted even when the bank had no source to play it.
    setLicznik(getLicznik() + 1);
}

void AudioManager::Audio2StringArrayRand(const std::vector<std::string>& StringArray, float pichx,
                                         float Volume) {
    if (StringArray.empty()) return;
    const std::string& name =
        StringArray[static_cast<size_t>(sky::Random::range(0, static_cast<int>(StringArray.size())))];
    // Entries are bare names: "Roar" loads "Audio/Roar". The load happens within the call, so the
    // sound starts without waiting for a routine.
    sky::AudioClipPtr clip = sky::AudioClip::load("Audio/" + name);
    sky::AudioSource* s = nextSource(2);
    if (s) {
        s->stop();
        s->clip = clip;
        s->pitch = pichx;
        s->volume = Volume;
        s->play();
    }
    setLicznik(getLicznik() + 1);
}

void AudioManager::AudioRandom(const sky::AudioClipPtr& clip1, const sky::AudioClipPtr& clip2,
                               const sky::AudioClipPtr& clip3, int ktoreZrodlo, float Volum) {
    // Bank 4 is not accepted here, although it exists.
    if (ktoreZrodlo < 1 || ktoreZrodlo > 3) return;
    // Each clip has one chance in three. If the drawn one is null nothing plays, and there is no
    // second draw.
    const int pick = sky::Random::range(0, 3);
    const sky::AudioClipPtr& clip = pick == 0 ? clip1 : pick == 1 ? clip2 : clip3;
    const float pitch = sky::Random::range(0.832f, 1.111f);
    if (clip) playOnBank(ktoreZrodlo, clip, pitch, Volum);
}

// Destroys the objects of the banks, including the sources that take no turns; the music source is
// left alone.
void AudioManager::UsunObiekty() {
    for (int bank = 1; bank <= kBanks; ++bank)
        for (auto& o : *bankObjects(bank))
            if (o) sky::destroy(o.get());
}

void AudioManager::setLicznik(int value) {
    LicznikT = value;
    // The limit itself is still allowed: with a limit of 10, the eleventh load resets the count to
    // 0 and unloads.
    if (value > kLoadsBeforeUnload) {
        LicznikT = 0;
        sky::Engine::current().unloadUnusedResources();
    }
}

float AudioManager::DistanceVolume(float reference, float distance) {
    if (!(distance > 0)) return 1;  // also NaN: full volume rather than silence or a fault
    // Full volume up to the reference distance, then falling in inverse proportion: with a
    // reference of 5, a distance of 10 gives 0.5, and a distance of 2 gives 2.5, capped to 1.
    return std::min(1.0f, reference / distance);
}

float AudioManager::DistanceVolumeAt(float reference, sky::Vec3 position) {
    return DistanceVolume(reference, ObiektyManager::OdlegloscOdP(position));
}

// Licznik is registered with its setter, so setting it by name can trigger the unload, whereas
// LicznikT is the bare number.
SKY_COMPONENT(AudioManager) {
    t.field("MusicSource", &AudioManager::MusicSource)
        .field("SourceTemplate", &AudioManager::SourceTemplate)
        .field("Audio1", &AudioManager::Audio1)
        .field("Audio2", &AudioManager::Audio2)
        .field("Audio3", &AudioManager::Audio3)
        .field("Audio4", &AudioManager::Audio4)
        .field("a1", &AudioManager::a1)
        .field("a2", &AudioManager::a2)
        .field("a3", &AudioManager::a3)
        .field("a4", &AudioManager::a4)
        .field("LicznikT", &AudioManager::LicznikT)
        .property("Licznik", &AudioManager::getLicznik, &AudioManager::setLicznik)
        .method("UsunObiekty", &AudioManager::UsunObiekty);
}
