/*
 * Gives the pop-up window calls empty bodies; OknoTemp stays as it was.
 */
#include "screens/Okna.h"

void Okna::SkasujOkno() {}
void Okna::OtworzCloudOkno() {}
void Okna::OtworzCloudOknoPodczGry() {}
