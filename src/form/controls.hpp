/*
 * Builds the enum of the window's controls from one macro list, which controlName expands again
 * for the names. Both expansions keep the list's order, so an enum value is also the index of its
 * name: Button1 is 0, Button3 is 2. Adding a control means one more X(...) entry, and the form's
 * design table must gain a matching row to compile.
 */
#pragma once

#include <string_view>

namespace pelgor {

// Every control of the main window, named as the form names it (rows kept by hand).
// clang-format off
#define PELGOR_CONTROLS(X)                                                                  \
    X(Button1) X(Button2) X(Button3) X(Button4) X(Button5) X(Button6) X(Button7) X(Button8) \
    X(Button9) X(Button10) X(Button11) X(Button12) X(Button13) X(Button14) X(Button15)      \
    X(Button16) X(Button17) X(Button18) X(Button19)                                         \
    X(BitBtn1)                                                                              \
    X(Edit1) X(Edit2) X(Edit3) X(Edit4) X(Edit5) X(Edit6) X(Edit7) X(Edit8) X(Edit9)        \
    X(Edit10) X(Edit11) X(Edit12) X(Edit13) X(Edit14) X(Edit15) X(Edit16) X(Edit17)         \
    X(Edit18) X(Edit19) X(Edit20) X(Edit21) X(Edit22) X(Edit23) X(Edit24) X(Edit25)         \
    X(Edit26) X(Edit27) X(Edit28)                                                           \
    X(Label1) X(Label2) X(Label3) X(Label4) X(Label5) X(Label6) X(Label7) X(Label8)         \
    X(Label9) X(Label10) X(Label11) X(Label12) X(Label13) X(Label14) X(Label15) X(Label16)  \
    X(Label17) X(Label18) X(Label19) X(Label20) X(Label21) X(Label22) X(Label23) X(Label24) \
    X(Label25) X(Label26) X(Label27) X(Label28) X(Label29) X(Label30) X(Label31) X(Label32) \
    X(Label33) X(Label34)                                                                   \
    X(CheckBox1)                                                                            \
    X(Memo1) X(Memo2) X(Memo3)                                                              \
    X(Panel1)
// clang-format on

enum class Control {
#define PELGOR_CONTROL_ENUM(name) name,
    PELGOR_CONTROLS(PELGOR_CONTROL_ENUM)
#undef PELGOR_CONTROL_ENUM
};

// Counts from the last entry, so Panel1 must stay at the end of the list: it has the value 86,
// which gives 87. A control listed after it would be left out of the count.
inline constexpr int ControlCount = static_cast<int>(Control::Panel1) + 1;

// The form's name of a control ("Button3"), also the Qt objectName.
std::string_view controlName(Control control);

}  // namespace pelgor
