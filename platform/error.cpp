/*
 * Turns host failures into the numbered errors that the programs handle. throw_errno reads errno,
 * error_from_errno picks the number, and the exception carries it with the details and the file.
 * Several errno values share one number, so the system's own wording survives only in the detail
 * text.
 */
#include "platform/error.h"

#include <cerrno>
#include <cstring>

namespace pay91 {

// Error 53 with the detail "open X" reads "error 53: open X"; without a detail the colon is left
// out too.
RuntimeError::RuntimeError(int number, const std::string& detail, std::string file)
    : std::runtime_error("error " + std::to_string(number) + (detail.empty() ? "" : ": " + detail)),
      number_(number),
      detail_(detail),
      file_(std::move(file)) {}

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
    case ETXTBSY:
    case ENOTEMPTY:
    case EXDEV:
    case ELOOP:
    case EMLINK:
    case ENOLCK:
    case EOVERFLOW:
    case ENOTSUP:
    case ENOSYS: return err::kPathFileAccess;
    case ENAMETOOLONG:
    case EINVAL: return err::kBadFileName;
    case EBADF: return err::kBadFileNumber;
    case EMFILE:
    case ENFILE: return err::kTooManyFiles;
    case ENOMEM: return err::kOutOfMemory;
    case ENXIO:
    case ENODEV: return err::kDeviceUnavailable;
    case EAGAIN:
    case ETIMEDOUT: return err::kDeviceTimeout;
    case EPIPE: return err::kDeviceFault;
    // A network drive that has gone away.
    case ESTALE:
    case ENOTCONN:
    case ECONNREFUSED:
    case ECONNRESET:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH: return err::kDiskNotReady;
    // EIO and whatever else a disk reports: the device failed.
    default: return err::kDeviceIo;
  }
}

void throw_errno(const std::string& what, const std::string& file) {
  // Copied before the strings are built, since that work may change errno. Callers must likewise
  // come here before another host call overwrites it.
  int e = errno;
  throw RuntimeError(error_from_errno(e), what + ": " + std::strerror(e), file);
}

bool is_printer_error(int n) {
  return n == err::kDeviceTimeout || n == err::kDeviceFault || n == err::kOutOfPaper ||
         n == err::kDeviceIo;
}

}  // namespace pay91
