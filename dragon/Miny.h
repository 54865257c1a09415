// The dragon's face switcher (held by the dragon as Kulka::MinySkr): a switch between the normal face
// and the attack face always passes through a short blink.
#pragma once

#include <vector>

#include "engine/core/Core.h"

class Miny : public sky::Component {
public:
    std::vector<sky::Ref<sky::SceneObject>> Twarze;  // 0 normal face, 1 blink, 2 attack face
    int MinaTemp = 0;  // the face last asked for: 0 normal, 1 attack; behind Mina
    int Id = 0;        // the face the running switch ends on

    int getMina() const { return MinaTemp; }
    void setMina(int face) { MinaTemp = face; }

    // Switches to face `id` (0 normal, 1 attack) through the blink face; the newest switch decides
    // the face every running blink ends on.
    void ZmienTwarz(int id);

private:
    sky::Routine blink();
    void show(int face);
};
