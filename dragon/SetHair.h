// A figure's random hairstyle: when it starts it shows one of its hairstyles, tinted with one of its
// hair colours. Prince figures share the same pick (`showHair`).
#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace sky {
class SpriteRenderer;
}

// Shows hairstyle `which` tinted with colour `colour` of `colours` and hides every other one; a
// colour out of range leaves the tint as it is.
void showHair(const std::vector<sky::Ref<sky::SpriteRenderer>>& styles,
              const std::vector<sky::Color>& colours, int which, int colour);
// Shows a hairstyle and a colour drawn at random.
void showRandomHair(const std::vector<sky::Ref<sky::SpriteRenderer>>& styles,
                    const std::vector<sky::Color>& colours);

class SetHair : public sky::Component {
public:
    std::vector<sky::Ref<sky::SpriteRenderer>> Wlosy;  // one sprite per hairstyle
    std::vector<sky::Color> Kolory;                    // hair colours

    void onStart() override;
    void SetHead(int ktoreWlosy, int Kolor);
};
