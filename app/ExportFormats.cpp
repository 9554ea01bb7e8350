/*
 * Holds the table of export forms, picks a form from it and writes a document in a given form. The
 * usage texts, the lists of endings and the choice by file name walk the same table, so they
 * cannot disagree. Write goes one of three ways: a form made from the hand goes to CShareExport; a
 * drawing goes to CDrawingExporter as it is; a drawing to be anonymised or shown in big blinds is
 * first laid out again from its hand in a temporary document. Pointers and references to rows stay
 * valid, because the table is built once and is constant.
 */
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

#include <algorithm>

namespace potflow {

const std::vector<CExportFormats::CFormat>& CExportFormats::Table()
{
    // The order matters beyond the dialog: HandFormsUsage merges neighbouring hand forms with
    // equal options, and endings are listed in this order.
    static const std::vector<CFormat> table = {
        {"png", "PNG picture", kZoom | kWidth | kUnits | kAnonymise, Writer::Png},
        {"svg", "SVG picture", kZoom | kWidth | kUnits | kAnonymise, Writer::Svg},
        {"pdf", "PDF document", kUnits | kAnonymise, Writer::Pdf},
        {"html", "Web page", kUnits | kAnonymise, Writer::WebPage},
        {"html", "Replay page", kHand | kReplay | kUnits | kAnonymise, Writer::ReplayPage},
        {"gif", "Animated replay (GIF)", kHand | kReplay | kUnits | kAnonymise, Writer::ReplayGif},
        {"txt", "Forum text", kHand | kForum | kUnits | kAnonymise, Writer::ForumText},
        {"phh", "PHH hand history", kHand | kAnonymise, Writer::Phh},
        // Last, so that the dialog's rows are the table's.
        {"pfl", "Potflow drawing", kFileOnly | kUnits | kAnonymise, Writer::Drawing},
    };
    return table;
}

namespace {

std::string Join(const std::vector<std::string>& endings, const char* separator, const char* last, const char* dot)
{
    std::string text;
    for (std::size_t i = 0; i < endings.size(); ++i) {
        // The text in last goes before the final ending: html and gif with ", ", " or " and "."
        // give ".html or .gif". A single ending gets no separator.
        if (i > 0) text += i + 1 == endings.size() ? last : separator;
        text += dot + endings[i];
    }
    return text;
}

template <typename Keep>
std::vector<std::string> EndingsOf(Keep keep)
{
    std::vector<std::string> endings;
    for (const CExportFormats::CFormat& format : CExportFormats::Table())
        if (keep(format) && std::find(endings.begin(), endings.end(), format.ending) == endings.end())
            endings.push_back(format.ending);
    return endings;
}

} // namespace

std::string CExportFormats::Endings(bool hand, const char* separator, const char* last, const char* dot)
{
    return Join(EndingsOf([hand](const CFormat& f) { return ((f.options & kHand) != 0) == hand; }), separator, last, dot);
}

std::string CExportFormats::EndingsWith(unsigned options, const char* separator, const char* last, const char* dot)
{
    return Join(EndingsOf([options](const CFormat& f) { return (f.options & options) == options; }), separator, last,
                dot);
}

std::string CExportFormats::HandFormsUsage()
{
    std::string text;
    const std::vector<CFormat>& table = Table();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!(table[i].options & kHand)) continue;
        // The inner loop moves i itself, so merged rows are not visited again: the replay page and
        // the GIF have equal options and give "OUT.html|.gif".
        std::string endings = std::string("OUT.") + table[i].ending;
        while (i + 1 < table.size() && table[i + 1].options == table[i].options) endings += std::string("|.") + table[++i].ending;
        const unsigned options = table[i].options;
        if (!text.empty()) text += ", ";
        text += "Potflow --export " + endings + " IN [--hand N]";
        if (options & kReplay) text += " --replay";
        if (options & kForum) text += " --forum 2p2|tracker [--bbcode]";
        if (options & kUnits) text += " [--units bb]";
        if (options & kAnonymise) text += " [--anonymise]";
    }
    return text;
}

const CExportFormats::CFormat* CExportFormats::ForFile(const QString& output, bool replay, bool forum)
{
    const QFileInfo info(output);
    // An ending alone (".png") names no file.
    if (info.completeBaseName().isEmpty() && info.fileName().startsWith('.')) return nullptr;
    const std::string ending = ToStdString(info.suffix().toLower());
    const CFormat* plain = nullptr;
    // The search goes on past a plain match, because a later row may fit the flags better:
    // "a.html" with replay meets the web page first and still returns the replay page. "a.gif"
    // without replay finds nothing and gives null.
    for (const CFormat& format : Table()) {
        if (ending != format.ending) continue;
        if ((format.options & kReplay) && replay) return &format;
        if ((format.options & kForum) && forum) return &format;
        if (!(format.options & (kReplay | kForum)) && !plain) plain = &format;
    }
    return plain;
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
        // CShareExport is not given the form itself, so the writer is passed on as these two flags
        // together with the file's ending.
        share.forum = format.writer == Writer::ForumText;
        share.replay = format.writer == Writer::ReplayPage || format.writer == Writer::ReplayGif;
        // The form is the table's, whatever the name typed ends in.
        QString file = path;
        // "hand.txt" written as the GIF form becomes "hand.txt.gif", while "hand.GIF" stays as it
        // is.
        if (QFileInfo(file).suffix().toLower() != format.ending) file += "." + QString::fromLatin1(format.ending);
        return CShareExport::Write(*hand, file, share, error);
    }
    QString file = path;
    if (QFileInfo(file).suffix().toLower() != format.ending) file += "." + QString::fromLatin1(format.ending);
    // A width asked for sets the zoom: the picture, margins and all, comes out that wide.
    auto exportOf = [&](CPotflowDoc& drawn) {
        CDrawingExporter exporter(drawn);
        double zoom = choices.zoom;
        if ((format.options & kWidth) && choices.width > 0) {
            // At least 1, so an empty picture area cannot cause a division by zero. An area 800
            // wide and a width of 1200 ask for a zoom of 1.5; a zoom outside the exporter's limits
            // is clamped, and the picture then misses the width asked for.
            const int width = std::max(1, exporter.GetPictureArea().Width());
            zoom = std::clamp(static_cast<double>(choices.width) / width, CDrawingExporter::kMinZoom,
                              CDrawingExporter::kMaxZoom);
        }
        return exporter.Export(ToStdString(file), zoom, error);
    };
    // The drawing as it is, or, anonymised or in big blinds, its hand laid out anew in those words
    // (what was added to the drawing by hand is then not in the picture).
    if (hand && (choices.anonymise || choices.bigBlinds)) {
        InstallEntityTypes();
        CPotflowDoc worded;
        CHandLayoutTexts::COptions options;
        options.anonymise = choices.anonymise;
        options.bigBlinds = choices.bigBlinds;
        // The layout and SetHand below get this same copy, so when anonymising, the temporary
        // document does not carry the original hand; its title is replaced as well.
        const CHand shown = choices.anonymise ? CHandPrivacy::Anonymised(*hand) : *hand;
        CHandImport::LayOut(shown, options, worded);
        worded.SetHand(shown);
        worded.SetTitle(choices.anonymise ? "Hand" : doc.GetTitle());
        return exportOf(worded);
    }
    // Also reached when the drawing has no hand, in which case anonymise and bigBlinds have no
    // effect.
    return exportOf(doc);
}

} // namespace potflow
