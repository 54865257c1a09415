// Enemies killed since the program started, for the --report line: every death that pays (a soldier's
// Zabij, a mounted enemy's death) counts one.
#pragma once

namespace enemykills {

void count();
int total();

}  // namespace enemykills
