/*
 * Keeps the number of the selected card, unchecked against the page's cards.
 */
#include "screens/Strona.h"

void Strona::setIdStr(int value) {
    idStrTemp = value;
}
