#include "fuzz/FuzzChecks.h"

#include "tests/support/FakeSurface.h"

#include "diagram/GroupCounter.h"
#include "domain/EntityFactory.h"
#include "domain/LinkSettings.h"
#include "domain/UMLEntity.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "domain/UniqueNames.h"
#include "platform/Archive.h"
#include "platform/Shell.h"
#include "platform/Text.h"
#include "poker/UMLEntityLabel.h"
#include "umlmodel/EntityTypes.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace potflow::fuzz {

namespace {

// The running program measures box texts on the screen; the checks measure them with fixed
// metrics, so that boxes size themselves as they do in the program.
class CMeasuringShell : public CShell {
public:
    CDrawingSurface* GetScreenSurface() override { return &m_screen; }

private:
    test::CFakeSurface m_screen;
};

unsigned g_toleratedFaults = 0;

bool Tolerates(unsigned fault) { return (g_toleratedFaults & fault) != 0; }

CMeasuringShell& MeasuringShell()
{
    static CMeasuringShell shell;
    return shell;
}

void StartFromScratch()
{
    ResetUniqueNamesForTests();
    ResetGroupCounterForTests();
    ResetLinkSettingsForTests();
}

// With kFaultHugeNumbers tolerated: true when the text holds a number beyond 1e9 in magnitude, as
// the lenient number reader reads it (digits, a decimal point, an exponent). Such a number as a
// coordinate does its harm while the line is read.
bool TextHoldsHugeNumber(std::string_view text)
{
    if (!Tolerates(kFaultHugeNumbers)) return false;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && ((text[j] >= '0' && text[j] <= '9') || text[j] == '.' || text[j] == 'e' ||
                                   text[j] == 'E' || ((text[j] == '+' || text[j] == '-') && j > i &&
                                                      (text[j - 1] == 'e' || text[j - 1] == 'E'))))
            ++j;
        if (std::abs(ParseDouble(text.substr(i, j - i))) > 1e9) return true;
        i = j;
    }
    return false;
}

// With kFaultHugeNumbers tolerated: an entity read with edges, attach offsets or a font far larger
// than any drawing has, which the sizing and drawing sums cannot take.
bool EntityHoldsHugeNumber(const CDiagramEntity& entity)
{
    if (!Tolerates(kFaultHugeNumbers)) return false;
    for (const double edge : {entity.GetLeft(), entity.GetTop(), entity.GetRight(), entity.GetBottom()})
        if (!(std::abs(edge) <= 1e8)) return true;
    if (const auto* segment = dynamic_cast<const CUMLLineSegment*>(&entity))
        if (std::abs(static_cast<double>(segment->GetStartOffset())) > 1e8 ||
            std::abs(static_cast<double>(segment->GetEndOffset())) > 1e8)
            return true;
    if (const auto* domain = dynamic_cast<const CUMLEntity*>(&entity)) {
        const LOGFONT& font = domain->GetFontRecord();
        if (std::abs(static_cast<double>(font.lfHeight)) > 1e4 || std::abs(static_cast<double>(font.lfWidth)) > 1e4)
            return true;
    }
    if (const auto* label = dynamic_cast<const CUMLEntityLabel*>(&entity))
        if (std::abs(static_cast<double>(label->GetPointSize())) > 1e4) return true;
    return false;
}

// Texts in reports: control characters as \xNN, long texts cut (the whole input is what the fuzzer
// saves anyway).
std::string Shorten(const std::string& text)
{
    constexpr std::size_t kLimit = 400;
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < kLimit; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != 0x7f) {
            shown += static_cast<char>(c);
        } else {
            static const char* const digits = "0123456789abcdef";
            shown += "\\x";
            shown += digits[c >> 4];
            shown += digits[c & 15];
        }
    }
    if (text.size() > kLimit) shown += "...";
    return shown;
}

