#include "app/CommandLineInfo.h"

namespace potflow {

CCommandLineInfo CCommandLineInfo::Parse(const QStringList& arguments)
{
    CCommandLineInfo info;
    bool onlyFiles = false;
    for (const QString& argument : arguments) {
        if (!onlyFiles && argument == "--") {
            onlyFiles = true;
        } else if (!onlyFiles && argument.startsWith("--")) {
            info.m_options << argument;
        } else if (info.m_fileName.isEmpty()) {
            info.m_fileName = argument;
            info.m_action = Action::FileOpen;
        }
    }
    return info;
}

} // namespace potflow
