#include "engine/core/Core.h"
int main() { sky::Engine e; e.step(10); return 0; }
