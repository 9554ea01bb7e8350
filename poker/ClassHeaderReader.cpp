/*
 * Builds attribute, operation and property rows from the text of a C++ class declaration by
 * scanning characters, without a full grammar. Read strips comments and preprocessor lines, finds
 * the first class with a body and cuts that body into statements, keeping track of the access
 * section. ReadMember drops macros and declarations that give no row, then passes the rest to
 * ReadFunction or ReadVariables, which append to the member containers. Those containers are
 * emptied whenever Read starts, so a caller has to take the rows over before reading again.
 */
#include "poker/ClassHeaderReader.h"

#include "platform/Text.h"
#include "poker/RowAccess.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

namespace potflow {

namespace {

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Removes comments and preprocessor lines; string and character literals are kept whole.
std::string StripComments(const std::string& text)
{
    std::string out;
    // Stays true across leading blanks, so an indented "#" still starts a preprocessor line, while
    // a "#" after other text is copied like any character.
    bool lineStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (lineStart && c == '#') {
            // A preprocessor line, with its continuations.
            while (i < text.size() && text[i] != '\n') {
                // Stepping over the backslash and the newline together hides that newline from the
                // loop condition, so the continued line is dropped as well.
                if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
                ++i;
            }
            out += '\n';
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            out += '\n';
            lineStart = true;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            // Leaves i on the closing "/", which the loop's own increment passes. A comment that
            // is not closed swallows the rest of the text.
            i = end == std::string::npos ? text.size() : end + 1;
            out += ' ';
            continue;
        }
        if (c == '"' || c == '\'') {
            out += c;
            for (++i; i < text.size() && text[i] != c; ++i) {
                // Copies the backslash here and the escaped character on the next line, so an
                // escaped quote does not end the literal.
                if (text[i] == '\\' && i + 1 < text.size()) out += text[i++];
                out += text[i];
            }
            if (i < text.size()) out += c;
            lineStart = false;
            continue;
        }
        out += c;
        if (c == '\n')
            lineStart = true;
        else if (!std::isspace(static_cast<unsigned char>(c)))
            lineStart = false;
    }
    return out;
}

// Runs of white space become one blank; the ends are trimmed.
std::string Collapse(const std::string& text)
{
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            blank = true;
            continue;
        }
        // A blank is written just before the next visible character, so a trailing run is never
        // output and a leading one is suppressed by the empty check. "  int \n x " gives "int x".
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// The character after the word must not continue an identifier: "enum Kind" starts with the word
// "enum", "enumerate" does not.
bool StartsWithWord(const std::string& text, const std::string& word)
{
    return text.compare(0, word.size(), word) == 0 &&
           (text.size() == word.size() || !IsIdentifierChar(text[word.size()]));
}

// Removes every occurrence of a keyword as a whole word; true when there was one.
bool RemoveWord(std::string& text, const std::string& word)
{
    bool found = false;
    std::size_t pos = 0;
    while ((pos = text.find(word, pos)) != std::string::npos) {
        const bool startOk = pos == 0 || !IsIdentifierChar(text[pos - 1]);
        const std::size_t end = pos + word.size();
        const bool endOk = end >= text.size() || !IsIdentifierChar(text[end]);
        if (startOk && endOk) {
            // pos stays where it is, because the text behind the erased word has moved down to it.
            // A partial match such as "static" in "m_static" is stepped over instead.
            text.erase(pos, word.size());
            found = true;
        } else {
            pos = end;
        }
    }
    if (found) text = Collapse(text);
    return found;
}

// Index of the bracket closing the one at `open`, npos when it is not closed.
std::size_t MatchingClose(const std::string& text, std::size_t open)
{
    const char opening = text[open];
    const char closing = opening == '(' ? ')' : opening == '{' ? '}' : opening == '[' ? ']' : '>';
    // Counts just the one kind of bracket found at `open`, which must be a valid index. For
    // "(a(b)c)" from 0 the depth goes 1, 2, 1, 0 and the result is 6.
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == opening) ++depth;
        if (text[i] == closing && --depth == 0) return i;
    }
    return std::string::npos;
}

