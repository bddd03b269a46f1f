#pragma once

#include <QGuiApplication>
#include <memory>

namespace pelgor {

// Text needs fonts, which need an application: one off screen, so that no
// display is wanted, living while a drawing is made (none is made when the
// caller already has one).
class OffscreenApplication {
  public:
    OffscreenApplication();

  private:
    int argc_ = 1;
    char name_[11] = "pelgor-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
};

}  // namespace pelgor
