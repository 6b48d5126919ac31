#include "table/find_replace.h"

#include "encoding/shown_text.h"

#include "base/ascii.h"
#include "table/upper_case.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace ghs {
namespace {

// The find text prepared once for a whole search or replacement, with the
// buffers that every string reuses.
class Matcher {
public:
    Matcher(std::string_view findText, bool matchCase)
        : matchCase_(matchCase), pattern_(matchCase ? std::string(findText) : foldedPattern(findText)),
          patternIsAscii_(IsAscii(pattern_)), asciiSearch_(pattern_), searcher_(pattern_.begin(), pattern_.end())
    {
    }
    Matcher(const Matcher&) = delete;
    Matcher& operator=(const Matcher&) = delete;

    // Calls onMatch(begin, end) with the stored byte range of each
    // occurrence, from left to right, until it returns false.
    template <typename OnMatch>
    void forEachMatch(std::string_view text, OnMatch onMatch)
    {
        if (pattern_.empty())
            return;
        if (matchCase_) {
            return forEachFound(
                text.size(), [&](size_t from) { return text.find(pattern_, from); }, onMatch);
        }
        if (patternIsAscii_ && UpperCasesLikeAscii(text)) {
            return forEachFound(
                text.size(), [&](size_t from) { return asciiSearch_.find(text, from); }, onMatch);
        }
        // ASCII upper-cases to ASCII, so a find text with other characters
        // cannot occur in ASCII text.
        if (!patternIsAscii_ && IsAscii(text))
            return;
        forEachInFolded(text, onMatch);
    }

    bool contains(std::string_view text)
    {
        bool found = false;
        forEachMatch(text, [&](size_t, size_t) {
            found = true;
            return false;
        });
        return found;
    }

    // Writes `text` with every occurrence replaced into `out`; returns
    // whether there was any occurrence.
    bool replace(std::string_view text, std::string_view replacement, std::string& out)
    {
        out.clear();
        size_t copied = 0;
        bool replaced = false;
        forEachMatch(text, [&](size_t begin, size_t end) {
            out.append(text.substr(copied, begin - copied));
            out.append(replacement);
            copied = end;
            replaced = true;
            return true;
        });
        if (!replaced)
            return false;
        out.append(text.substr(copied));
        return true;
    }

private:
    static std::string foldedPattern(std::string_view findText)
    {
        UpperCaser<uint64_t> caser;
        caser.fold(findText);
        return std::string(caser.upper());
    }

    // Occurrences whose bytes are the pattern's own length in the stored text.
    template <typename Find, typename OnMatch>
    void forEachFound(size_t textSize, Find find, OnMatch onMatch)
    {
        size_t from = 0;
        while (from + pattern_.size() <= textSize) {
            const size_t at = find(from);
            if (at == std::string_view::npos || !onMatch(at, at + pattern_.size()))
                return;
            from = at + pattern_.size();
        }
    }

    // Occurrences found in the full upper case of the text and taken back to
    // whole stored characters.
    template <typename OnMatch>
    void forEachInFolded(std::string_view text, OnMatch onMatch)
    {
        if (text.size() <= UpperCaser<uint32_t>::kMaxTextBytes)
            return forEachInFoldedBy(caser_, text, onMatch);
        if (!largeTextCaser_)
            largeTextCaser_ = std::make_unique<UpperCaser<uint64_t>>();
        forEachInFoldedBy(*largeTextCaser_, text, onMatch);
    }

    template <typename Caser, typename OnMatch>
    void forEachInFoldedBy(Caser& caser, std::string_view text, OnMatch onMatch)
    {
        caser.fold(text);
        const std::string_view upper = caser.upper();
        size_t from = 0;
        while (from + pattern_.size() <= upper.size()) {
            // Boyer-Moore-Horspool: in Cyrillic or Greek text the find
            // text's first byte, a lead byte, is on every other place.
            const auto hit = std::search(upper.begin() + static_cast<std::ptrdiff_t>(from), upper.end(), searcher_);
            if (hit == upper.end())
                return;
            const size_t at = static_cast<size_t>(hit - upper.begin());
            const auto begin = caser.sourceOffset(at);
            const auto end = caser.sourceOffset(at + pattern_.size());
            if (begin == Caser::kInsideCharacter || end == Caser::kInsideCharacter) {
                from = at + 1;  // would cut a character in two: not an occurrence
                continue;
            }
            if (!onMatch(static_cast<size_t>(begin), static_cast<size_t>(end)))
                return;
            from = at + pattern_.size();
        }
    }

    const bool matchCase_;
    const std::string pattern_;
    const bool patternIsAscii_;
    const AsciiFoldSearch asciiSearch_;
    const std::boyer_moore_horspool_searcher<std::string::const_iterator> searcher_;
    UpperCaser<uint32_t> caser_;
    std::unique_ptr<UpperCaser<uint64_t>> largeTextCaser_;
};

}  // namespace

std::optional<int> FindNext(const StringTable& table, int selectedRow, std::string_view findText, bool down,
                            bool matchCase, const ShownText* shown)
{
    if (findText.empty())
        return std::nullopt;
    // Under -1 both sides are compared as the game shows them: "OK" finds the
    // Cyrillic look-alikes a file reads back as, and they find it.
    // Upper-cased first when case does not matter ("ok" is "OK", then "ОК"),
    // then compared byte for byte.
    const bool fold = shown && shown->foldsLookAlikes();
    UpperCaser<uint64_t> caser;
    const auto shownForm = [&](std::string_view text) {
        if (matchCase)
            return shown->folded(text);
        caser.fold(text);
        return shown->folded(caser.upper());
    };
    Matcher matcher(fold ? shownForm(findText) : std::string(findText), matchCase || fold);
    const auto contains = [&](int row) {
        return fold ? matcher.contains(shownForm(table.text(row))) : matcher.contains(table.text(row));
    };
    const int lastRow = table.rowCount() - 1;
    if (down) {
        const int first = selectedRow < 1 ? 1 : (selectedRow >= lastRow ? lastRow + 1 : selectedRow + 1);
        for (int row = first; row <= lastRow; ++row)
            if (contains(row))
                return row;
    } else {
        const int first = selectedRow > lastRow ? lastRow : selectedRow - 1;
        for (int row = first; row >= 1; --row)
            if (contains(row))
                return row;
    }
    return std::nullopt;
}

std::string ReplaceInString(std::string_view text, std::string_view find, std::string_view replacement,
                            bool matchCase)
{
    Matcher matcher(find, matchCase);
    std::string result;
    if (!matcher.replace(text, replacement, result))
        return std::string(text);
    return result;
}

int ReplaceAll(StringTable& table, std::string_view find, std::string_view replacement, bool matchCase)
{
    Matcher matcher(find, matchCase);
    std::string result;
    int changed = 0;
    for (int row = 1; row < table.rowCount(); ++row) {
        const std::string_view text = table.text(row);
        if (!matcher.replace(text, replacement, result) || result == text)
            continue;
        table.setText(row, result);
        ++changed;
    }
    return changed;
}

}  // namespace ghs
