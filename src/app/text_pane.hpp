#pragma once

#include <QStackedWidget>

#include <string>
#include <vector>

#include "form/pane_text.hpp"

class QPlainTextEdit;

namespace pelgor {

class LargeTextView;

// One text pane of the main window. Read-only, it shows its lines in the large
// text view, which takes any amount of text at once; unlocked for typing, the
// same lines move into an ordinary editor, and back when it is locked again.
// Both keep both scroll bars shown and the selection visible without focus.
// The pane itself takes no focus: the view or the editor does, so that each
// has its own place in the window's tab order.
class TextPane : public QStackedWidget {
    Q_OBJECT
  public:
    explicit TextPane(QWidget* parent = nullptr);

    void setLines(PaneText lines);
    void addLine(const std::string& line);
    std::vector<std::string> lines() const;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    void setWordWrap(bool wrap);

    LargeTextView* view() const { return view_; }
    // The editor while the pane is unlocked, otherwise nothing.
    QPlainTextEdit* editor() const;

  private:
    void createEditor();

    LargeTextView* view_;
    QPlainTextEdit* editor_ = nullptr;
    bool wrap_ = false;
};

}  // namespace pelgor
