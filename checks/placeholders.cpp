#include "checks/placeholders.h"

#include <algorithm>
#include <cctype>

namespace ghs {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips the digits at `at`; returns whether there was one.
bool skipDigits(std::string_view text, size_t& at)
{
    const size_t start = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at > start;
}

// A width or precision: digits, "*" or "*N$".
void skipCount(std::string_view text, size_t& at)
{
    if (at < text.size() && text[at] == '*') {
        ++at;
        size_t after = at;
        if (skipDigits(text, after) && after < text.size() && text[after] == '$')
            at = after + 1;
        return;
    }
    skipDigits(text, at);
}

// The space and apostrophe flags are left out: in prose "100% sicher" or
// "50% off" would otherwise read as conversions ("% s", "% o"), and games
// hardly use them.
constexpr std::string_view kFlags = "-+#0";
constexpr std::string_view kLengthLetters = "hlLqjzt";
constexpr std::string_view kConversions = "diouxXeEfFgGaAcCsSpn";

// The end of the printf conversion that begins with the "%" at `start`, or
// `start` when none begins there.
size_t printfConversionEnd(std::string_view text, size_t start, bool& positional)
{
    size_t at = start + 1;
    size_t afterNumber = at;
    positional = skipDigits(text, afterNumber) && afterNumber < text.size() && text[afterNumber] == '$';
    if (positional)
        at = afterNumber + 1;
    while (at < text.size() && kFlags.find(text[at]) != std::string_view::npos)
        ++at;
    skipCount(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        skipCount(text, at);
    }
    while (at < text.size() && kLengthLetters.find(text[at]) != std::string_view::npos)
        ++at;
    if (at < text.size() && kConversions.find(text[at]) != std::string_view::npos)
        return at + 1;
    return start;
}

bool isNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The end of the brace placeholder that begins with the "{" at `start`
// ("{0}", "{name}", "{0:N2}", "{1,-8}"), or `start` when none begins there.
size_t bracePlaceholderEnd(std::string_view text, size_t start)
{
    size_t at = start + 1;
    while (at < text.size() && isNameCharacter(text[at]))
        ++at;
    if (at == start + 1)
        return start;
    if (at < text.size() && (text[at] == ':' || text[at] == ',')) {
        while (at < text.size() && text[at] != '}' && text[at] != '{')
            ++at;
    }
    return at < text.size() && text[at] == '}' ? at + 1 : start;
}

// The texts of `found` into `texts`, sorted; and the texts of its
// conversions that take their arguments in order into `inOrder`, in order.
void listTexts(const std::vector<Placeholder>& found, std::vector<std::string_view>& texts,
               std::vector<std::string_view>& inOrder)
{
    texts.clear();
    inOrder.clear();
    for (const Placeholder& p : found) {
        texts.push_back(p.text);
        if (!p.positional)
            inOrder.push_back(p.text);
    }
    std::sort(texts.begin(), texts.end());
}

// The one comparison of a source's placeholders with a translation's: the
// texts each has that the other lacks (as often as it lacks them), and
// whether both keep the same in-order conversions in another order. Into
// thread-local lists, so that a run over a table allocates nothing.
struct ComparedPlaceholders {
    std::vector<Placeholder> inSource, inTranslation;
    std::vector<std::string_view> wanted, given, wantedInOrder, givenInOrder, missing, extra;
    bool reordered = false;

    bool differ() const { return !missing.empty() || !extra.empty() || reordered; }
};

const ComparedPlaceholders& compare(std::string_view source, std::string_view translation)
{
    thread_local ComparedPlaceholders c;
    FindPlaceholders(source, c.inSource);
    FindPlaceholders(translation, c.inTranslation);
    listTexts(c.inSource, c.wanted, c.wantedInOrder);
    listTexts(c.inTranslation, c.given, c.givenInOrder);
    c.missing.clear();
    c.extra.clear();
    std::set_difference(c.wanted.begin(), c.wanted.end(), c.given.begin(), c.given.end(), std::back_inserter(c.missing));
    std::set_difference(c.given.begin(), c.given.end(), c.wanted.begin(), c.wanted.end(), std::back_inserter(c.extra));
    c.reordered = c.missing.empty() && c.extra.empty() && c.wantedInOrder != c.givenInOrder;
    return c;
}

}  // namespace

bool SamePlaceholders(std::string_view source, std::string_view translation)
{
    return (!MayHoldPlaceholders(source) && !MayHoldPlaceholders(translation)) || !compare(source, translation).differ();
}

bool MayHoldPlaceholders(std::string_view text)
{
    // Without an early exit the loop is vectorised: most texts hold neither.
    bool any = false;
    for (const char c : text)
        any |= (c == '%') | (c == '{');
    return any;
}

namespace {

// The next "%" or "{" from `at`, or npos.
size_t nextOpener(std::string_view text, size_t at)
{
    for (; at < text.size(); ++at)
        if (text[at] == '%' || text[at] == '{')
            return at;
    return std::string_view::npos;
}

}  // namespace

std::vector<Placeholder> FindPlaceholders(std::string_view text)
{
    std::vector<Placeholder> found;
    FindPlaceholders(text, found);
    return found;
}

void FindPlaceholders(std::string_view text, std::vector<Placeholder>& found)
{
    found.clear();
    for (size_t at = nextOpener(text, 0); at != std::string_view::npos; at = nextOpener(text, at)) {
        const char opener = text[at];
        if (at + 1 < text.size() && text[at + 1] == opener) {
            at += 2;  // "%%", "{{": a literal
            continue;
        }
        bool positional = true;
        const size_t end = opener == '%' ? printfConversionEnd(text, at, positional) : bracePlaceholderEnd(text, at);
        if (end == at) {
            ++at;
            continue;
        }
        found.push_back({text.substr(at, end - at), positional});
        at = end;
    }
}

PlaceholderDifference ComparePlaceholders(std::string_view source, std::string_view translation)
{
    PlaceholderDifference difference;
    if (!MayHoldPlaceholders(source) && !MayHoldPlaceholders(translation))
        return difference;
    const ComparedPlaceholders& c = compare(source, translation);
    difference.missing.assign(c.missing.begin(), c.missing.end());
    difference.extra.assign(c.extra.begin(), c.extra.end());
    difference.reordered = c.reordered;
    return difference;
}

}  // namespace ghs
