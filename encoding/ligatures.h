#pragma once

#include <string>

namespace ghs {

// Replaces every Œ by "Oe" and every œ by "oe", in place. The game's fonts
// have no ligatures; an edited cell is split before it can reach a file.
// The capital becomes "Oe" whatever the letters around it (ŒUVRE -> OeUVRE).
void SplitLigatures(std::string& text);

}  // namespace ghs
