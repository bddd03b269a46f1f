#pragma once

#include "compute/computation.hpp"
#include "form/main_form.hpp"

namespace pelgor {

// The main window as the front end of the commands that read the input
// files: the normalizations are clicks of its buttons Button7 and Button8,
// messages are its information boxes, the listing grows in Memo3.
class FormFrontEnd : public ComputationFrontEnd {
  public:
    explicit FormFrontEnd(MainForm& form) : form_(form) {}

    std::optional<NormalizedInputs> normalizeInputs() override;
    void inform(const std::string& message) override;
    bool agreeToOpenEnd(const std::string& endName) override;
    void inputsNormalized() override;
    void clearListing() override;
    void addListingLine(std::string_view line) override;

  private:
    MainForm& form_;
};

}  // namespace pelgor
