// A breakable rock or bush: the dragon, a blast or a breaking fire knocks a physical piece out of
// it, with splinters, a shake and a sound, and the break counts towards the destruction combo.
#pragma once

#include <string>

#include "engine/core/Core.h"

class Kamien : public sky::Component {
public:
    sky::Ref<sky::SceneObject> DoWylaczenia;   // the intact look; hidden, the dragon no longer breaks it
    const sky::Template* KamienObj = nullptr;  // the piece knocked out, loaded when it starts
    sky::Color KolorPartik{0.5f, 0.5f, 0.5f, 1};
    std::string NazwaKamienia = "KamienFiz";
    std::string Dzwiek = "derbis2";
    float SilaOdrzut = 80;  // the push back on the dragon
    bool Puch = false;      // a wool burst when the dragon breaks it
    bool Liscie = false;    // a leaf burst
    sky::Ref<sky::Transform> PuchCel;
    float PuchSize = 14;
    float PuchSpeed = 1500;
    sky::Ref<sky::Transform> Srodek;  // where the dragon knocks the piece out; none: the rock itself

    void onStart() override;
    void onTriggerEnter(sky::Collider& other) override;

private:
    void burst(sky::Vec3 at, const sky::TemplateRef& effect);
    void breakUp(sky::SceneObject* piece);
    bool broken_ = false;  // a second contact in the same step finds it already broken
};
