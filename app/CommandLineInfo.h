#pragma once
// CCommandLineInfo: what the program was asked to do on its command line. Today that is a drawing
// to open (the first argument that is not an option) or, with none, a new drawing; options are
// collected so that later ones can be told apart from file names.

#include <QStringList>

namespace potflow {

class CCommandLineInfo {
public:
    enum class Action { FileNew, FileOpen };

    // The arguments after the program's own name.
    static CCommandLineInfo Parse(const QStringList& arguments);

    Action m_action = Action::FileNew;
    QString m_fileName;
    // Arguments starting with "--" that nothing understood.
    QStringList m_options;
};

} // namespace potflow
