#pragma once
// The per-user profile store: integer values by section and name.

#include <string>

namespace potflow {

class CProfileStore {
public:
    virtual ~CProfileStore() = default;
    virtual int GetInt(const std::string& section, const std::string& name, int defaultValue) const = 0;
    virtual void WriteInt(const std::string& section, const std::string& name, int value) = 0;
    virtual std::string GetString(const std::string& section, const std::string& name, const std::string& defaultValue) const = 0;
    virtual void WriteString(const std::string& section, const std::string& name, const std::string& value) = 0;
};

} // namespace potflow
