#include "app/ShareExport.h"

#include "app/ReplayPicture.h"
#include "qt/QtText.h"
#include "share/PhhWriter.h"
#include "share/ReplayPage.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace potflow {

namespace {

QString Ending(const QString& output) { return QFileInfo(output).suffix().toLower(); }

} // namespace

CShareExport::Form CShareExport::FormOf(const QString& output, const COptions& options)
{
    const QString ending = Ending(output);
    if (ending == "txt" && options.forum) return Form::ForumText;
    if (ending == "phh") return Form::Phh;
    if (ending == "html" && options.replay) return Form::ReplayPage;
    if (ending == "gif" && options.replay) return Form::ReplayGif;
    return Form::None;
}

std::string CShareExport::Mismatch(const QString& output, const COptions& options)
{
    const QString ending = Ending(output);
    if (ending == "txt" && !options.forum) return "a .txt file is forum text: choose its layout with --forum 2p2|tracker";
    if (options.forum && ending != "txt") return "--forum writes forum text, to a file ending in .txt";
    if (options.text.bbcode && !options.forum) return "--bbcode goes with --forum";
    if (options.replay && ending != "html" && ending != "gif")
        return "--replay writes a replay page or an animated picture, to a file ending in .html or .gif";
    return "";
}

bool CShareExport::Make(const CHand& hand, Form form, const COptions& options, std::string& bytes, std::string& error)
{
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
        bytes = CReplayPicture::Gif(CReplayPicture::Frames(hand, picture));
        if (bytes.empty()) error = "the animated picture cannot be made";
        return !bytes.empty();
    }
    case Form::None: break;
    }
    error = "nothing to write";
    return false;
}

bool CShareExport::Write(const CHand& hand, const QString& output, const COptions& options, std::string& error)
{
    std::string bytes;
    if (!Make(hand, FormOf(output, options), options, bytes, error)) return false;
    const std::string where = ToStdString(QDir::toNativeSeparators(output));
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly)) {
        error = "cannot write " + where + ": " + ToStdString(file.errorString());
        return false;
    }
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) || !file.commit()) {
        error = "cannot write " + where + ": " + ToStdString(file.errorString());
        return false;
    }
    return true;
}

} // namespace potflow
