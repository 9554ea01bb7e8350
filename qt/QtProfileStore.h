#pragma once
// The per-user profile store on QSettings: the values of section "S" and name "N" live under the
// key "S/N" of the organisation "Vantorel" and the application "Potflow".

#include "platform/Profile.h"

#include <QSettings>
#include <QString>

#include <memory>

namespace potflow {

class CQtProfileStore : public CProfileStore {
public:
    // The user's own profile.
    CQtProfileStore();
    // A profile kept in an INI file (tests and portable set-ups).
    explicit CQtProfileStore(const QString& iniPath);
    ~CQtProfileStore() override;

    // A stored value that is not a whole number reads as the default.
    int GetInt(const std::string& section, const std::string& name, int defaultValue) const override;
    void WriteInt(const std::string& section, const std::string& name, int value) override;
    std::string GetString(const std::string& section, const std::string& name,
                          const std::string& defaultValue) const override;
    void WriteString(const std::string& section, const std::string& name, const std::string& value) override;

    // Writes what is pending to permanent storage.
    void Flush();

    static QString Key(const std::string& section, const std::string& name);

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace potflow