// Opening a file: the paper line wherever it stands, every other line to the type factory, lines
// nobody accepts skipped: the container reads it as the document does.
void Open(CUMLEntityContainer& drawing, std::string bytes)
{
    CMemoryInputArchive archive(std::move(bytes));
    drawing.ReadDocument(archive);
}

std::string Save(CUMLEntityContainer& drawing)
{
    CMemoryOutputArchive archive;
    drawing.WriteDocument(archive);
    return archive.Bytes();
}

// The lines of saved bytes, for reports.
std::vector<std::string> LinesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    CMemoryInputArchive archive(bytes);
    std::string line;
    while (archive.ReadString(line)) lines.push_back(line);
    return lines;
}

std::string FirstDifference(const std::string& what, const std::vector<std::string>& a,
                            const std::vector<std::string>& b)
{
    for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
        const std::string left = i < a.size() ? a[i] : "(none)";
        const std::string right = i < b.size() ? b[i] : "(none)";
        if (left != right)
            return what + ", line " + std::to_string(i + 1) + ":\n  before: " + Shorten(left) +
                   "\n  after:  " + Shorten(right);
    }
    return what + " (the texts differ but no line does)";
}

bool IsOrthogonal(const CDiagramEntity& segment)
{
    return segment.GetTop() == segment.GetBottom() || segment.GetLeft() == segment.GetRight();
}

// Tokenize keeps the rest of a line whole once a part equals "uml_note", and nothing escapes that
// text. A line with such a field therefore reads back with the fields after it shifted; that is how
// the format is, not a fault of the entity that wrote the line.
bool HitsNoteRule(const std::string& line)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) return false;
    std::string body = line.substr(colon + 1);
    if (!body.empty() && body.back() == ';') body.pop_back();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = body.find(',', start);
        if (body.compare(start, comma == std::string::npos ? std::string::npos : comma - start, "uml_note") == 0)
            return true;
        if (comma == std::string::npos) return false;
        start = comma + 1;
    }
}

// With kFaultColourAboveIntRange tolerated: whole numbers above the int range, as only an unsigned
// colour is written, compared as the largest int, which is what reading them gives.
std::string CutLargeNumbers(const std::string& line)
{
    if (!Tolerates(kFaultColourAboveIntRange)) return line;
    std::string result;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find_first_of(",;", start);
        if (end == std::string::npos) end = line.size();
        const std::string field = line.substr(start, end - start);
        const bool digits = !field.empty() && field.find_first_not_of("0123456789") == std::string::npos;
        const bool large = digits && (field.size() > 10 || (field.size() == 10 && field > "2147483647"));
        result += large ? "2147483647" : field;
        if (end < line.size()) result += line[end];
        start = end + 1;
    }
    return result;
}

// The boxes whose minimum size comes from measuring their text.
bool MeasuresText(const std::string& type)
{
    return type == "uml_note" || type == "uml_label" || type == "uml_image";
}

// With kFaultBoxesGrow tolerated: when `grown` is a line of a box that measures its text and differs
// from `line` only in a larger right or bottom edge, `grown` with the edges of `line`.
std::string ForgiveGrowth(const std::string& line, const std::string& grown)
{
    if (!Tolerates(kFaultBoxesGrow)) return grown;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || !MeasuresText(line.substr(0, colon)) ||
        grown.compare(0, colon + 1, line, 0, colon + 1) != 0)
        return grown;
    // The four edges are the first four fields of the body.
    auto edges = [colon](const std::string& text, std::size_t& end) {
        std::vector<std::string> fields;
        std::size_t start = colon + 1;
        for (int k = 0; k < 4; ++k) {
            const std::size_t comma = text.find(',', start);
            if (comma == std::string::npos) return std::vector<std::string>();
            fields.push_back(text.substr(start, comma - start));
            start = comma + 1;
        }
        end = start;
        return fields;
    };
    std::size_t lineEnd = 0;
    std::size_t grownEnd = 0;
    const std::vector<std::string> a = edges(line, lineEnd);
    const std::vector<std::string> b = edges(grown, grownEnd);
    if (a.size() != 4 || b.size() != 4 || a[0] != b[0] || a[1] != b[1]) return grown;
    if (ParseDouble(b[2]) < ParseDouble(a[2]) || ParseDouble(b[3]) < ParseDouble(a[3])) return grown;
    return line.substr(0, lineEnd) + grown.substr(grownEnd);
}

