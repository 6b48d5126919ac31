#include "formats/file_attributes.h"

#include "base/errors.h"

#include <acl/libacl.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <sys/acl.h>
#include <sys/xattr.h>

namespace ghs {
namespace {

int injectedAclCopyFailure = 0;

[[noreturn]] void throwNotCopied(const std::string& path, const Message& what, int err)
{
    //: %1 is a file name, %2 what of the old file it is ("its access control list"), %3 the reason.
    throw FileError(Message(
        GHS_TRANSLATE_NOOP("Core", "Unable to create file \"%1\": %2 could not be copied to the new file: %3"),
        {path, what, SystemReason(err)}));
}

const Message kAccessControlList(GHS_TRANSLATE_NOOP("Core", "its access control list"));
const Message kExtendedAttributes(GHS_TRANSLATE_NOOP("Core", "its extended attributes"));

Message extendedAttribute(const char* name)
{
    return Message(GHS_TRANSLATE_NOOP("Core", "its extended attribute %1"), {std::string(name)});
}

// The file system keeps no such thing: nothing to copy.
bool unsupported(int err)
{
    return err == ENOTSUP || err == ENOSYS;
}

struct AclFree {
    void operator()(acl_t acl) const { acl_free(acl); }
};
using AclHandle = std::unique_ptr<std::remove_pointer_t<acl_t>, AclFree>;

void copyAcl(const std::string& path, const std::string& existing, int fd)
{
    const AclHandle acl(acl_get_file(existing.c_str(), ACL_TYPE_ACCESS));
    if (!acl) {
        if (unsupported(errno))
            return;
        throwNotCopied(path, kAccessControlList, errno);
    }
    const int result = injectedAclCopyFailure != 0 ? (errno = injectedAclCopyFailure, -1) : acl_set_fd(fd, acl.get());
    // A list of the owner, group and others alone says no more than the
    // mode, which the new file has already.
    if (result != 0 && acl_equiv_mode(acl.get(), nullptr) != 0)
        throwNotCopied(path, kAccessControlList, errno);
}

// The names of the file's extended attributes, each ended by a NUL. The
// list may grow between asking its size and reading it: then ask again.
std::string attributeNames(const std::string& path, const std::string& existing)
{
    for (;;) {
        const ssize_t size = listxattr(existing.c_str(), nullptr, 0);
        if (size < 0) {
            if (unsupported(errno))
                return {};
            throwNotCopied(path, kExtendedAttributes, errno);
        }
        std::string names(static_cast<size_t>(size), '\0');
        const ssize_t got = listxattr(existing.c_str(), names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<size_t>(got));
            return names;
        }
        if (errno != ERANGE)
            throwNotCopied(path, kExtendedAttributes, errno);
    }
}

std::string attributeValue(const std::string& path, const std::string& existing, const char* name)
{
    for (;;) {
        const ssize_t size = getxattr(existing.c_str(), name, nullptr, 0);
        if (size < 0)
            throwNotCopied(path, extendedAttribute(name), errno);
        std::string value(static_cast<size_t>(size), '\0');
        const ssize_t got = getxattr(existing.c_str(), name, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<size_t>(got));
            return value;
        }
        if (errno != ERANGE)
            throwNotCopied(path, extendedAttribute(name), errno);
    }
}

void copyUserAttributes(const std::string& path, const std::string& existing, int fd)
{
    const std::string names = attributeNames(path, existing);
    for (size_t at = 0; at < names.size(); at += std::strlen(names.c_str() + at) + 1) {
        const char* name = names.c_str() + at;
        if (!std::string_view(name).starts_with("user."))
            continue;
        const std::string value = attributeValue(path, existing, name);
        if (fsetxattr(fd, name, value.data(), value.size(), 0) != 0)
            throwNotCopied(path, extendedAttribute(name), errno);
    }
}

}  // namespace

void CopyAccessAttributes(const std::string& path, const std::string& existing, int fd)
{
    copyAcl(path, existing, fd);
    copyUserAttributes(path, existing, fd);
}

void SetInjectedAclCopyFailure(int errnoValue)
{
    injectedAclCopyFailure = errnoValue;
}

}  // namespace ghs
