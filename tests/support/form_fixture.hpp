#pragma once

#include <gtest/gtest.h>

#include "commands/handler_table.hpp"
#include "form/main_form.hpp"
#include "support/recording_window.hpp"
#include "support/temp_folder.hpp"

namespace pelgor::testing {

// A session as the user starts it: the window after FormCreate, a fresh
// folder on disk (not yet chosen as the working directory).
class FormFixture : public ::testing::Test {
  protected:
    FormFixture() : form(window, handlerTable()) { form.FormCreate(); }

    // Chooses the folder the way the first read command does, and forgets
    // the boxes that showed.
    void chooseFolder() {
        form.session.WorkingDirectory = folder.path().string();
        window.clearShown();
    }

    TempFolder folder;
    RecordingWindow window;
    MainForm form;
};

}  // namespace pelgor::testing
