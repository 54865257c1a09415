/*
 * Gives the shop card an empty set-up step that leaves its fields unchanged.
 */
#include "screens/ItemStore.h"

void ItemStore::StartSetup() {}
