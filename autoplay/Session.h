// A play session: the program's runs, one after another, each started from the menus (the Play
// button) by the player or, with the automatic player, by its clicks. It keeps what every run came to
// (distance, coins, levels beaten, how it ended) and counts the lives lost; with the automatic player
// it also plays them and clicks through the menus between them.
#pragma once

#include <string>
#include <vector>

#include "autoplay/Autoplay.h"
#include "engine/core/Core.h"

namespace skyburrow {

class Session {
public:
    enum class End {
        Playing,  // still going on
        Death,    // the life ran out and no revive was taken
        Left,     // left with the back key or the in-run menu
        Other,    // ended some other way
    };
    struct Run {
        int distance = 0;  // whole metres
        int coins = 0;     // run coins
        int levels = 0;    // levels beaten
        End end = End::Playing;
    };

    explicit Session(bool autoplay = false, Autoplay::Settings settings = {});

    // Before every frame: notes runs as they start and end and counts deaths, then lets the automatic
    // player decide (when it plays).
    void beforeFrame(sky::Engine& engine);

    // Every run so far, the last one as it stands when it is still going on.
    std::vector<Run> runs() const;
    // Lives lost (deaths handled by the run controller), revived ones included.
    int deaths() const { return deaths_; }
    Autoplay& player() { return player_; }

    static const char* endName(End end);

private:
    static Run current();

    bool autoplay_;
    Autoplay player_;
    bool started_ = false;  // the main scene has run its first frame
    bool inRun_ = false;    // the last run started has not ended yet
    bool dying_ = false;    // the current life's death is being handled
    int deaths_ = 0;
    std::vector<Run> ended_;
};

}  // namespace skyburrow
