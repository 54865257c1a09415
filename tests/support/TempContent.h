// Throw-away folders for tests: the engine's TempFolder (see engine/testing/TempFolder.h), and a
// TempContent, one laid out as a content folder for tests that need scene and template files of
// their own.
#pragma once

#include <filesystem>

#include "engine/testing/TempFolder.h"

namespace testsupport {

using sky::test::TempFolder;

class TempContent : public TempFolder {
public:
    TempContent() : TempFolder("skyburrow-content") { std::filesystem::create_directories(dir() / "scenes"); }
};

}  // namespace testsupport