// Positions of the separators that stand outside every bracket pair and every literal.
std::vector<std::size_t> TopLevelPositions(const std::string& text, char separator, bool firstOnly)
{
    std::vector<std::size_t> positions;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == '\\') ++i;
            continue;
        }
        if (c == '(' || c == '<' || c == '[' || c == '{') ++depth;
        // Depth stops at 0, so an unpaired closer such as the ">" of "->" cannot push it negative
        // and hide the separators after it.
        if ((c == ')' || c == '>' || c == ']' || c == '}') && depth > 0) --depth;
        // In "std::map<int, int> a, b" the comma at 12 is met at depth 1 and passed over; the one
        // at 20 is met at depth 0 and recorded.
        if (c == separator && depth == 0) {
            positions.push_back(i);
            if (firstOnly) break;
        }
    }
    return positions;
}

// Gives one part more than there are separators, so an empty text yields a single empty part.
// Parts are not trimmed: "int a, b" gives "int a" and " b", and the callers trim and skip empty
// ones.
std::vector<std::string> SplitTopLevel(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t pos : TopLevelPositions(text, separator, false)) {
        parts.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Position of the first separator outside brackets and literals, npos when none.
std::size_t FindTopLevel(const std::string& text, char separator)
{
    const auto positions = TopLevelPositions(text, separator, true);
    return positions.empty() ? std::string::npos : positions.front();
}

// Splits "const CString& name" into the type and the trailing identifier. A lone word is a type.
void SplitTypeAndName(const std::string& text, std::string& type, std::string& name)
{
    // Walks back from the end over identifier characters. "const CString&" ends in none, so the
    // whole text is the type. "~" counts as part of the name, which keeps "~CFoo" one word;
    // otherwise it would split into a type "~" and a name "CFoo".
    std::size_t end = text.size();
    std::size_t start = end;
    while (start > 0 && (IsIdentifierChar(text[start - 1]) || text[start - 1] == '~')) --start;
    const std::string before = Trim(text.substr(0, start));
    if (start == end || before.empty()) {
        type = Trim(text);
        name.clear();
        return;
    }
    type = before;
    name = text.substr(start, end - start);
}

// The first single ":" (not part of "::"), npos when none.
std::size_t FindSingleColon(const std::string& text)
{
    // A "::" is skipped as a pair, so the second colon is not taken for a single one. "CHand :
    // public ns::CBase" gives 6.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ':') continue;
        if (i + 1 < text.size() && text[i + 1] == ':') {
            ++i;
            continue;
        }
        return i;
    }
    return std::string::npos;
}

} // namespace

bool CClassHeaderReader::ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // Returns before Read is called, so after a failed open the containers still hold what an
    // earlier read put there.
    if (!file) return false;
    std::ostringstream content;
    content << file.rdbuf();
    return Read(content.str());
}

