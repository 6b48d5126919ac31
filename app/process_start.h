#pragma once

namespace ghs {

// How long ago the system started this process, in milliseconds: the
// start-up benchmark's clock, which counts what happens before main too.
double MillisecondsSinceProcessStart();

}  // namespace ghs
