// The object registry; only partly built so far: the text table that the cloud prompt reads.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"

class ObiektyManager : public sky::Component {
public:
    static sky::Ref<ObiektyManager> instance;

    std::vector<std::string> Teksty = std::vector<std::string>(200);  // the current text table

    void onCreate() override;
};
