/*
 * Budowla frees its parts by ending their kinematic state. Demage hides parts by index, taking
 * them from the front of a shuffled list. Resetuj draws that list, and Uszkodzony starts from its
 * first entry each time, so heavier damage adds to the parts already hidden.
 */
#include "run/Budowla.h"

#include <algorithm>

#include "engine/core/Register.h"
#include "engine/physics/Rigidbody.h"

void Budowla::Rozwalona() {
    for (const auto& part : Czesci)
        if (sky::Rigidbody* body = part.get()) body->setKinematic(false);
}

void Demage::Resetuj() {
    for (const auto& part : Czesci)
        if (part) part->setActive(true);
    const int n = static_cast<int>(Czesci.size());
    Kolejnosc.resize(static_cast<size_t>(n));
    // Starts from 0, 1, 2 and so on, then shuffles from the back: each place swaps with one drawn
    // at or below it, so every index stays in the list exactly once.
    for (int i = 0; i < n; ++i) Kolejnosc[static_cast<size_t>(i)] = i;
    for (int i = n - 1; i > 0; --i)
        std::swap(Kolejnosc[static_cast<size_t>(i)],
                  Kolejnosc[static_cast<size_t>(sky::Random::range(0, i + 1))]);
}

void Demage::Uszkodzony(float value) {
    // The number of parts to hide: 0.6 hides one, 0.4 two, 0.1 three, and anything above 0.75
    // none.
    int hide = 0;
    if (value > 0.5f && value < 0.75f)
        hide = 1;
    else if (value > 0.25f && value < 0.5f)
        hide = 2;
    else if (value < 0.25f)
        hide = 3;
    // Only what the order names: an order not drawn yet, or short, hides less.
    for (size_t i = 0; i < static_cast<size_t>(hide) && i < Kolejnosc.size(); ++i) {
        const int k = Kolejnosc[i];
        // Kolejnosc is also a registered field and may hold indices that do not fit Czesci; those
        // are skipped.
        if (k < 0 || static_cast<size_t>(k) >= Czesci.size()) continue;
        if (sky::SceneObject* part = Czesci[static_cast<size_t>(k)].get()) part->setActive(false);
    }
}

SKY_COMPONENT(Budowla) {
    t.field("Czesci", &Budowla::Czesci).method("Rozwalona", &Budowla::Rozwalona);
}

SKY_COMPONENT(Demage) {
    t.field("Czesci", &Demage::Czesci)
        .field("Kolejnosc", &Demage::Kolejnosc)
        .method("Resetuj", &Demage::Resetuj)
        .method("Uszkodzony", &Demage::Uszkodzony);
}
