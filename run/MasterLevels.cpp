// The level sequencer part of the run controller; only partly built so far: the operations exist so
// that their callers land, and do nothing yet.
#include "run/Master.h"

void Master::NazwyLeweli_Latwe() {}
void Master::NazwaLeweli_Trudne() {}
void Master::LosujZestawLatwy() {}
void Master::LosujZestawTrudny() {}
void Master::WczytajTeren() {}
int Master::KtorySwiat(int) { return 0; }
std::string Master::KtoryZamek(int, int) { return {}; }
void Master::UsunTeren() {}
void Master::UsunTerenyOpozz() {}
void Master::UsunWszystkiTereny() {}
void Master::UsunChmury() {}