// Two lines are the same when they are equal field by field, where fields written with six decimals
// may differ by one in the last of them: a number read with more decimals is rounded when written,
// and an edge worked out from a rounded one (a size constraint) then rounds the other way.
bool SameLine(const std::string& a, const std::string& b)
{
    const std::string x = CutLargeNumbers(a);
    const std::string y = CutLargeNumbers(ForgiveGrowth(a, b));
    if (x == y) return true;
    auto fields = [](const std::string& line) {
        std::vector<std::string> parts{""};
        for (char c : line) {
            if (c == ',' || c == ';' || c == ':')
                parts.push_back(std::string(1, c)), parts.push_back("");
            else
                parts.back() += c;
        }
        return parts;
    };
    auto isFixed = [](const std::string& field) {
        const std::size_t point = field.find('.');
        if (point == std::string::npos || field.size() - point != 7) return false;
        const std::size_t digitsFrom = !field.empty() && field[0] == '-' ? 1 : 0;
        return point > digitsFrom &&
               field.find_first_not_of("0123456789", digitsFrom) == point &&
               field.find_first_not_of("0123456789", point + 1) == std::string::npos;
    };
    const std::vector<std::string> p = fields(x);
    const std::vector<std::string> q = fields(y);
    if (p.size() != q.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] == q[i]) continue;
        if (!isFixed(p[i]) || !isFixed(q[i]) || std::abs(ParseDouble(p[i]) - ParseDouble(q[i])) > 1.5e-6) return false;
    }
    return true;
}

bool SameLines(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameLine(a[i], b[i])) return false;
    return true;
}

// What a copy is known not to take: a segment leaves its stereotype behind, and interface and package
// boxes, which copy through the domain base alone, their attached text, font description and text
// colour. Everything else a copy writes must be what its original writes.
struct CLeftBehind {
    std::string type;
    std::string stereotype;
    std::string attachedText;
    std::string fontDescription;
    COLORREF textColor = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
};

CLeftBehind LeftBehindBy(const CDiagramEntity& original)
{
    CLeftBehind left;
    if (const auto* entity = dynamic_cast<const CUMLEntity*>(&original)) {
        left = {entity->GetType(),        entity->GetStereotype(), entity->GetAttachedText(),
                entity->GetFontDescription(), entity->GetTextColor(),  entity->GetLeft(),
                entity->GetTop(),             entity->GetRight(),      entity->GetBottom()};
    }
    return left;
}

void GiveBack(CDiagramEntity& copy, const CLeftBehind& left)
{
    auto* entity = dynamic_cast<CUMLEntity*>(&copy);
    if (!entity || entity->GetType() != left.type) return;
    if (dynamic_cast<CUMLLineSegment*>(entity)) {
        entity->SetStereotype(left.stereotype);
    } else if (left.type == "uml_interface" || left.type == "uml_package") {
        entity->SetAttachedText(left.attachedText);
        entity->SetFontDescription(left.fontDescription);
        entity->SetTextColor(left.textColor);
    }
    if (MeasuresText(left.type) && Tolerates(kFaultBoxesGrow) && entity->GetLeft() == left.left &&
        entity->GetTop() == left.top && entity->GetRight() >= left.right && entity->GetBottom() >= left.bottom) {
        entity->SetRight(left.right);
        entity->SetBottom(left.bottom);
    }
}

// Which segment ends cannot be compared across an undo: an end that names an entity whose name
// several entities share, or that names its own segment. Undo gives every restored entity a new
// name and rejoins each link to the first copy of what it named, other than the segment itself, so
// such ends may rightly come back joined elsewhere. Indexed by list position.
using CEndMask = std::vector<std::array<bool, 2>>;

