// The princess who rides the dragon. The component stays disabled while she rides; the dragon's
// death enables it after throwing her off: she flies until she finds the ground, lies there on its
// slope, cries once, and is burnt away by a lethal zone. Her animations' events give her voice.
// stand-in: her help caption, which waits for the screens' princess caption
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/LayerMask.h"

namespace sky {
class Animator;
}

class Princes : public sky::Component {
public:
    sky::LayerMask LayerGround;  // what counts as ground for her
    sky::Ref<sky::Transform> trans;
    sky::Ref<sky::Animator> Anim;
    bool NaZiemiT = false;                       // she lies on the ground; behind NaZiemi
    bool PodZiemia = false;                      // she was under the ground when she fell; set by the death
    std::vector<std::string> Cry, Happy, Angry;  // her cries, cheers and angry shouts
    int wybrany = 0;                             // the line drawn last

    bool getNaZiemi() const { return NaZiemiT; }
    // True: she lies down ("Deth1") and, the first time only, cries a quarter second later.
    // False: she flies ("Fly").
    void setNaZiemi(bool on);

    // Voice lines of her animations: never the index of the line before, whichever list it was from.
    void Cry1();
    void Happy1();
    void Angrry1();
    // A knock of her animation.
    void Stuk();
    // The help caption over her.
    void HelpNappis();

    void onStart() override;
    void onPhysicsStep() override;
    void onTriggerEnter(sky::Collider& other) override;

private:
    bool PierwszyRaz = false;  // she has cried once already
    float Angle = 0;           // the slope under her, degrees
    int lastIdDzw = 0;         // the last line's index, shared by the three lists

    void say(const std::vector<std::string>& lines);
    sky::Routine cryLater();
};
