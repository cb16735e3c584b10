/*
 * Decides whether two C streams lead to one destination. SameFile first compares the pointers,
 * then asks the platform. On POSIX, fstat of both descriptors must agree on device and inode. On
 * Windows, the OS handles are compared directly, then both are tested for being consoles, then
 * both disk files are compared by volume serial number and file ID. Any step that cannot get a
 * descriptor or handle makes the answer false.
 */
#include "quorvel_calc/same_file.h"

#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace quorvel::calc {
namespace {

#if defined(_WIN32)

HANDLE HandleOf(std::FILE* stream) {
  const int descriptor = _fileno(stream);
  // A negative descriptor, as for a stream without one, becomes INVALID_HANDLE_VALUE, which
  // SameOpenFile answers with false.
  return descriptor < 0 ? INVALID_HANDLE_VALUE
                        : reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// Pipes and devices other than the console have no file identity to compare: they count as
// different. FileIdInfo, unlike GetFileInformationByHandle, needs no read access to the file,
// which a handle opened for redirected output lacks.
bool SameDiskFile(HANDLE first, HANDLE second) {
  if (GetFileType(first) != FILE_TYPE_DISK || GetFileType(second) != FILE_TYPE_DISK) {
    return false;
  }
  FILE_ID_INFO first_id{};
  FILE_ID_INFO second_id{};
  return GetFileInformationByHandleEx(first, FileIdInfo, &first_id, sizeof first_id) != 0 &&
         GetFileInformationByHandleEx(second, FileIdInfo, &second_id, sizeof second_id) != 0 &&
         first_id.VolumeSerialNumber == second_id.VolumeSerialNumber &&
         std::memcmp(&first_id.FileId, &second_id.FileId, sizeof first_id.FileId) == 0;
}

bool SameOpenFile(std::FILE* first, std::FILE* second) {
  const HANDLE first_handle = HandleOf(first);
  const HANDLE second_handle = HandleOf(second);
  if (first_handle == INVALID_HANDLE_VALUE || second_handle == INVALID_HANDLE_VALUE) {
    return false;
  }
  // Two console handles count as the same place even when the handles themselves differ.
  return first_handle == second_handle || (IsConsole(first_handle) && IsConsole(second_handle)) ||
         SameDiskFile(first_handle, second_handle);
}

#else

bool SameOpenFile(std::FILE* first, std::FILE* second) {
  const int first_descriptor = fileno(first);
  const int second_descriptor = fileno(second);
  struct stat first_status {};
  struct stat second_status {};
  // The && chain stops at the first failed fileno or fstat, so any failure answers false; st_dev
  // with st_ino identifies the file.
  return first_descriptor >= 0 && second_descriptor >= 0 &&
         fstat(first_descriptor, &first_status) == 0 &&
         fstat(second_descriptor, &second_status) == 0 &&
         first_status.st_dev == second_status.st_dev && first_status.st_ino == second_status.st_ino;
}

#endif

}  // namespace

bool SameFile(std::FILE* first, std::FILE* second) {
  return first == second || SameOpenFile(first, second);
}

}  // namespace quorvel::calc