CEndMask AmbiguousEnds(const CUMLEntityContainer& drawing)
{
    const CDiagramEntityArray& list = drawing.GetData();
    std::unordered_map<std::string, int> holders;
    for (const auto& entity : list) ++holders[entity->GetName()];
    CEndMask mask(list.size(), {false, false});
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto* segment = dynamic_cast<const CUMLLineSegment*>(list[i].get());
        if (!segment) continue;
        const std::array<int, 2> ends{ATTACH_START, ATTACH_END};
        for (std::size_t k = 0; k < ends.size(); ++k) {
            const std::string name = segment->GetAttachedName(ends[k]);
            if (name.empty()) continue;
            auto held = holders.find(name);
            mask[i][k] = name == segment->GetName() || (held != holders.end() && held->second > 1);
        }
    }
    return mask;
}

// "#" and a list position. (Appended rather than added to a literal: GCC 12 warns wrongly about
// the literal-plus-temporary form.)
std::string Position(std::size_t index)
{
    return std::string("#").append(std::to_string(index));
}

// The drawing's lines with names and groups taken out of them: an entity's own name becomes its
// position in the list, a segment end the position of the entity it names ("?" and the name when
// nothing has it, "*" for an end of the mask). Two drawings with equal lines hold the same entities
// in the same order, joined the same way, whatever names they carry.
std::vector<std::string> LinesWithoutNames(CUMLEntityContainer& drawing, const CEndMask& mask)
{
    const CDiagramEntityArray& list = drawing.GetData();
    std::unordered_map<std::string, std::size_t> firstHolder;
    for (std::size_t i = 0; i < list.size(); ++i) firstHolder.emplace(list[i]->GetName(), i);
    auto position = [&](const std::string& name) -> std::string {
        if (name.empty()) return "";
        auto found = firstHolder.find(name);
        return found == firstHolder.end() ? std::string("?").append(name) : Position(found->second);
    };

    std::vector<std::string> lines{drawing.GetString(), "package " + drawing.GetPackage()};
    for (std::size_t i = 0; i < list.size(); ++i) {
        CDiagramEntity& entity = *list[i];
        const std::string name = entity.GetName();
        auto* segment = dynamic_cast<CUMLLineSegment*>(&entity);
        std::array<std::string, 2> ends;
        if (segment) {
            ends = {segment->GetAttachedName(ATTACH_START), segment->GetAttachedName(ATTACH_END)};
            const bool masked0 = i < mask.size() && mask[i][0];
            const bool masked1 = i < mask.size() && mask[i][1];
            segment->SetAttachedName(ATTACH_START, masked0 ? "*" : position(ends[0]));
            segment->SetAttachedName(ATTACH_END, masked1 ? "*" : position(ends[1]));
        }
        // Copies carry no group numbers, so a snapshot does not keep groups.
        const int group = entity.GetGroup();
        entity.SetName(Position(i));
        entity.SetGroup(0);
        lines.push_back(entity.GetString());
        entity.SetName(name);
        entity.SetGroup(group);
        if (segment) {
            segment->SetAttachedName(ATTACH_START, ends[0]);
            segment->SetAttachedName(ATTACH_END, ends[1]);
        }
    }
    return lines;
}

std::vector<CUMLLineSegment*> VisibleSegments(const CUMLEntityContainer& drawing)
{
    std::vector<CUMLLineSegment*> segments;
    for (int i = 0; CDiagramEntity* entity = drawing.GetAt(i); ++i)
        if (auto* segment = dynamic_cast<CUMLLineSegment*>(entity)) segments.push_back(segment);
    return segments;
}

