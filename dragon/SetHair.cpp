/*
 * Picks a style index and a colour index, then walks the whole style list so that only the match
 * stays active. SetHead takes the same path with the caller's indices. Neither pick is stored.
 */
#include "dragon/SetHair.h"

#include "engine/core/Register.h"
#include "engine/render/Shapes.h"

void showHair(const std::vector<sky::Ref<sky::SpriteRenderer>>& styles,
              const std::vector<sky::Color>& colours, int which, int colour) {
    // An index of -1, as drawn for an empty palette, fails this test and the sprite keeps its
    // colour.
    const bool tinted = colour >= 0 && colour < static_cast<int>(colours.size());
    for (size_t i = 0; i < styles.size(); ++i) {
        sky::SpriteRenderer* hair = styles[i].get();
        if (!hair) continue;
        // An index outside the list matches no entry, which hides every style.
        const bool shown = static_cast<int>(i) == which;
        hair->object().setActive(shown);
        if (shown && tinted) hair->setColor(colours[static_cast<size_t>(colour)]);
    }
}

void showRandomHair(const std::vector<sky::Ref<sky::SpriteRenderer>>& styles,
                    const std::vector<sky::Color>& colours) {
    // With no styles there is no index to draw.
    if (styles.empty()) return;
    const int which = sky::Random::range(0, static_cast<int>(styles.size()));
    const int colour = colours.empty() ? -1 : sky::Random::range(0, static_cast<int>(colours.size()));
    showHair(styles, colours, which, colour);
}

void SetHair::onStart() {
    showRandomHair(Wlosy, Kolory);
}

void SetHair::SetHead(int ktoreWlosy, int Kolor) {
    showHair(Wlosy, Kolory, ktoreWlosy, Kolor);
}

SKY_COMPONENT(SetHair) {
    t.field("Wlosy", &SetHair::Wlosy).field("Kolory", &SetHair::Kolory);
}
