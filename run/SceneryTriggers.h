// The coin trigger of the gold bomb, the bombs' physics push, and the small breakables that fire
// or blasts turn into splinters.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"

// Drops a coin pack at every fence, tree, house, destroyer-only object or enemy it passes, and
// leaves the object standing.
class TrigerGold : public sky::Component {
public:
    sky::TemplateRef Cpack0, Cpack1, Cpack2;

    void onStart() override;
    void onTriggerEnter(sky::Collider& other) override;
};

// Pushes every loose body it touches away from a point below the blast.
class TrigerBombaFiz : public sky::Component {
public:
    void onTriggerEnter(sky::Collider& other) override;
};

// A configurable breakable: the dragon (or the layer set here), fire or a blast breaks it once into
// fragments thrown away from the hitter.
class OnTrigRozw : public sky::Component {
public:
    std::vector<sky::Ref<sky::SceneObject>> DoWylaczenia;  // the intact look, hidden when it breaks
    std::vector<sky::Ref<sky::SceneObject>> Wlaczenia;     // the broken look, shown then
    bool Rozwalone = false;
    sky::Ref<sky::Transform> Srodek;  // where its effects appear
    std::vector<std::string> Dzwiek;  // break sounds, one drawn at random
    int KoliderLayer = 12;
    std::vector<std::string> Odlamki;                  // fragment templates under "Prefab/"
    std::vector<sky::Ref<sky::Transform>> OdlamkiPoz;  // where each fragment starts
    sky::Color OdlamkiKolor = sky::Color::white();
    float WielkoscOdlam = 15;
    bool ExploParticle = false;
    bool Dym = false;
    float DymSize = 0;
    float ForceRotationOdlamki = 600;

    void onTriggerEnter(sky::Collider& other) override;
    void Rozwal(sky::Vec3 hitter);
};

// A small breakable a blast turns into splinters.
class Rozw : public sky::Component {
public:
    std::string Dzwiek;
    sky::Color Kolor = sky::Color::white();

    void onTriggerEnter(sky::Collider& other) override;
};

class rozw24 : public sky::Component {
public:
    bool CzyDrewno = false;  // wood splinters, else stone ones
    float SizeSkr = 10;
    sky::Color MojKolor = sky::Color::white();

    void onTriggerEnter(sky::Collider& other) override;
};

// Carries a particle template; nothing reads it.
class Rozwalacz : public sky::Component {
public:
    sky::TemplateRef Partikle1;
};
