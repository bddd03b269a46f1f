#pragma once

#include <functional>

class QObject;

namespace pelgor {

class TfMain;

// Calls `then` after every click of a button of the form, once the form's
// own handler has run, and after a change of the working folder, while
// `context` lives: the buttons added beside the form follow what the click
// changed (the folder, the last computation).
void afterFormButtonClicks(TfMain& window, QObject* context, const std::function<void()>& then);

}  // namespace pelgor
