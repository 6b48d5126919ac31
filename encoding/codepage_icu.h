#pragma once

#include "encoding/codepage_codec.h"

#include <memory>

namespace ghs {

// Builds the codec of a Windows code page number from the conversion backend,
// or returns nullptr when this build cannot convert that code page faithfully.
// Building reads the backend's tables, so callers cache the result
// (CodecForCodePage in codepage.cpp).
std::unique_ptr<CodePageCodec> MakeCodePageCodec(int codePage);

}  // namespace ghs
