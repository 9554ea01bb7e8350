/*
 * Chooses the form a hand is shared in from the file's ending and the options, makes its bytes in
 * memory and saves them. FormOf and Mismatch both ask CExportFormats::ForFile, so the choice and
 * the complaint rest on one table. Write runs FormOf, Make and the save, but not Mismatch: a
 * caller who wants to explain a bad pairing asks for that itself.
 */
#include "app/ShareExport.h"

#include "app/ExportFormats.h"
#include "app/ReplayPicture.h"
#include "qt/QtText.h"
#include "share/PhhWriter.h"
#include "share/ReplayPage.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace potflow {

namespace {

// The last suffix in small letters, without the dot: "hand.TXT" gives "txt".
QString Ending(const QString& output) { return QFileInfo(output).suffix().toLower(); }

} // namespace

CShareExport::Form CShareExport::FormOf(const QString& output, const COptions& options)
{
    const CExportFormats::CFormat* format = CExportFormats::ForFile(output, options.replay, options.forum);
    if (!format) return Form::None;
    // Formats with any other writer are not shared forms and end up as None.
    switch (format->writer) {
    case CExportFormats::Writer::ForumText: return Form::ForumText;
    case CExportFormats::Writer::Phh: return Form::Phh;
    case CExportFormats::Writer::ReplayPage: return Form::ReplayPage;
    case CExportFormats::Writer::ReplayGif: return Form::ReplayGif;
    default: return Form::None;
    }
}

// The first check that fails gives the message, so their order matters.
std::string CShareExport::Mismatch(const QString& output, const COptions& options)
{
    const QString ending = Ending(output);
    const CExportFormats::CFormat* format = CExportFormats::ForFile(output, options.replay, options.forum);
    // Asks as if a forum layout had been chosen, to tell a forum ending whose option is missing.
    // The first call guards the second against null.
    const bool forumEnding = CExportFormats::ForFile(output, false, true) &&
                             (CExportFormats::ForFile(output, false, true)->options & CExportFormats::kForum);
    if (forumEnding && !options.forum)
        return "a ." + ToStdString(ending) + " file is forum text: choose its layout with --forum 2p2|tracker";
    if (options.forum && !(format && (format->options & CExportFormats::kForum)))
        return "--forum writes forum text, to a file ending in " +
               CExportFormats::EndingsWith(CExportFormats::kForum, ", ", " or ", ".");
    if (options.text.bbcode && !options.forum) return "--bbcode goes with --forum";
    if (options.replay && !(format && (format->options & CExportFormats::kReplay)))
        return "--replay writes a replay page or an animated picture, to a file ending in " +
               CExportFormats::EndingsWith(CExportFormats::kReplay, ", ", " or ", ".");
    return "";
}

bool CShareExport::Make(const CHand& hand, Form form, const COptions& options, std::string& bytes, std::string& error)
{
    // The PHH case judges success by an empty error, so text from an earlier call must not linger.
    error.clear();
    switch (form) {
    case Form::ForumText: bytes = CForumText::Write(hand, options.text); return true;
    case Form::Phh:
        bytes = CPhhWriter::Write(hand, options.text.anonymise, error);
        if (!error.empty()) error = "this hand cannot be written as PHH: " + error;
        return error.empty();
    case Form::ReplayPage: {
        CReplayPage::COptions page;
        page.bigBlinds = options.text.bigBlinds;
        page.anonymise = options.text.anonymise;
        bytes = CReplayPage::Write(hand, page);
        return true;
    }
    case Form::ReplayGif: {
        CReplayPicture::COptions picture;
        picture.bigBlinds = options.text.bigBlinds;
        picture.anonymise = options.text.anonymise;
        // Empty bytes are the only sign of failure here.
        bytes = CReplayPicture::Gif(CReplayPicture::Frames(hand, picture));
        if (bytes.empty()) error = "the animated picture cannot be made";
        return !bytes.empty();
    }
    case Form::None: break;
    }
    // Reached for Form::None.
    error = "nothing to write";
    return false;
}

bool CShareExport::Write(const CHand& hand, const QString& output, const COptions& options, std::string& error)
{
    std::string bytes;
    // The bytes are made before the file is opened, so a hand that cannot be written does not
    // touch it.
    if (!Make(hand, FormOf(output, options), options, bytes, error)) return false;
    const std::string where = ToStdString(QDir::toNativeSeparators(output));
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly)) {
        error = "cannot write " + where + ": " + ToStdString(file.errorString());
        return false;
    }
    // A short write skips commit, and without commit QSaveFile drops its temporary file.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) || !file.commit()) {
        error = "cannot write " + where + ": " + ToStdString(file.errorString());
        return false;
    }
    return true;
}

} // namespace potflow
