#include "screens/Store.h"

sky::Ref<Store> Store::instance;

void Store::onCreate() {
    instance = this;
}
