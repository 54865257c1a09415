// The small click behaviours of the menu strips, the tower pages and the pause window. Each one's
// click sets the screen manager's page (Master.intManagerSkr) and tells the publisher bridge and
// panels what happens.
#pragma once

#include "engine/core/Core.h"

// Play, from the main page.
class btnStart : public sky::Component {
public:
    void OnClick();
};

// Play, from the tower pages: leave the tower, then the run.
class btn_StartZMenu : public sky::Component {
public:
    void OnClick();
};

// A page button, told apart by its page `Id` (5 leaves the tower for the main page).
class Btn_Id : public sky::Component {
public:
    int Id = 0;
    void OnClick();
};

// The in-run pause button, the pause window's resume and its leave-the-run button.
class BtnPauza : public sky::Component {
public:
    void OnClick();
};
class BtnContinue : public sky::Component {
public:
    void OnClick();
};
class Btn_MenuZgry : public sky::Component {
public:
    void OnClick();
};