bool CClassHeaderReader::Read(const std::string& raw)
{
    // Cleared before the search, so a text without a class leaves nothing from the previous one
    // behind.
    m_attributes.RemoveAll();
    m_operations.RemoveAll();
    m_properties.RemoveAll();
    m_className.clear();

    const std::string text = StripComments(raw);

    // The first "class" keyword whose declaration opens a body before it ends with ";".
    std::size_t open = std::string::npos;
    std::string header;
    for (std::size_t pos = text.find("class"); pos != std::string::npos; pos = text.find("class", pos + 5)) {
        // The keyword has to stand as a whole word; "subclass" and "classic" are passed over.
        if ((pos > 0 && IsIdentifierChar(text[pos - 1])) ||
            (pos + 5 < text.size() && IsIdentifierChar(text[pos + 5])))
            continue;
        // Six characters are enough for "enum" and up to two blanks. The conditionals keep the
        // window inside the text when the keyword stands nearer to the start than that.
        const std::string before = Collapse(text.substr(pos >= 6 ? pos - 6 : 0, pos >= 6 ? 6 : pos));
        if (before == "enum") continue; // "enum class"
        const std::size_t brace = text.find('{', pos);
        const std::size_t semicolon = text.find(';', pos);
        // Without a brace from here on, no later "class" can open a body either, so the search
        // ends instead of continuing.
        if (brace == std::string::npos) break;
        if (semicolon != std::string::npos && semicolon < brace) continue; // a forward declaration
        const std::string candidate = Collapse(text.substr(pos + 5, brace - pos - 5));
        if (candidate.empty()) continue;
        // "template <class T, class U>": the class keyword of a template parameter, followed by its
        // name and then ",", ">" or "=".
        std::size_t after = 0;
        while (after < candidate.size() && IsIdentifierChar(candidate[after])) ++after;
        while (after < candidate.size() && candidate[after] == ' ') ++after;
        // For "template <class T> class CFoo {" the first candidate is "T> class CFoo"; the ">"
        // after T rejects it, and the next round finds "CFoo".
        if (after < candidate.size() && (candidate[after] == ',' || candidate[after] == '>' || candidate[after] == '='))
            continue;
        header = candidate;
        open = brace;
        break;
    }
    if (open == std::string::npos) return false;

    const std::size_t colon = FindSingleColon(header);
    std::string name = Trim(colon == std::string::npos ? header : header.substr(0, colon));
    // "AFX_EXT_CLASS CFoo": the class name is the last word.
    const std::size_t blank = name.rfind(' ');
    if (blank != std::string::npos) name = name.substr(blank + 1);
    m_className = name;
    if (colon != std::string::npos) {
        const std::string base = Trim(header.substr(colon + 1));
        // The text after the colon is kept as written, access keyword included: "class CHand :
        // public CBase" stores "public CBase".
        if (!base.empty()) m_properties.Add("baseClass", base);
    }

    std::size_t close = MatchingClose(text, open);
    // A body without its closing brace is read up to the end of the text.
    if (close == std::string::npos) close = text.size();
    const std::string body = text.substr(open + 1, close - open - 1);

    // Members in front of the first label are private, the C++ default for a class.
    int access = ROW_ACCESS_PRIVATE;
    std::string statement;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '"' || c == '\'') {
            // A literal is copied whole: a ";" or a brace inside it ends nothing.
            statement += c;
            for (++i; i < body.size() && body[i] != c; ++i) {
                if (body[i] == '\\' && i + 1 < body.size()) statement += body[i++];
                statement += body[i];
            }
            if (i < body.size()) statement += c;
            continue;
        }
        // Both neighbours are checked so that neither half of "::" counts as a label's colon. A
        // single colon after other text, as in the bit-field "int a : 3", falls through and stays
        // in the statement for ReadVariables to cut off.
        if (c == ':' && !(i + 1 < body.size() && body[i + 1] == ':') && !(i > 0 && body[i - 1] == ':')) {
            const std::string label = Collapse(statement);
            if (label == "public" || label == "protected" || label == "private") {
                access = label == "public" ? ROW_ACCESS_PUBLIC
                         : label == "protected" ? ROW_ACCESS_PROTECTED
                                                : ROW_ACCESS_PRIVATE;
                statement.clear();
                continue;
            }
        }
        if (c == '{') {
            std::size_t end = MatchingClose(body, i);
            if (end == std::string::npos) end = body.size() - 1;
            const std::string so = Collapse(statement);
            // A parenthesis in front of the brace marks a function body, a leading type keyword a
            // nested type. "int Get() const {" is therefore a block, while "int m_n{0}" is an
            // initialiser that stays in the statement until its ";".
            const bool isBlock = so.find('(') != std::string::npos || StartsWithWord(so, "struct") ||
                                 StartsWithWord(so, "class") || StartsWithWord(so, "enum") ||
                                 StartsWithWord(so, "union");
            if (!isBlock) {
                // A brace initialiser: part of the declaration.
                statement += body.substr(i, end - i + 1);
                i = end;
                continue;
            }
            // An inline body or a nested type ends the declaration.
            ReadMember(statement, access);
            statement.clear();
            // Continuing from the closing brace keeps the block's contents out of the scan, so
            // local variables and nested members make no rows.
            i = end;
            std::size_t next = i + 1;
            while (next < body.size() && std::isspace(static_cast<unsigned char>(body[next]))) ++next;
            // Takes in the ";" that may follow the block, as after a nested type, so that it does
            // not end an empty statement.
            if (next < body.size() && body[next] == ';') i = next;
            continue;
        }
        if (c == ';') {
            ReadMember(statement, access);
            statement.clear();
            continue;
        }
        statement += c;
    }
    // Text left over without a closing ";" or block makes no row. A class with an empty body still
    // counts as read.
    return true;
}

