/*
 * Puts a drawn clip and pitch on the object's own audio source and plays it. Both stay on the
 * source afterwards, and a missing source is checked before any clip is drawn.
 */
#include "services/SoundAnim.h"

#include "services/AudioKontener.h"

void SoundAnim::PlaySound() {
    sky::AudioSource* source = getComponent<sky::AudioSource>();
    if (!source) {
        if (warned_) return;
        warned_ = true;
        sky::logWarning("SoundAnim on \"", object().name(), "\" has no audio source to play on");
        return;
    }
    sky::AudioClipPtr clip = AudioKontener::drawClip(Klipy);
    if (!clip) return;
    source->clip = clip;
    source->pitch = sky::Random::range(0.89f, 1.11f);
    source->play();
}

SKY_COMPONENT(SoundAnim) {
    t.field("Klipy", &SoundAnim::Klipy).method("PlaySound", &SoundAnim::PlaySound);
}
