// The screen manager; only partly built so far: the current menu page, the castle window a run's
// dragon starts at, the in-run pause button, the page setter (the pages' own routines, such as the
// run teardown of page 6, come with the screens) and the back key on the run page.
#pragma once

#include "engine/core/Core.h"

class IntManager : public sky::Component {
public:
    int PodstronT = 0;                     // the current menu page, -3 to 7; 7 while a run is on
    sky::Ref<sky::Transform> Okno;         // the castle window of the main page
    sky::Ref<sky::Transform> ButtonPauza;  // the in-run pause button

    int getPodstrona() const { return PodstronT; }
    void setPodstrona(int value);

    // The back key. On the run page: pauses, or, when paused, resumes and leaves the run; the other
    // pages come with the screens.
    void ExitEscape();
};
