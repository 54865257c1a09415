// The in-run banner: it keeps the two lines and the shake flag of the last banner asked for during a
// run.
// stand-in: the in-run banner, with its sound and the banner strip
#pragma once

#include <string>

#include "engine/core/Core.h"

class TabliceInfo : public sky::Component {
public:
    std::string Napis1, Napis2;  // the lines of the last banner asked for
    bool Shake = false;
    int bannersAsked = 0;  // banners asked for during runs

    // Shows a banner with two lines, shaken or not; nothing outside a run.
    void StworzTablice(std::string napis1, std::string napis2, bool czyShake);
};
