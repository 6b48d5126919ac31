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

std::vector<std::string_view> sortedTexts(const std::vector<Placeholder>& placeholders)
{
    std::vector<std::string_view> texts;
    for (const Placeholder& p : placeholders)
        texts.push_back(p.text);
    std::sort(texts.begin(), texts.end());
    return texts;
}

std::vector<std::string_view> inOrderConversions(const std::vector<Placeholder>& placeholders)
{
    std::vector<std::string_view> texts;
    for (const Placeholder& p : placeholders)
        if (!p.positional)
            texts.push_back(p.text);
    return texts;
}

bool sameMultiset(std::vector<Placeholder>& a, std::vector<Placeholder>& b)
{
    if (a.size() != b.size())
        return false;
    const auto byText = [](const Placeholder& x, const Placeholder& y) { return x.text < y.text; };
    std::sort(a.begin(), a.end(), byText);
    std::sort(b.begin(), b.end(), byText);
    return std::equal(a.begin(), a.end(), b.begin(), [](const Placeholder& x, const Placeholder& y) { return x.text == y.text; });
}

bool sameOrder(const std::vector<Placeholder>& a, const std::vector<Placeholder>& b)
{
    auto i = a.begin(), j = b.begin();
    while (true) {
        while (i != a.end() && i->positional)
            ++i;
        while (j != b.end() && j->positional)
            ++j;
        if (i == a.end() || j == b.end())
            return i == a.end() && j == b.end();
        if (i++->text != j++->text)
            return false;
    }
}

std::vector<std::string> asStrings(const std::vector<std::string_view>& views)
{
    return {views.begin(), views.end()};
}

}  // namespace

bool SamePlaceholders(std::string_view source, std::string_view translation)
{
    if (!MayHoldPlaceholders(source) && !MayHoldPlaceholders(translation))
        return true;
    thread_local std::vector<Placeholder> inSource, inTranslation;
    FindPlaceholders(source, inSource);
    FindPlaceholders(translation, inTranslation);
    // In-order conversions first: sameMultiset sorts the lists.
    return sameOrder(inSource, inTranslation) && sameMultiset(inSource, inTranslation);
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
    const std::vector<Placeholder> inSource = FindPlaceholders(source);
    const std::vector<Placeholder> inTranslation = FindPlaceholders(translation);
    const std::vector<std::string_view> wanted = sortedTexts(inSource), given = sortedTexts(inTranslation);
    std::vector<std::string_view> missing, extra;
    std::set_difference(wanted.begin(), wanted.end(), given.begin(), given.end(), std::back_inserter(missing));
    std::set_difference(given.begin(), given.end(), wanted.begin(), wanted.end(), std::back_inserter(extra));
    difference.missing = asStrings(missing);
    difference.extra = asStrings(extra);
    difference.reordered = difference.missing.empty() && difference.extra.empty() &&
                           inOrderConversions(inSource) != inOrderConversions(inTranslation);
    return difference;
}

}  // namespace ghs
