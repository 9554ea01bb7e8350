#include "FakeWindowHost.h"

#include <algorithm>

namespace potflow::test {

void CFakeWindowHost::SetScrollInfo(ScrollBar bar, const CScrollInfo& info, bool /*redraw*/)
{
    CScrollInfo s = info;
    // Like the platform: the position stays within min .. max - page + 1 (min .. max when no page).
    int top = s.page > 0 ? s.max - static_cast<int>(s.page) + 1 : s.max;
    top = std::max(top, s.min);
    s.pos = std::clamp(s.pos, s.min, top);
    m_scroll[Index(bar)] = s;
}

unsigned CFakeWindowHost::TrackPopupMenu(const CMenu& menu, const CPoint& screenPoint)
{
    m_shownMenus.push_back(menu);
    m_menuPoints.push_back(screenPoint);
    if (m_menuAnswers.empty()) return 0;
    unsigned id = m_menuAnswers.front();
    m_menuAnswers.pop_front();
    return id;
}

} // namespace potflow::test