void CClassHeaderReader::ReadMember(const std::string& raw, int access)
{
    std::string declaration = Collapse(raw);
    // Framework macros written without a ";" ("DECLARE_DYNAMIC(CHand)", "Q_OBJECT") stand in front
    // of the declaration that follows them.
    for (;;) {
        // Measures the leading run of capitals, digits and underscores. It has to be a whole word
        // of at least two characters to be a macro: "CHand* m_p" stops after "CH" because "a"
        // follows, and a lone "T" is too short.
        std::size_t end = 0;
        while (end < declaration.size() && (std::isupper(static_cast<unsigned char>(declaration[end])) ||
                                            std::isdigit(static_cast<unsigned char>(declaration[end])) ||
                                            declaration[end] == '_'))
            ++end;
        if (end < 2 || (end < declaration.size() && IsIdentifierChar(declaration[end]))) break;
        std::size_t next = end;
        while (next < declaration.size() && declaration[next] == ' ') ++next;
        if (next < declaration.size() && declaration[next] == '(') {
            const std::size_t close = MatchingClose(declaration, next);
            if (close == std::string::npos) return;
            next = close + 1;
        } else if (declaration.compare(0, 2, "Q_") != 0) {
            break; // a type in capitals ("BOOL m_flag"), not a macro
        }
        // Goes round again because several macros may precede one declaration.
        // "DECLARE_DYNAMIC(CHand) int m_n" leaves "int m_n", whose lower-case start ends the loop.
        declaration = Trim(declaration.substr(next));
    }
    if (declaration.empty()) return;
    for (const char* skipped : {"typedef", "using", "friend", "enum", "struct", "class", "union", "template",
                                "static_assert"})
        if (StartsWithWord(declaration, skipped)) return;

    const std::size_t paren = declaration.find('(');
    const std::size_t equals = FindTopLevel(declaration, '=');
    const bool isOperator = declaration.find("operator") != std::string::npos;
    // "int m_n = f(2)" has its "=" before the parenthesis and is a variable. In "void Set(int n =
    // 0)" the "=" lies inside brackets, so none is found and it is a function. "operator==" has a
    // top-level "=" before its parenthesis and needs the separate test.
    if (paren != std::string::npos && (isOperator || equals == std::string::npos || paren < equals))
        ReadFunction(declaration, access);
    else
        ReadVariables(declaration, access);
}

void CClassHeaderReader::ReadFunction(const std::string& declaration, int access)
{
    const std::size_t open = declaration.find('(');
    std::size_t close = MatchingClose(declaration, open);
    if (close == std::string::npos) close = declaration.size();

    std::string prefix = Trim(declaration.substr(0, open));
    const std::string suffix = close < declaration.size() ? declaration.substr(close + 1) : std::string();

    auto row = std::make_unique<COperation>();
    row->m_access = access;
    if (RemoveWord(prefix, "static")) row->m_flags |= ROW_FLAG_STATIC;
    for (const char* ignored : {"virtual", "inline", "explicit", "afx_msg", "constexpr"}) RemoveWord(prefix, ignored);
    // "= 0" after the parameters: a pure function makes the class abstract.
    const std::size_t pure = suffix.find('=');
    // The value must be exactly "0", so "= default" and "= delete" set no flag.
    if (pure != std::string::npos && Trim(suffix.substr(pure + 1)) == "0") row->m_flags |= ROW_FLAG_ABSTRACT;

    std::string returnType;
    std::string name;
    const std::size_t operatorPos = prefix.find("operator");
    // An operator's name is not a plain identifier and cannot be split from the end. "bool
    // operator==" gives the name "operator==" and the type "bool"; "operator bool" gives an empty
    // return type.
    if (operatorPos != std::string::npos) {
        name = Collapse(prefix.substr(operatorPos));
        returnType = Trim(prefix.substr(0, operatorPos));
    } else {
        SplitTypeAndName(prefix, returnType, name);
        if (name.empty()) std::swap(name, returnType); // a constructor: the lone word is its name
    }
    row->m_name = name;
    row->m_returnType = returnType;

    const std::string parameters = Trim(declaration.substr(open + 1, close > open ? close - open - 1 : 0));
    if (!parameters.empty() && parameters != "void") {
        // Commas inside template brackets do not split, so "std::map<int, int> m" stays one
        // parameter.
        for (const std::string& piece : SplitTopLevel(parameters, ',')) {
            std::string text = Trim(piece);
            if (text.empty()) continue;
            auto parameter = std::make_unique<CParameter>();
            const std::size_t defaultPos = FindTopLevel(text, '=');
            if (defaultPos != std::string::npos) {
                parameter->m_initialValue = Trim(text.substr(defaultPos + 1));
                // The default has to go before the split, which takes the last word as the name:
                // "bool on = true" would otherwise be named "true".
                text = Trim(text.substr(0, defaultPos));
            }
            SplitTypeAndName(text, parameter->m_type, parameter->m_name);
            parameter->m_reference = parameter->m_type.find('&') != std::string::npos ? 1 : 0;
            row->m_parameters.Add(std::move(parameter));
        }
    }
    // The container takes ownership; row is null from here on.
    m_operations.Add(std::move(row));
}

