#include "screens/Okna.h"

// The windows themselves come with the screens.
void Okna::SkasujOkno() {}
void Okna::OtworzCloudOkno() {}
void Okna::OtworzCloudOknoPodczGry() {}
