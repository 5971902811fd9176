/*
 * Turns errno values into the programs' error numbers and throws them. throw_errno reads errno,
 * maps it through error_from_errno and adds the system's own message, so errno must still hold the
 * failed call's value when it is called.
 */
#include "platform/error.h"

#include <cerrno>
#include <cstring>

namespace pay91 {

RuntimeError::RuntimeError(int number, const std::string& detail)
    : std::runtime_error("error " + std::to_string(number) + (detail.empty() ? "" : ": " + detail)),
      number_(number) {}

int error_from_errno(int e) {
  switch (e) {
    case ENOENT: return err::kFileNotFound;
    case ENOTDIR: return err::kPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return err::kPermissionDenied;
    case EISDIR:
    case EEXIST:
    case EBUSY:
    case ETXTBSY: return err::kPathFileAccess;
    case ENAMETOOLONG:
    case EINVAL: return err::kBadFileName;
    case EMFILE:
    case ENFILE: return err::kTooManyFiles;
    case ENOMEM: return err::kOutOfMemory;
    case EIO: return err::kDeviceIo;
    case ENXIO:
    case ENODEV: return err::kDeviceUnavailable;
    case EAGAIN:
    case ETIMEDOUT: return err::kDeviceTimeout;
    case EPIPE: return err::kDeviceFault;
    // An errno not listed above becomes 57, which is_printer_error also accepts.
    default: return err::kDeviceIo;
  }
}

void throw_errno(const std::string& what) {
  // Copied before the strings are built, because their allocations may change errno.
  int e = errno;
  throw RuntimeError(error_from_errno(e), what + ": " + std::strerror(e));
}

bool is_printer_error(int n) {
  return n == err::kDeviceTimeout || n == err::kDeviceFault || n == err::kOutOfPaper ||
         n == err::kDeviceIo;
}

}  // namespace pay91
