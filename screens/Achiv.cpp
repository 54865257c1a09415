/*
 * The achievement check has an empty body, so calling it changes nothing.
 */
#include "screens/Achiv.h"

void Achiv::CheckIfIsDone() {}
