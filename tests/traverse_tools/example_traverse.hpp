#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "support/temp_folder.hpp"
#include "support/test_data.hpp"
#include "traverse_tools/folder_traverse.hpp"

namespace pelgor::testing {

// A folder holding the test example's catalogue and sheet in their normal
// layouts, as a computation leaves them.
inline void writeNormalExample(const TempFolder& folder) {
    folder.write("Obcat.txt", readTestData("example/Obcat.normal.txt"));
    folder.write("Thdat.txt", readTestData("example/Thdat.normal.txt"));
}

// The traverse of a folder whose files are in their normal layouts; a stop
// fails the test that needed it.
inline ComputedTraverse computedFolder(const TempFolder& folder) {
    auto computed = computeFolderTraverse(folder.path(), defaultTolerances());
    if (const auto* stop = std::get_if<Stop>(&computed)) {
        throw std::runtime_error("stopped: " + stop->message);
    }
    return std::get<ComputedTraverse>(std::move(computed));
}

// The test example's traverse, read from such a folder, to change and compute.
class ExampleTraverse : public ::testing::Test {
  protected:
    void SetUp() override {
        writeNormalExample(folder);
        traverse = computedFolder(folder).traverse;
    }

    ComputedTraverse computed() const {
        return *adjustByCompassRule(traverse, defaultTolerances());
    }

    TempFolder folder;
    Traverse traverse;
};

}  // namespace pelgor::testing
