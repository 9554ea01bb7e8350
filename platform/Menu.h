#pragma once
// A popup menu described as data; the window host shows it and answers the chosen command.

#include <string>
#include <vector>

namespace potflow {

struct CMenuItem {
    unsigned id = 0;        // 0 for a separator
    std::string text;       // "&" marks the mnemonic
    bool separator = false;
    bool greyed = false;
    bool checked = false;
};

class CMenu {
public:
    void AppendItem(unsigned id, const std::string& text, bool greyed = false)
    {
        m_items.push_back(CMenuItem{id, text, false, greyed, false});
    }
    void AppendSeparator() { m_items.push_back(CMenuItem{0, "", true, false, false}); }
    void Clear() { m_items.clear(); }

    // Greys or enables the item with this id; false when there is none.
    bool EnableItem(unsigned id, bool enabled)
    {
        for (auto& item : m_items)
            if (!item.separator && item.id == id) {
                item.greyed = !enabled;
                return true;
            }
        return false;
    }
    bool CheckItem(unsigned id, bool checked)
    {
        for (auto& item : m_items)
            if (!item.separator && item.id == id) {
                item.checked = checked;
                return true;
            }
        return false;
    }
    const CMenuItem* FindItem(unsigned id) const
    {
        for (const auto& item : m_items)
            if (!item.separator && item.id == id) return &item;
        return nullptr;
    }

    const std::vector<CMenuItem>& Items() const { return m_items; }
    bool IsEmpty() const { return m_items.empty(); }

private:
    std::vector<CMenuItem> m_items;
};

} // namespace potflow
