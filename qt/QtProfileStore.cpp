/*
 * Reads and writes integers and strings through one QSettings object, which the constructors open
 * either on the user's own store or on a given INI file. Reads and writes both build their key
 * with Key, so they meet at the same entry. Writes may stay pending inside QSettings until a sync,
 * which Flush and the destructor ask for.
 */
#include "qt/QtProfileStore.h"

#include "qt/QtText.h"

namespace potflow {

CQtProfileStore::CQtProfileStore() : m_settings(std::make_unique<QSettings>("Vantorel", "Potflow")) {}

CQtProfileStore::CQtProfileStore(const QString& iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

CQtProfileStore::~CQtProfileStore() { m_settings->sync(); }

QString CQtProfileStore::Key(const std::string& section, const std::string& name)
{
    // Without a section the name sits at the top level: ("", "Zoom") gives "Zoom", ("View",
    // "Zoom") gives "View/Zoom".
    if (section.empty()) return ToQString(name);
    return ToQString(section) + u'/' + ToQString(name);
}

int CQtProfileStore::GetInt(const std::string& section, const std::string& name, int defaultValue) const
{
    const QVariant value = m_settings->value(Key(section, name));
    if (!value.isValid()) return defaultValue;
    bool ok = false;
    // An INI file hands numbers back as text, so the value is parsed from its string form: " 42 "
    // reads as 42, while "4x" or a number beyond int clears ok.
    const int result = value.toString().trimmed().toInt(&ok);
    return ok ? result : defaultValue;
}

void CQtProfileStore::WriteInt(const std::string& section, const std::string& name, int value)
{
    m_settings->setValue(Key(section, name), value);
}

std::string CQtProfileStore::GetString(const std::string& section, const std::string& name,
                                       const std::string& defaultValue) const
{
    const QVariant value = m_settings->value(Key(section, name));
    if (!value.isValid()) return defaultValue;
    return ToStdString(value.toString());
}

void CQtProfileStore::WriteString(const std::string& section, const std::string& name, const std::string& value)
{
    m_settings->setValue(Key(section, name), ToQString(value));
}

void CQtProfileStore::Flush() { m_settings->sync(); }

} // namespace potflow
