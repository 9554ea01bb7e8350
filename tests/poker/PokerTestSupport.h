#pragma once
// Small helpers shared by the poker box tests.

#include "RecordingSurface.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/Window.h"

namespace potflow::test {

// The font selected when the first drawing of `text` was made ("" when the text was not drawn):
// the rest of the "SelectFont" line, e.g. "-11 900 Arial".
inline std::string FontOfText(const CRecordingSurface& dc, const std::string& text)
{
    std::string font;
    const std::string drawn = "DrawText \"" + text + "\" ";
    for (const auto& line : dc.Lines()) {
        if (line.rfind("SelectFont ", 0) == 0) font = line.substr(11);
        if (line.rfind(drawn, 0) == 0) return font;
    }
    return "";
}

// The DrawText lines, in order.
inline std::vector<std::string> DrawnTexts(const CRecordingSurface& dc) { return dc.LinesStartingWith("DrawText "); }

// A window that records the commands it receives.
class CCommandWindow : public CWnd {
public:
    bool OnCommand(unsigned id) override
    {
        m_commands.push_back(id);
        return true;
    }
    std::vector<unsigned> m_commands;
};

} // namespace potflow::test
