// The lucky bag's coin draw.
// stand-in: the lucky bag's panel and buttons; only its draw is here
#pragma once

class LuckyBag {
public:
    // 100 coins six times in ten, 200 three times in ten, 300 once in ten.
    static int GetAward();
};
