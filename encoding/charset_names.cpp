#include "encoding/charset_names.h"

#include "encoding/codepage.h"

#include <charconv>
#include <string>

namespace ghs {
namespace {

constexpr int kUtf8 = kUtf8CodePage;

struct NamedCharset {
    std::string_view name;  // lower case, letters and digits only
    int codePage;
};

// Names that carry no code page number. ASCII files are UTF-8 files, and
// gettext reads a template's "CHARSET" placeholder as UTF-8 too. The EUC
// forms of GB 2312 and KS X 1001 are parts of 936 and 949, read the same.
constexpr NamedCharset kNamedCharsets[] = {
    {"utf8", kUtf8},        {"ascii", kUtf8},         {"usascii", kUtf8},      {"ansix341968", kUtf8},
    {"iso646us", kUtf8},    {"charset", kUtf8},       {"shiftjis", 932},       {"sjis", 932},
    {"mskanji", 932},       {"csshiftjis", 932},      {"windows31j", 932},     {"xsjis", 932},
    {"gbk", 936},           {"gb2312", 936},          {"euccn", 936},          {"csgb2312", 936},
    {"uhc", 949},           {"ksc56011987", 949},     {"ksc5601", 949},        {"euckr", 949},
    {"cseuckr", 949},       {"big5", 950},            {"cnbig5", 950},         {"csbig5", 950},
    {"gb18030", 54936},     {"eucjp", 20932},         {"cseucpkdfmtjapanese", 20932},
    {"koi8r", 20866},       {"koi8u", 21866},         {"tis620", 874},         {"johab", 1361},
    {"macintosh", 10000},   {"macroman", 10000},      {"asmo708", 708},        {"latin1", 28591},
    {"latin2", 28592},      {"latin3", 28593},        {"latin4", 28594},       {"latin5", 28599},
    {"latin7", 28603},      {"latin9", 28605},        {"cyrillic", 28595},     {"arabic", 28596},
    {"greek", 28597},       {"hebrew", 28598},
};

// Prefixes before a code page number: "CP1251", "windows-1251", "IBM850",
// "MS936".
constexpr std::string_view kNumberPrefixes[] = {"windows", "cp", "ibm", "ms", "xcp"};

// ISO 8859 parts and the Windows numbers of the ones Windows has.
struct IsoPart {
    int part;
    int codePage;
};
constexpr IsoPart kIso8859Parts[] = {
    {1, 28591}, {2, 28592}, {3, 28593}, {4, 28594}, {5, 28595}, {6, 28596},
    {7, 28597}, {8, 28598}, {9, 28599}, {13, 28603}, {15, 28605},
};

std::string normalized(std::string_view name)
{
    std::string out;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z')
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out.push_back(c);
    }
    return out;
}

std::optional<int> numberAfter(std::string_view text, std::string_view prefix)
{
    if (!text.starts_with(prefix) || text.size() == prefix.size() || text.size() > prefix.size() + 5)
        return std::nullopt;
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data() + prefix.size(), end, number);
    if (error != std::errc() || at != end)
        return std::nullopt;
    return number;
}

std::optional<int> nameToNumber(const std::string& name)
{
    for (const NamedCharset& named : kNamedCharsets)
        if (named.name == name)
            return named.codePage;
    if (const std::optional<int> part = numberAfter(name, "iso8859")) {
        for (const IsoPart& iso : kIso8859Parts)
            if (iso.part == *part)
                return iso.codePage;
        return std::nullopt;
    }
    for (std::string_view prefix : kNumberPrefixes)
        if (const std::optional<int> number = numberAfter(name, prefix))
            return number;
    return std::nullopt;
}

}  // namespace

std::optional<int> CodePageForCharsetName(std::string_view name)
{
    const std::optional<int> number = nameToNumber(normalized(name));
    // 0, 1 and -1 mean something only to this program.
    if (!number || *number <= 1 || !IsSupportedCodePage(*number))
        return std::nullopt;
    return number;
}

}  // namespace ghs
