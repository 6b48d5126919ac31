#pragma once

#include <string>

namespace ghs {

// Gives the new file open as `fd` the access control list and the user's
// extended attributes (user.*) of the file at `existing`, which it is about
// to replace, so that nobody gains or loses access by a save and the
// attributes other programs keep on the file stay. Call it after the mode
// is set: the list rewrites the permission bits (with an extended list, the
// group bits are its mask).
//
// A file system without access control lists or extended attributes has
// nothing to copy. Anything else that fails throws FileError ("Unable to
// create file "PATH": REASON", naming `path`) before the file is given the
// target's place: a file whose list could not be copied would have the
// group bits as its group's permissions, wider than the list allowed.
//
// Other namespaces are left to the system: security.* labels are given by
// its policy when a file is created, trusted.* needs privileges.
void CopyAccessAttributes(const std::string& path, const std::string& existing, int fd);

// Test seam: when set, copying the access control list fails with this
// errno, as on a file system that refuses the list. 0 switches it off.
void SetInjectedAclCopyFailure(int errnoValue);

}  // namespace ghs
