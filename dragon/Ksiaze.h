// A rescued prince riding in a saddle of the dragon's body: the dragon seats him when a carriage is
// wrecked, and a rope takes him off again. He ducks when the dragon burrows, braces when it lands,
// and shows a hairstyle of his own.
#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

namespace sky {
class Animator;
class SpriteRenderer;
}  // namespace sky

class KulaOgon;
class Kulka;

class Ksiaze : public sky::Component {
public:
    std::vector<sky::Ref<sky::SpriteRenderer>> Wlosy;  // one sprite per hairstyle
    std::vector<sky::Color> Kolory;                    // hair colours
    sky::Ref<sky::Animator> Anim;
    sky::Ref<::KulaOgon> KulaOgon;      // the saddle segment he sits in; set when he is caught
    sky::Ref<Kulka> KulkaSkr;           // the dragon he rides; set when he is caught
    sky::AudioClipPtr DzwiekCheckpont;  // played when he is handed to a rope

    // Seats him; the dragon has set KulaOgon and KulkaSkr first. Without a dragon he takes the
    // saddle's.
    void WlaczLudka();
    // He has been hung on a rope: a sparkle, a chime, and his rope animation.
    void NaLinie();
    // The dragon's finger went down (true) or it landed (false).
    void Dotkniety(bool isDotyk);
    // Shows hairstyle `ktoreWlosy` tinted with colour `Kolor`.
    void SetHead(int ktoreWlosy, int Kolor);

    void onStart() override;
    void onDisable() override;
    void onTriggerEnter(sky::Collider& other) override;
    void onTriggerExit(sky::Collider& other) override;

private:
    bool listening_ = false;
    void stopListening();
};
