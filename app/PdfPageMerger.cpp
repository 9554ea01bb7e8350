/*
 * Joins PDF documents by editing their text: each is parsed into a CDocument, its objects are
 * renumbered into one numbering, and the result gets a new cross-reference table. ReadDocument
 * does all the checking and fills the CDocument, so Interleave may rely on its kids, object
 * numbers and text ranges without looking again. The first document's objects are copied as they
 * are, except for its page tree; those of the others pass through CopyRenumbered. The CDocument
 * members are views into the caller's bytes, which must stay alive and unchanged until the call
 * returns. A failure travels up as false with a reason in the error string, and no partial output
 * is returned.
 */
#include "app/PdfPageMerger.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>

namespace potflow {

namespace {

bool IsWhite(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }
bool IsDelimiter(char c)
{
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
           c == '%';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The end of the text counts as the end of a token, so callers may pass an index at or past the
// size without a check of their own.
bool EndsToken(std::string_view s, std::size_t i) { return i >= s.size() || IsWhite(s[i]) || IsDelimiter(s[i]); }

std::size_t SkipWhite(std::string_view s, std::size_t i)
{
    while (i < s.size() && IsWhite(s[i])) ++i;
    return i;
}

// The unsigned integer at i (digits that end a token), and the index after it; false when there is none.
bool ReadInteger(std::string_view s, std::size_t& i, long long& value)
{
    std::size_t end = i;
    while (end < s.size() && IsDigit(s[end])) ++end;
    // Fifteen digits at most keep the value well inside a long long, so from_chars cannot
    // overflow. On failure neither i nor value has changed.
    if (end == i || end - i > 15 || !EndsToken(s, end)) return false;
    std::from_chars(s.data() + i, s.data() + end, value);
    i = end;
    return true;
}

// "N G R" at i: the object number and the index after the "R".
bool ReadReference(std::string_view s, std::size_t i, long long& number, std::size_t& after)
{
    long long generation = 0;
    if (!ReadInteger(s, i, number)) return false;
    std::size_t j = SkipWhite(s, i);
    // White space must part the numbers, and only generation 0 is taken. In "0 5 0 R" the attempt
    // at "0" fails because 5 stands where the generation would be, so the reference is found at
    // "5".
    if (j == i || !ReadInteger(s, j, generation) || generation != 0) return false;
    std::size_t k = SkipWhite(s, j);
    if (k == j || k >= s.size() || s[k] != 'R' || !EndsToken(s, k + 1)) return false;
    after = k + 1;
    return true;
}

// The end of a literal string "(...)" that starts at i (balanced brackets, backslash escapes).
std::size_t SkipLiteral(std::string_view s, std::size_t i)
{
    // Depth counts the open brackets. In "(a\)b(c))" the escaped bracket is skipped, the inner
    // pair goes to 2 and back to 1, and the last bracket brings 0 and ends the string.
    int depth = 0;
    for (; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
        } else if (s[i] == '(') {
            ++depth;
        } else if (s[i] == ')' && --depth == 0) {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// Copies the text of an object (from after "obj") to `out`, with every reference "N 0 R" to an
// object numbered by `map`, up to its "stream" keyword, whose index it gives (npos when the object
// has no stream and all of it was copied). False when a reference names an object the map does
// not know or a string does not end.
template <class Map>
bool CopyRenumbered(std::string_view s, const Map& map, std::string& out, std::size_t& streamAt)
{
    streamAt = std::string_view::npos;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        // Strings are copied whole, so that text such as "5 0 R" inside one is not taken for a
        // reference.
        if (c == '(') {
            const std::size_t end = SkipLiteral(s, i);
            if (end == std::string_view::npos) return false;
            out.append(s.substr(i, end - i));
            // The double bracket must be tested before the single one, or a dictionary would be
            // read as a hexadecimal string and copied up to the first ">" with its references
            // unchanged.
            i = end;
        } else if (c == '<' && i + 1 < s.size() && s[i + 1] == '<') {
            out.append("<<");
            i += 2;
        } else if (c == '<') {
            // The digits of a hexadecimal string are copied unread, as they are not object
            // numbers.
            const std::size_t end = s.find('>', i);
            if (end == std::string_view::npos) return false;
            out.append(s.substr(i, end + 1 - i));
            i = end + 1;
        } else if (c == '%' || c == '/') {
            // A comment to the end of its line, a name to its end.
            std::size_t end = i + 1;
            if (c == '%')
                while (end < s.size() && s[end] != '\n' && s[end] != '\r') ++end;
            else
                while (end < s.size() && !IsWhite(s[end]) && !IsDelimiter(s[end])) ++end;
            out.append(s.substr(i, end - i));
            i = end;
        } else if (IsDigit(c) || c == '-' || c == '+' || c == '.') {
            long long number = 0;
            std::size_t after = 0;
            if (IsDigit(c) && ReadReference(s, i, number, after)) {
                const long long mapped = map(number);
                // The map gives 0 for a number it does not know. Failing here keeps a reference
                // from ending up at some unrelated object of the merged document.
                if (mapped <= 0) return false;
                out.append(std::to_string(mapped));
                // Only the digits of the object number are replaced; the rest is copied with its
                // own spacing. With 5 mapped to 41, "5 0 R" becomes "41" followed by " 0 R".
                std::size_t digits = i;
                while (IsDigit(s[digits])) ++digits;
                out.append(s.substr(digits, after - digits));
                i = after;
            } else {
                std::size_t end = i + 1;
                while (!EndsToken(s, end)) ++end;
                out.append(s.substr(i, end - i));
                i = end;
            }
        } else if (IsWhite(c) || IsDelimiter(c)) {
            out.push_back(c);
            ++i;
        } else {
            std::size_t end = i + 1;
            while (!EndsToken(s, end)) ++end;
            const std::string_view word = s.substr(i, end - i);
            // The search for references must stop here, since stream data is binary and may hold
            // bytes that look like them. The word is compared whole, so a longer word that
            // contains it does not match.
            if (word == "stream") {
                streamAt = i;
                return true;
            }
            out.append(word);
            i = end;
        }
    }
    return true;
}

struct CObject {
    long long number = 0;
    std::size_t offset = 0;
    std::string_view text; // from "N 0 obj" to the next object
    std::size_t body = 0;  // where the text after "obj" starts
};

// One parsed document. The kids and count positions are indexes into the text of the page tree
// object, not into the file, and they are kept so that Interleave can replace just those two
// stretches.
struct CDocument {
    std::string_view bytes;
    std::string_view header;
    std::vector<CObject> objects; // in file order
    // Object number to index in objects. An index stays right while the vector grows, which a
    // pointer would not.
    std::map<long long, std::size_t> byNumber;
    long long size = 0;
    long long root = 0;
    long long info = 0;
    long long pages = 0;
    std::vector<long long> kids;
    // Where in the page tree's text the kids' array and the count are.
    std::size_t kidsBegin = 0, kidsEnd = 0, countBegin = 0, countEnd = 0;

    // The pointer points into objects, so it is good only until another object is added.
    const CObject* Find(long long number) const
    {
        auto it = byNumber.find(number);
        return it == byNumber.end() ? nullptr : &objects[it->second];
    }
};

// The reference after a key of a dictionary's text ("/Root 2 0 R"); 0 when there is none.
long long ReferenceAfter(std::string_view text, std::string_view key)
{
    for (std::size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
        const std::size_t i = at + key.size();
        // A longer key that merely begins with this one is passed over, and so is a match not
        // followed by a reference; the search then goes on.
        if (!EndsToken(text, i)) continue;
        long long number = 0;
        std::size_t after = 0;
        if (ReadReference(text, SkipWhite(text, i), number, after)) return number;
    }
    return 0;
}

// Whether a dictionary's text says "/Type /Name" with exactly that name.
bool HasType(std::string_view text, std::string_view name)
{
    for (std::size_t at = text.find("/Type"); at != std::string_view::npos; at = text.find("/Type", at + 1)) {
        std::size_t i = SkipWhite(text, at + 5);
        // The token must end after the name, otherwise "/Page" would also match "/Type /Pages" and
        // a page tree would pass for a page.
        if (text.substr(i, name.size()) == name && EndsToken(text, i + name.size())) return true;
    }
    return false;
}

bool Fail(std::string& error, const char* reason)
{
    error = reason;
    return false;
}

bool ReadDocument(std::string_view bytes, CDocument& doc, std::string& error)
{
    doc.bytes = bytes;
    // The last startxref counts, as a PDF is read from its end.
    const std::size_t start = bytes.rfind("startxref");
    if (start == std::string_view::npos) return Fail(error, "no cross-reference table");
    std::size_t i = SkipWhite(bytes, start + 9);
    long long xrefOffset = 0;
    // The offset must lie before startxref, which also keeps substr within the text. A document
    // with a cross-reference stream fails here, because its offset leads to an object and not to
    // the word "xref".
    if (!ReadInteger(bytes, i, xrefOffset) || xrefOffset < 0 || std::size_t(xrefOffset) >= start ||
        bytes.substr(std::size_t(xrefOffset), 4) != "xref")
        return Fail(error, "no cross-reference table");

    i = std::size_t(xrefOffset) + 4;
    std::vector<std::pair<std::size_t, long long>> inUse; // offset, number
    // Each section starts with its first number and a count: "0 3" is followed by entries for the
    // objects 0, 1 and 2. Free entries are parsed to get past them but not kept.
    while (true) {
        i = SkipWhite(bytes, i);
        if (bytes.substr(i, 7) == "trailer") break;
        long long first = 0, count = 0;
        if (!ReadInteger(bytes, i, first)) return Fail(error, "a cross-reference table it cannot read");
        i = SkipWhite(bytes, i);
        if (!ReadInteger(bytes, i, count) || count > 10000000) return Fail(error, "a cross-reference table it cannot read");
        for (long long n = 0; n < count; ++n) {
            long long offset = 0, generation = 0;
            i = SkipWhite(bytes, i);
            if (!ReadInteger(bytes, i, offset)) return Fail(error, "a cross-reference table it cannot read");
            i = SkipWhite(bytes, i);
            if (!ReadInteger(bytes, i, generation)) return Fail(error, "a cross-reference table it cannot read");
            i = SkipWhite(bytes, i);
            if (i >= bytes.size() || (bytes[i] != 'n' && bytes[i] != 'f'))
                return Fail(error, "a cross-reference table it cannot read");
            if (bytes[i] == 'n') {
                // An object must start before the table, because the table's offset is used below
                // as the end of the last object.
                if (generation != 0 || offset <= 0 || offset >= xrefOffset) return Fail(error, "an object it cannot read");
                inUse.emplace_back(std::size_t(offset), first + n);
            }
            ++i;
        }
    }
    const std::string_view trailer = bytes.substr(i, start - i);
    {
        const std::size_t at = trailer.find("/Size");
        // Without a size the index is put at the end of the trailer, where ReadInteger finds no
        // digits, so a missing size and an unreadable one fail alike.
        std::size_t j = at == std::string_view::npos ? trailer.size() : SkipWhite(trailer, at + 5);
        if (!ReadInteger(trailer, j, doc.size)) return Fail(error, "a trailer without a size");
    }
    doc.root = ReferenceAfter(trailer, "/Root");
    doc.info = ReferenceAfter(trailer, "/Info");
    if (inUse.empty()) return Fail(error, "no objects");

    // Sorted by offset, each object's text runs to the start of the next, or to the table for the
    // last one. What precedes the first object is the header.
    std::sort(inUse.begin(), inUse.end());
    doc.header = bytes.substr(0, inUse.front().first);
    for (std::size_t k = 0; k < inUse.size(); ++k) {
        const std::size_t offset = inUse[k].first;
        const std::size_t end = k + 1 < inUse.size() ? inUse[k + 1].first : std::size_t(xrefOffset);
        if (end <= offset) return Fail(error, "two objects at one place");
        CObject object;
        object.number = inUse[k].second;
        object.offset = offset;
        object.text = bytes.substr(offset, end - offset);
        std::size_t j = 0;
        long long number = 0, generation = 0;
        // The number written at the offset must be the one the table gives, which catches a table
        // that does not fit the file.
        if (!ReadInteger(object.text, j, number) || number != object.number) return Fail(error, "an object it cannot read");
        j = SkipWhite(object.text, j);
        if (!ReadInteger(object.text, j, generation) || generation != 0) return Fail(error, "an object it cannot read");
        j = SkipWhite(object.text, j);
        if (object.text.substr(j, 3) != "obj" || !EndsToken(object.text, j + 3)) return Fail(error, "an object it cannot read");
        object.body = j + 3;
        // The index is the size before the push_back below, so the two must stay in this order.
        if (!doc.byNumber.emplace(object.number, doc.objects.size()).second) return Fail(error, "an object listed twice");
        // Interleave numbers the added objects from the first document's size and uses numbers as
        // indexes into its offsets. A number at or above the size could collide with a new one.
        if (object.number >= doc.size) return Fail(error, "an object beyond the trailer's size");
        doc.objects.push_back(object);
    }

    const CObject* catalog = doc.Find(doc.root);
    if (!catalog || !HasType(catalog->text, "/Catalog")) return Fail(error, "no catalogue");
    doc.pages = ReferenceAfter(catalog->text.substr(catalog->body), "/Pages");
    const CObject* tree = doc.Find(doc.pages);
    if (!tree || !HasType(tree->text, "/Pages")) return Fail(error, "no page tree");

    const std::string_view text = tree->text;
    const std::size_t kidsKey = text.find("/Kids");
    if (kidsKey == std::string_view::npos) return Fail(error, "a page tree without pages");
    doc.kidsBegin = SkipWhite(text, kidsKey + 5);
    if (doc.kidsBegin >= text.size() || text[doc.kidsBegin] != '[') return Fail(error, "a page tree it cannot read");
    // From here kidsBegin is just after "[", and kidsEnd will be the index of "]", so both
    // brackets survive when the list between them is replaced.
    ++doc.kidsBegin;
    std::size_t j = doc.kidsBegin;
    while (true) {
        j = SkipWhite(text, j);
        if (j >= text.size()) return Fail(error, "a page tree it cannot read");
        if (text[j] == ']') break;
        long long kid = 0;
        std::size_t after = 0;
        if (!ReadReference(text, j, kid, after)) return Fail(error, "a page tree it cannot read");
        const CObject* page = doc.Find(kid);
        // One level of pages: a page tree below the top one would need its counts merged too.
        if (!page || !HasType(page->text, "/Page") || ReferenceAfter(page->text, "/Parent") != doc.pages)
            return Fail(error, "a page tree of more than one level");
        doc.kids.push_back(kid);
        j = after;
    }
    doc.kidsEnd = j;
    // The count is looked for after the kids only, since Interleave copies the tree's text in that
    // order. A tree with its count first is refused.
    const std::size_t countKey = text.find("/Count", doc.kidsEnd);
    if (countKey == std::string_view::npos) return Fail(error, "a page tree without a count");
    doc.countBegin = SkipWhite(text, countKey + 6);
    doc.countEnd = doc.countBegin;
    long long count = 0;
    if (!ReadInteger(text, doc.countEnd, count) || count != static_cast<long long>(doc.kids.size()))
        return Fail(error, "a page tree whose count is not its pages");
    return true;
}

// An entry must be exactly 20 bytes, as readers find entries by position: ten digits, a space,
// five digits, a space, the letter, then a space and a newline.
void AppendXrefEntry(std::string& out, long long offset, bool used)
{
    char line[32];
    if (used)
        std::snprintf(line, sizeof line, "%010lld 00000 n \n", offset);
    else
        std::snprintf(line, sizeof line, "0000000000 65535 f \n");
    out += line;
}

} // namespace

// Parses and checks the whole document, so -1 also means that Interleave would refuse it.
int CPdfPageMerger::PageCount(std::string_view document)
{
    CDocument doc;
    std::string error;
    if (!ReadDocument(document, doc, error)) return -1;
    return static_cast<int>(doc.kids.size());
}

std::string CPdfPageMerger::Interleave(const std::vector<std::string_view>& documents, std::string& error)
{
    if (documents.empty()) {
        error = "no documents";
        return {};
    }
    std::vector<CDocument> docs(documents.size());
    for (std::size_t d = 0; d < documents.size(); ++d) {
        if (!ReadDocument(documents[d], docs[d], error)) return {};
        // Each further document has as many pages as the first or one fewer, and the next test
        // forbids a rise. Seven pages on three documents give 3, 2, 2, which passes; 3, 2, 3 does
        // not. Adding 1 on the left avoids an unsigned subtraction below zero.
        if (d > 0 && docs[d].kids.size() != docs[0].kids.size() && docs[d].kids.size() + 1 != docs[0].kids.size()) {
            error = "documents whose pages do not deal out in turn";
            return {};
        }
        if (d > 0 && docs[d].kids.size() > docs[d - 1].kids.size()) {
            error = "documents whose pages do not deal out in turn";
            return {};
        }
    }

    // The first document keeps its numbers; the objects of each further one follow, numbered on in
    // their own order, without their information, catalogue and page tree: a reference to one of
    // those goes to the first document's.
    const CDocument& main = docs[0];
    std::vector<std::map<long long, long long>> numbers(docs.size());
    // Numbers from the first document's size on are free. If that is 40, the next document's
    // ordinary objects become 40, 41 and so on, and the document after it goes on from there.
    long long next = main.size;
    for (std::size_t d = 1; d < docs.size(); ++d) {
        for (const auto& [number, index] : docs[d].byNumber) {
            (void)index;
            if (number == docs[d].info) numbers[d][number] = main.info;
            else if (number == docs[d].root) numbers[d][number] = main.root;
            else if (number == docs[d].pages) numbers[d][number] = main.pages;
            else numbers[d][number] = next++;
        }
    }

    std::vector<long long> kids;
    // With 3, 2 and 2 pages the order is A1 B1 C1 A2 B2 C2 A3; the size test skips documents that
    // have run out. ReadDocument found each kid among the objects, so the map has a number for it.
    for (std::size_t page = 0; page < main.kids.size(); ++page)
        for (std::size_t d = 0; d < docs.size(); ++d)
            if (page < docs[d].kids.size())
                kids.push_back(d == 0 ? docs[d].kids[page] : numbers[d][docs[d].kids[page]]);

    std::string out;
    std::size_t total = 0;
    for (const std::string_view document : documents) total += document.size();
    out.reserve(total + 64 * kids.size() + 1024);
    out.append(main.header);
    // Indexed by object number; -1 stays where no object is written, and the table then lists that
    // number as free.
    std::vector<long long> offsets(static_cast<std::size_t>(next), -1);

    for (const CObject& object : main.objects) {
        // The offset is taken before the object is appended, so it is where the object's number
        // starts in the output.
        offsets[static_cast<std::size_t>(object.number)] = static_cast<long long>(out.size());
        if (object.number != main.pages) {
            out.append(object.text);
            continue;
        }
        const std::string_view text = object.text;
        // The page tree is put together from its old text around the new kids and the new count,
        // so its other entries stay as they were.
        out.append(text.substr(0, main.kidsBegin));
        out.push_back('\n');
        for (long long kid : kids) out.append(std::to_string(kid)).append(" 0 R\n");
        out.append(text.substr(main.kidsEnd, main.countBegin - main.kidsEnd));
        out.append(std::to_string(kids.size()));
        out.append(text.substr(main.countEnd));
    }

    for (std::size_t d = 1; d < docs.size(); ++d) {
        const CDocument& doc = docs[d];
        auto map = [&numbers, d](long long number) -> long long {
            auto it = numbers[d].find(number);
            return it == numbers[d].end() ? 0 : it->second;
        };
        // Keep the order of the file; number order would do as well.
        for (const CObject& object : doc.objects) {
            if (object.number == doc.info || object.number == doc.root || object.number == doc.pages) continue;
            const long long number = map(object.number);
            offsets[static_cast<std::size_t>(number)] = static_cast<long long>(out.size());
            out.append(std::to_string(number)).append(" 0 obj");
            const std::string_view body = object.text.substr(object.body);
            std::size_t streamAt = 0;
            if (!CopyRenumbered(body, map, out, streamAt)) {
                error = "an object whose references it cannot follow";
                return {};
            }
            // From "stream" on, the bytes are copied untouched, with the end of the object, so a
            // stream length given in the dictionary still holds.
            if (streamAt != std::string_view::npos) out.append(body.substr(streamAt));
        }
    }

    // Must be taken before the table is appended, since startxref has to give the place of the
    // word "xref".
    const long long xref = static_cast<long long>(out.size());
    out += "xref\n0 " + std::to_string(next) + "\n";
    AppendXrefEntry(out, 0, false);
    // Entry 0, the head of the free list, is already written, so the loop starts at 1 and the
    // entries come to the count given in the table's first line.
    for (long long n = 1; n < next; ++n) AppendXrefEntry(out, offsets[std::size_t(n)], offsets[std::size_t(n)] >= 0);
    out += "trailer\n<<\n/Size " + std::to_string(next) + " \n";
    if (main.info > 0) out += "/Info " + std::to_string(main.info) + " 0 R\n";
    out += "/Root " + std::to_string(main.root) + " 0 R\n>>\nstartxref\n" + std::to_string(xref) + " \n%%EOF\n";
    return out;
}

} // namespace potflow
