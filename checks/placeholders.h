#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ghs {

// The placeholders a game fills in at run time: printf conversions ("%d",
// "%5.2f", "%-3ld", "%1$s", "%*d") and brace placeholders ("{0}",
// "{name}", "{0:N2}"). "%%" is a literal percent sign and "{{" / "}}"
// literal braces, so neither is a placeholder. A "%" that begins no
// conversion is plain text, and so is one followed by a blank ("50% off").
struct Placeholder {
    std::string_view text;    // as written: "%1$s", "{0}" (a view into the text searched)
    bool positional = false;  // "%1$s" or a brace placeholder: its place in the text does not matter
};

std::vector<Placeholder> FindPlaceholders(std::string_view text);
// The same into `found`, which is cleared first (a caller checking many
// texts keeps one vector).
void FindPlaceholders(std::string_view text, std::vector<Placeholder>& found);

// What a translation does to its source's placeholders: the ones it lacks
// and the ones it adds (each as often as it lacks or adds it), and whether
// it keeps the same printf conversions that take their arguments in order
// ("%s %d") but in another order. Empty when it keeps them all.
struct PlaceholderDifference {
    std::vector<std::string> missing;
    std::vector<std::string> extra;
    bool reordered = false;

    bool empty() const { return missing.empty() && extra.empty() && !reordered; }
};

PlaceholderDifference ComparePlaceholders(std::string_view source, std::string_view translation);

// Whether the texts have the same placeholders: ComparePlaceholders's
// verdict, by the same comparison, without copying what differs: what a
// run over a whole table asks of every string.
bool SamePlaceholders(std::string_view source, std::string_view translation);

// A quick test that a text can hold no placeholder: no "%" and no "{".
bool MayHoldPlaceholders(std::string_view text);

}  // namespace ghs
