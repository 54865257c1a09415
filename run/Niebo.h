// A backdrop layer of the sky (clouds, distant towns): it keeps spawning pieces from its own pool to
// the right of the view as the camera comes up to its end marker, at most MaxZespamowanych at once,
// DlugoscPrefaba apart, returning the oldest to the pool. The pieces are spawned under the layer, so
// a parallax plane above it (Plany) carries them along. The level sequencer empties every layer at
// the end of a run (Master::UsunChmury).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace sky {
class Camera;
}

class Niebo : public sky::Component {
public:
    sky::Ref<sky::Camera> myCam;                          // the follow camera's camera, taken when it starts
    sky::Ref<sky::Transform> KoniecChmur;                 // the marker at the right end of the spawned pieces
    std::vector<sky::Ref<sky::SceneObject>> Zespamowane;  // the live pieces, oldest first
    sky::TemplateRef h1;                                  // the piece (and the rotation of every piece)
    std::vector<sky::TemplateRef> Prefaby;                // pieces used in turn with OstatniPlan
    int idPref = 0;                                       // the last entry of Prefaby used
    sky::Vec3 point;                                      // the marker's last viewport position
    std::string PoolName;                                 // the pool the pieces come from
    float OffsetY = 0;                                    // viewport height of new pieces, 0 bottom, 1 top
    sky::Vec3 StartPoz;                                   // the marker's local position at the start
    float DlugoscPrefaba = 450;                           // width of one piece
    int MaxZespamowanych = 4;                             // most live pieces
    float KiedySpamowac = 1;                              // viewport x below which the next piece is needed
    bool OstatniPlan = false;                             // take the pieces from Prefaby in turn

    // Returns every piece to the pool and puts the marker back where it started.
    void Reset();

    void onStart() override;
    void onFrame() override;

private:
    bool started_ = false;
    bool told_ = false;  // a content fault of this layer has been logged
    void tell(const char* what);
};
