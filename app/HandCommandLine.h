#pragma once
// CHandCommandLine: hand histories from the command line, without a window or a display.
//
//   Potflow --export OUT IN [--hand N] [--units bb] [--anonymise] [--fold-runs] [--layout compact]
//           [--zoom Z | --width W]
//       IN is a hand history (told from a drawing by its content): the Nth hand of the file (from
//       1; default 1) is laid out and written in the form OUT's ending asks for, as the drawing
//       exporter writes drawings. --layout compact lays the hand out 800 pixels wide for a forum;
//       --width W sets the zoom so that the picture is W pixels wide.
//   Potflow --export FOLDER IN --hand all [--format png|svg|pdf|html|pfl] [...]
//       one file per hand of IN in FOLDER (made when missing), named by the hand's number and id
//       ("003-1234567.png"), the hands exported side by side by as many programs as there are cores.
//   Potflow --export OUT.txt IN [--hand N] --forum 2p2|tracker [--bbcode] [--units bb] [--anonymise]
//   Potflow --export OUT.phh IN [--hand N] [--anonymise]
//   Potflow --export OUT.html IN [--hand N] --replay [--units bb] [--anonymise]
//       the hand shared as forum text, as PHH, or as a page that replays it (see CShareExport).
//   Potflow --list IN
//       one line per hand on standard output: number, id, time, table, stakes, hero and cards, pot,
//       winners, separated by tabs.
//
// A hand that cannot be drawn (a game without a board, a hand that cannot be read, a hand number
// the file does not have) ends the program with 1 and one line on standard error naming the file
// and the hand; no file is written for it. Wrong arguments end it with 2.

#include <QStringList>

#include <iosfwd>

namespace potflow {

class CHandCommandLine {
public:
    // Whether the arguments are for this class: "--list", one of the hand options, or "--export"
    // of a file that is a hand history.
    static bool IsHandCommand(const QStringList& arguments);
    // Whether the program's arguments hold "--list", which needs no display; then the offscreen
    // platform is chosen unless one was, and Qt's warnings are kept off the error output. Call
    // before the QApplication is made.
    static bool PrepareCommandLine(int argc, char** argv);
    // Carries out the command (the arguments after the program's name). The running shell need not
    // be a Qt one: one is installed for the time it runs.
    static int Run(const QStringList& arguments, std::ostream& out, std::ostream& errors);
    static const char* Usage();
};

} // namespace potflow