std::string CheckRoundTrip(CUMLEntityContainer& drawing, const std::vector<std::string>& readLines, std::string& saved)
{
    saved = Save(drawing);
    if (drawing.IsModified()) return "the drawing counts as changed after it was saved";

    const std::vector<std::string> lines = LinesOf(saved);
    for (const std::string& line : lines)
        if (HitsNoteRule(line)) return "";
    for (const std::string& line : readLines)
        if (HitsNoteRule(line)) return "";

    CUMLEntityContainer reopened;
    Open(reopened, saved);
    if (reopened.GetSize() != drawing.GetSize())
        return "the saved drawing holds " + std::to_string(drawing.GetSize()) + " entities, reopened " +
               std::to_string(reopened.GetSize());
    const std::vector<std::string> linesAgain = LinesOf(Save(reopened));
    if (!SameLines(lines, linesAgain))
        return FirstDifference("saving the reopened drawing gives other lines", lines, linesAgain);
    return "";
}

// Every box of the level shown moves a little and its links follow, as when the user drags it.
std::string CheckMoves(CUMLEntityContainer& drawing)
{
    std::vector<CUMLLineSegment*> straight;
    for (CUMLLineSegment* segment : VisibleSegments(drawing))
        if (IsOrthogonal(*segment)) straight.push_back(segment);

    std::vector<CDiagramEntity*> boxes;
    for (int i = 0; CDiagramEntity* entity = drawing.GetAt(i); ++i)
        if (!drawing.IsPlaceholder(entity) && !dynamic_cast<CUMLLineSegment*>(entity)) boxes.push_back(entity);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->MoveRect(8.0 + static_cast<double>(i % 3), -5.0 + static_cast<double>(i % 4) * 4.0);
        drawing.PropagateMove(boxes[i]);
        if (drawing.GetSize() != static_cast<int>(drawing.GetData().size()))
            return "the list changed while links followed a move";
    }

    for (const CUMLLineSegment* segment : straight)
        if (!IsOrthogonal(*segment))
            return "following the moves left a straight segment slanted: " + Shorten(segment->GetString());
    return "";
}

std::string CheckLooseLinks(CUMLEntityContainer& drawing)
{
    drawing.RemoveLooseLinks();
    for (const CUMLLineSegment* segment : VisibleSegments(drawing)) {
        const CUMLEntity* start = drawing.GetStartBox(segment);
        const CUMLEntity* end = drawing.GetEndBox(segment);
        if (!start || !end || dynamic_cast<const CUMLLineSegment*>(start) || dynamic_cast<const CUMLLineSegment*>(end))
            return "a link without a box at one end is left after removing loose links: " +
                   Shorten(segment->GetString());
    }
    const int size = drawing.GetSize();
    drawing.RemoveLooseLinks();
    if (drawing.GetSize() != size) return "removing loose links a second time removed more";
    return "";
}

} // namespace

void SetToleratedFaults(unsigned faults)
{
    g_toleratedFaults = faults;
}

void PrepareChecks()
{
    InstallEntityTypes();
    SetShell(&MeasuringShell());
}

