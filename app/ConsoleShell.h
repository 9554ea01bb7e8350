#pragma once
// CConsoleShell: the program's shell while it runs from the command line (an export, a hand
// history drawn or listed). There is nobody to answer a message box, so a message goes to the error
// output as one line and is answered "cancel" (or "no"). Texts are measured by the Qt platform as
// in the editor.

#include "qt/QtShell.h"

#include <iosfwd>
#include <string>

namespace potflow {

class CConsoleShell : public CQtShell {
public:
    explicit CConsoleShell(std::ostream& errors) : m_errors(errors) {}
    int MessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                   MessageButtons buttons) override;

    // Qt's own warnings (a missing runtime folder, fonts, the platform) would mix with the one line
    // a failed command writes, which scripts read: only critical and fatal messages come through
    // from then on.
    static void QuietenQt();

private:
    std::ostream& m_errors;
};

} // namespace potflow
