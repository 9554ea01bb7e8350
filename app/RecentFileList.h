#pragma once
// The most recently used drawings, newest first, kept in the profile store under "Recent File List"
// as "File1" ... "File4" so that the list survives the run.

#include "platform/Profile.h"

#include <string>
#include <vector>

namespace potflow {

class CRecentFileList {
public:
    static constexpr int kDefaultSize = 4;

    CRecentFileList(CProfileStore& profile, int size = kDefaultSize);

    void ReadList();
    void WriteList() const;

    // Puts a path at the front (moving it there when it is listed already) and stores the list.
    void Add(const std::string& path);
    // Takes a path out (a file that could not be opened) and stores the list.
    void Remove(const std::string& path);

    const std::vector<std::string>& GetFiles() const { return m_files; }
    int GetSize() const { return m_size; }

private:
    CProfileStore& m_profile;
    int m_size;
    std::vector<std::string> m_files;
};

} // namespace potflow