std::string CheckDocument(std::string_view bytes)
{
    StartFromScratch();
    const std::vector<std::string> readLines = LinesOf(std::string(bytes));
    for (const std::string& line : readLines)
        if (TextHoldsHugeNumber(line)) return "";
    CUMLEntityContainer drawing;
    Open(drawing, std::string(bytes));
    for (const auto& entity : drawing.GetData())
        if (EntityHoldsHugeNumber(*entity)) return "";

    std::string saved;
    if (std::string fault = CheckRoundTrip(drawing, readLines, saved); !fault.empty()) return fault;

    // A link may name an entity the file does not hold. The names undo gives the restored entities
    // come from the counter, which has only moved past the names of loaded entities; were one of the
    // new names to equal such a dangling name, the link would join that entity. Moving the counter
    // past every name a link holds keeps the comparison below about undo alone.
    for (const auto& entity : drawing.GetData())
        if (const auto* segment = dynamic_cast<const CUMLLineSegment*>(entity.get())) {
            NoteLoadedName(segment->GetAttachedName(ATTACH_START));
            NoteLoadedName(segment->GetAttachedName(ATTACH_END));
        }

    const CEndMask mask = AmbiguousEnds(drawing);
    const std::vector<std::string> before = LinesWithoutNames(drawing, mask);
    std::vector<CLeftBehind> leftBehind;
    for (const auto& entity : drawing.GetData()) leftBehind.push_back(LeftBehindBy(*entity));
    drawing.Snapshot();
    if (drawing.GetUndoCount() != 1) return "no snapshot was taken";

    if (std::string fault = CheckMoves(drawing); !fault.empty()) return fault;
    if (std::string fault = CheckLooseLinks(drawing); !fault.empty()) return fault;

    drawing.Undo();
    if (drawing.GetUndoCount() != 0) return "undo left the snapshot on the stack";
    if (drawing.GetSize() != static_cast<int>(before.size()) - 2)
        return "undo gave back " + std::to_string(drawing.GetSize()) + " entities of " +
               std::to_string(before.size() - 2);
    for (std::size_t i = 0; i < leftBehind.size(); ++i) GiveBack(*drawing.GetData()[i], leftBehind[i]);
    const std::vector<std::string> after = LinesWithoutNames(drawing, mask);
    if (after != before) return FirstDifference("undo did not give back the drawing", before, after);

    // Drawing touches every text and number once more; it must not fail whatever they hold.
    test::CFakeSurface dc;
    for (const double zoom : {2.0, 1.0}) {
        for (const auto& entity : drawing.GetData()) entity->DrawAtZoom(dc, zoom);
        drawing.SelectAll();
        for (const auto& entity : drawing.GetData()) entity->DrawAtZoom(dc, zoom);
        drawing.UnselectAll();
    }
    return "";
}

std::string CheckEntityLine(std::string_view text)
{
    StartFromScratch();
    // What a file can hold: valid UTF-8 once read, no line end inside.
    std::string line = Utf16LEToUtf8(Utf8ToUtf16LE(text));
    line = line.substr(0, line.find_first_of("\r\n"));
    if (TextHoldsHugeNumber(line)) return "";

    const std::vector<EntityMaker>& makers = GetEntityMakers();
    std::string acceptedBy;
    for (std::size_t k = 0; k < makers.size(); ++k) {
        std::unique_ptr<CUMLEntity> entity = makers[k]();
        const std::string type = entity->GetType();
        const std::string fresh = entity->GetString();
        if (!entity->FromString(line)) {
            if (entity->GetString() != fresh)
                return "a " + type + " that refused the line changed:\n  line:   " + Shorten(line) +
                       "\n  before: " + Shorten(fresh) + "\n  after:  " + Shorten(entity->GetString());
            continue;
        }
        if (!acceptedBy.empty()) return "both " + acceptedBy + " and " + type + " accept " + Shorten(line);
        acceptedBy = type;
        if (EntityHoldsHugeNumber(*entity)) continue;

        const std::string written = entity->GetString();
        if (written.rfind(type + ":", 0) != 0)
            return "a " + type + " writes a line of another type: " + Shorten(written);

        std::unique_ptr<CDiagramEntity> copy = entity->Clone();
        copy->SetName(entity->GetName());
        copy->SetGroup(entity->GetGroup());
        GiveBack(*copy, LeftBehindBy(*entity));
        if (copy->GetString() != written)
            return "a copy of a " + type + " writes another line:\n  original: " + Shorten(written) +
                   "\n  copy:     " + Shorten(copy->GetString());

        if (HitsNoteRule(written) || HitsNoteRule(line)) continue;

        std::unique_ptr<CUMLEntity> reread = makers[k]();
        if (!reread->FromString(written))
            return "a " + type + " refuses its own line:\n  read:    " + Shorten(line) + "\n  written: " +
                   Shorten(written);
        if (!SameLine(written, reread->GetString()))
            return "a " + type + " line changes when read back:\n  read:    " + Shorten(line) +
                   "\n  written: " + Shorten(written) + "\n  again:   " + Shorten(reread->GetString());
    }
    return "";
}

} // namespace potflow::fuzz
