/*
 * Allocation-light helpers that cut a text line by views into the caller's own characters, so each
 * result lasts just as long as the text it was cut from.
 */
#pragma once
// The small scans the text readers make of a line: prefixes, pieces, words and small numbers.

#include <optional>
#include <string_view>
#include <vector>

namespace potflow {

class CTextScan {
public:
    // substr clamps to the length of s, so a text shorter than the prefix compares unequal instead
    // of throwing.
    static bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
    static bool EndsWith(std::string_view s, std::string_view p)
    {
        return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
    }
    static bool Contains(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }

    static std::string_view TrimView(std::string_view s)
    {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        return s;
    }

    // Keeps empty pieces and returns at least one: "a//b" on "/" gives "a", "" and "b", and an
    // empty s gives one empty piece. The separator must not be empty, or start would never
    // advance.
    static std::vector<std::string_view> SplitOn(std::string_view s, std::string_view separator)
    {
        std::vector<std::string_view> parts;
        std::size_t start = 0;
        while (true) {
            const std::size_t at = s.find(separator, start);
            if (at == std::string_view::npos) {
                parts.push_back(s.substr(start));
                break;
            }
            parts.push_back(s.substr(start, at - start));
            start = at + separator.size();
        }
        return parts;
    }

    // The first blank-delimited word of s.
    static std::string_view FirstWord(std::string_view s)
    {
        s = TrimView(s);
        const std::size_t end = s.find(' ');
        return end == std::string_view::npos ? s : s.substr(0, end);
    }

    // Digits only, so a sign, blank or point gives nullopt. Six digits at most keep v within
    // 999999, which fits an int.
    static std::optional<int> SmallNumber(std::string_view s)
    {
        if (s.empty() || s.size() > 6) return std::nullopt;
        int v = 0;
        for (char c : s) {
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
        }
        return v;
    }
};

} // namespace potflow