void CClassHeaderReader::ReadVariables(const std::string& declaration, int access)
{
    std::string text = declaration;
    int flags = 0;
    // Taken off before the declarators are split, so in "static int a, b" both rows get the flag
    // and neither type contains the word.
    if (RemoveWord(text, "static")) flags |= ROW_FLAG_STATIC;
    RemoveWord(text, "mutable");

    const std::vector<std::string> declarators = SplitTopLevel(text, ',');
    std::string baseType;
    for (std::size_t d = 0; d < declarators.size(); ++d) {
        std::string part = Trim(declarators[d]);
        if (part.empty()) continue;
        auto row = std::make_unique<CAttribute>();
        row->m_flags = flags;
        row->m_access = access;

        const std::size_t equals = FindTopLevel(part, '=');
        // The initial value is cut off first, so that a bracket or colon inside it is not taken
        // for an array size or a bit width below. Both "n = 5" and "n{5}" store "5".
        if (equals != std::string::npos) {
            row->m_initialValue = Trim(part.substr(equals + 1));
            part = Trim(part.substr(0, equals));
        } else if (const std::size_t brace = part.find('{'); brace != std::string::npos) {
            const std::size_t end = MatchingClose(part, brace);
            row->m_initialValue = Trim(part.substr(brace + 1, end == std::string::npos ? std::string::npos : end - brace - 1));
            part = Trim(part.substr(0, brace));
        }
        // The width of a bit-field is dropped: "unsigned m_f : 3" goes on as "unsigned m_f".
        if (const std::size_t bits = FindSingleColon(part); bits != std::string::npos) part = Trim(part.substr(0, bits));
        if (const std::size_t bracket = part.find('['); bracket != std::string::npos) {
            const std::size_t end = part.find(']', bracket);
            // "m_cards[5]" stores "5", and "[]" stores an empty text. The bracket has to be cut
            // off here because SplitTypeAndName expects the name at the very end.
            row->m_multiplicity = Trim(part.substr(bracket + 1, end == std::string::npos ? std::string::npos : end - bracket - 1));
            part = Trim(part.substr(0, bracket));
        }

        std::string type;
        std::string name;
        SplitTypeAndName(part, type, name);
        // For "int *a, *b, c" the first part gives type "int *" and name "a", and baseType is
        // trimmed to "int". "*b" splits into "*" and "b" and becomes "int*". "c" comes back as a
        // lone type, so it is moved to the name and gets "int".
        if (d == 0) {
            // The pointer and reference marks belong to each declarator, not to the shared type.
            baseType = type;
            while (!baseType.empty() && (baseType.back() == '*' || baseType.back() == '&' || baseType.back() == ' '))
                baseType.pop_back();
        } else if (name.empty()) {
            // "int a, b": a later declarator is only a name.
            name = type;
            type = baseType;
        } else {
            type = baseType + type;
        }
        // A first declarator that is a single word has a type but no name, and makes no row.
        if (name.empty()) continue;
        row->m_name = name;
        row->m_type = type;
        m_attributes.Add(std::move(row));
    }
}

} // namespace potflow
