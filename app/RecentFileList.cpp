/*
 * Keeps a bounded list of paths without duplicates in memory and mirrors it to numbered profile
 * entries. ReadList belongs before the first Add, which would otherwise overwrite the stored
 * entries; Add and Remove write their changes back at once.
 */
#include "app/RecentFileList.h"

#include <algorithm>

namespace potflow {

namespace {
const char kSection[] = "Recent File List";
std::string EntryName(int index) { return "File" + std::to_string(index + 1); }
} // namespace

CRecentFileList::CRecentFileList(CProfileStore& profile, int size) : m_profile(profile), m_size(size) {}

void CRecentFileList::ReadList()
{
    m_files.clear();
    for (int i = 0; i < m_size; ++i) {
        std::string path = m_profile.GetString(kSection, EntryName(i), "");
        if (!path.empty() && std::find(m_files.begin(), m_files.end(), path) == m_files.end())
            m_files.push_back(path);
    }
}

void CRecentFileList::WriteList() const
{
    // Slots past the end of the list are written as empty strings, so entries from a longer list
    // do not come back on the next read.
    for (int i = 0; i < m_size; ++i)
        m_profile.WriteString(kSection, EntryName(i), i < static_cast<int>(m_files.size()) ? m_files[i] : "");
}

void CRecentFileList::Add(const std::string& path)
{
    if (path.empty()) return;
    // Erasing first keeps one entry per path: with a, b, c listed, adding c gives c, a, b.
    m_files.erase(std::remove(m_files.begin(), m_files.end(), path), m_files.end());
    m_files.insert(m_files.begin(), path);
    if (static_cast<int>(m_files.size()) > m_size) m_files.resize(m_size);
    WriteList();
}

void CRecentFileList::Remove(const std::string& path)
{
    auto it = std::remove(m_files.begin(), m_files.end(), path);
    if (it == m_files.end()) return;
    m_files.erase(it, m_files.end());
    WriteList();
}

} // namespace potflow
