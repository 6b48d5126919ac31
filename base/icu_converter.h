#pragma once

#include <unicode/ucnv.h>

#include <memory>

namespace ghs {

// An ICU converter that is closed when it goes out of scope.
struct IcuConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using IcuConverter = std::unique_ptr<UConverter, IcuConverterCloser>;

}  // namespace ghs
