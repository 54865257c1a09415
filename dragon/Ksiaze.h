// A rescued prince riding in a saddle of the dragon's body: the dragon seats him when a carriage is
// wrecked, and a rope takes him off again.
// stand-in: the prince's hair, his ducking and bracing, his grab sound, his rope animation and sparkle
#pragma once

#include "engine/core/Core.h"

class KulaOgon;
class Kulka;

class Ksiaze : public sky::Component {
public:
    sky::Ref<::KulaOgon> KulaOgon;  // the saddle segment he sits in; set when he is caught
    sky::Ref<Kulka> KulkaSkr;       // the dragon he rides; set when he is caught

    // Seats him; the dragon has set KulaOgon and KulkaSkr first. Without a dragon he takes the
    // saddle's.
    void WlaczLudka();
    // He has been hung on a rope.
    void NaLinie() {}
};
