#pragma once
// A site whose histories follow a layout of their own (not PokerStars' nor Full Tilt's) reads them
// through one of these, named by its entry in CSiteFormat. The file is split into hands at the
// header lines the readers know, whatever site each is from, so a file of several sites splits
// into its hands; each hand is then read by the reader of the site whose header starts it.
// The hands of a big file are read on several threads at once, each hand by one call: a reader
// must be safe to call from several threads at once (its methods are const and keep no state
// between calls; whatever it caches is made once, before or thread-safely).

#include "hands/Hand.h"
#include "hands/HandText.h"

#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace potflow {

struct CSiteFormat;

class CSiteReader {
protected:
    // Read and ReadHeader through a parser of the site, one made for each hand, that reads the
    // header and then the body and hands over what it built.
    template <class Parser>
    static CHand ReadWhole(Parser&& parser)
    {
        parser.ReadHeader();
        parser.ReadBody();
        return std::move(parser.Hand());
    }
    template <class Parser>
    static CHand ReadHeaderOnly(Parser&& parser)
    {
        try {
            parser.ReadHeader();
        } catch (const std::exception&) {
            // What was read before the fault is kept.
        }
        return std::move(parser.Hand());
    }

public:
    struct CRange {                  // one hand: lines [begin, end) of the file
        std::size_t begin = 0, end = 0;
        const CSiteFormat* site = nullptr;
    };
    using Warnings = std::vector<std::pair<int, std::string>>;

    virtual ~CSiteReader() = default;

    // Whether `line` starts a hand of this site; `next` is the line after it.
    virtual bool IsHeader(std::string_view line, std::string_view next) const = 0;

    // Reads the hand of lines [range.begin, range.end). The lines before it are there for a
    // format whose hands share a header of their file (an XML session's own lines). Throws
    // CHandReadError naming the line at fault; `warnings` receives what does not stop the hand.
    virtual CHand Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const = 0;

    // As much of the header as can be read (id, time, table, stakes), for a hand that cannot be
    // read as a whole. Never throws.
    virtual CHand ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const = 0;

    // Whether a line before the file's first hand belongs to the file's frame (an XML prolog, a
    // session's header) rather than being text that is no hand, which is warned about.
    virtual bool IsFrame(std::string_view /*line*/) const { return false; }

    // Where `line` is to be cut so that each of this site's hands starts a line of its own: the
    // offsets of the hands that start after other text on the line (an XML document written on
    // one line). None for a site whose hands always start a line.
    virtual std::vector<std::size_t> CutPoints(std::string_view /*line*/) const { return {}; }
};

} // namespace potflow
