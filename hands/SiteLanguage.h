#pragma once
// The words of a site's history in another language (or a site's own words for what another site
// writes otherwise), as phrases put into the words the text reader knows. A further language is
// one more table of phrases.

#include <string>
#include <string_view>
#include <vector>

namespace potflow {

class CSiteLanguage {
public:
    // One phrase of the language and the words it stands for. A "%" in both stands for one word
    // (a run of characters without a blank), given on in the same order: "делает рейз % %" for
    // "raises % to %".
    struct CPhrase {
        enum class Where { Anywhere, LineStart, FirstLine };
        const char* from;
        const char* to;
        Where where = Where::Anywhere; // the start of a line, or the hand's first line alone
    };

    CSiteLanguage(const char* code, std::vector<CPhrase> phrases) : m_code(code), m_phrases(std::move(phrases)) {}

    const char* Code() const { return m_code; }
    // The line in the reader's words: every phrase found is put into its words, left to right; the
    // rest (names, amounts, cards) is kept as written.
    std::string Translate(std::string_view line, bool firstLine) const;

    // Russian PokerStars clients.
    static const CSiteLanguage& PokerStarsRussian();
    // GGPoker's own words for actions the PokerStars layout writes otherwise.
    static const CSiteLanguage& GGPokerWords();

private:
    const char* m_code;
    std::vector<CPhrase> m_phrases;
};

} // namespace potflow
