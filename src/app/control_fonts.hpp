#pragma once

#include <QFont>

namespace pelgor {

// The text panes' font: "Lucida Console" where it is installed, otherwise a
// monospace face with Cyrillic and box-drawing characters, at the panes'
// character height in pixels.
QFont paneFont();

// The small sans face of buttons, labels and entry fields; every caption
// fits its fixed control with it.
QFont captionFont();

}  // namespace pelgor
