#pragma once

#include "formats/read_report.h"

#include <QString>

#include <vector>

namespace ghs {

// What the window tells about the files it reads, in the interface language.

// The warnings of one read, for one box: how many there were and the first
// kWarningsShown of them, one "FILE:LINE: warning: TEXT" line each.
inline constexpr int kWarningsShown = 20;
QString ReadWarningsText(const std::vector<FileWarning>& warnings);

// Why a command-line argument was not loaded: it names no file (nothing
// there, or a folder), or it is a file Open does not read or that holds
// nothing to show.
QString NotAFileProblem(const QString& path);
QString NothingReadProblem(const QString& path);

}  // namespace ghs
