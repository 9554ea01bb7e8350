#include "app/ExportFormats.h"

#include "app/DocumentHand.h"
#include "app/DrawingExporter.h"
#include "app/HandImport.h"
#include "app/PotflowDoc.h"
#include "app/ShareExport.h"
#include "qt/QtText.h"
#include "share/HandPrivacy.h"
#include "umlmodel/EntityTypes.h"

#include <QDir>
#include <QFileInfo>

namespace potflow {

const std::vector<CExportFormats::CFormat>& CExportFormats::Table()
{
    static const std::vector<CFormat> table = {
        {"png", "PNG picture", kZoom | kUnits | kAnonymise, Writer::Png},
        {"svg", "SVG picture", kZoom | kUnits | kAnonymise, Writer::Svg},
        {"pdf", "PDF document", kUnits | kAnonymise, Writer::Pdf},
        {"html", "Web page", kUnits | kAnonymise, Writer::WebPage},
        {"html", "Replay page", kHand | kUnits | kAnonymise, Writer::ReplayPage},
        {"gif", "Animated replay (GIF)", kHand | kUnits | kAnonymise, Writer::ReplayGif},
        {"txt", "Forum text", kHand | kForum | kUnits | kAnonymise, Writer::ForumText},
        {"phh", "PHH hand history", kHand | kAnonymise, Writer::Phh},
    };
    return table;
}

QString CExportFormats::FilterOf(const CFormat& format)
{
    return QString::fromLatin1(format.name) + " (*." + QString::fromLatin1(format.ending) + ")";
}

bool CExportFormats::Write(const CFormat& format, CPotflowDoc& doc, const QString& path, const CChoices& choices,
                           std::string& error)
{
    error.clear();
    const CHand* hand = CDocumentHand::Of(&doc);
    if ((format.options & kHand) && !hand) {
        error = std::string(format.name) + " is made from a hand history, and this drawing was not imported from one";
        return false;
    }
    if (format.options & kHand) {
        CShareExport::COptions share;
        share.text.bigBlinds = choices.bigBlinds;
        share.text.anonymise = choices.anonymise;
        share.text.layout = choices.layout;
        share.text.bbcode = choices.bbcode;
        share.forum = format.writer == Writer::ForumText;
        share.replay = format.writer == Writer::ReplayPage || format.writer == Writer::ReplayGif;
        // The form is the table's, whatever the name typed ends in.
        QString file = path;
        if (QFileInfo(file).suffix().toLower() != format.ending) file += "." + QString::fromLatin1(format.ending);
        return CShareExport::Write(*hand, file, share, error);
    }
    QString file = path;
    if (QFileInfo(file).suffix().toLower() != format.ending) file += "." + QString::fromLatin1(format.ending);
    // The drawing as it is, or, anonymised or in big blinds, its hand laid out anew in those words
    // (what was added to the drawing by hand is then not in the picture).
    if (hand && (choices.anonymise || choices.bigBlinds)) {
        InstallEntityTypes();
        CPotflowDoc worded;
        CHandLayoutTexts::COptions options;
        options.anonymise = choices.anonymise;
        options.bigBlinds = choices.bigBlinds;
        CHandImport::LayOut(choices.anonymise ? CHandPrivacy::Anonymised(*hand) : *hand, options, worded);
        worded.SetTitle(choices.anonymise ? "Hand" : doc.GetTitle());
        return CDrawingExporter(worded).Export(ToStdString(file), choices.zoom, error);
    }
    return CDrawingExporter(doc).Export(ToStdString(file), choices.zoom, error);
}

} // namespace potflow
