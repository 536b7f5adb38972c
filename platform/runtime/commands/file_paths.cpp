/*
 * Converts GBK names through Qt's file name encoding and judges read-only files by their
 * permission bits.
 */
#include "platform/runtime/commands/file_paths.h"

#include <sys/stat.h>

#include <QFile>

#include "platform/runtime/internal/gbk_text.h"

namespace runtime {

std::string FileSystemPath(std::string_view gbkName) { return QFile::encodeName(FromGbk(gbkName)).toStdString(); }

bool IsReadOnlyFile(const std::string& path) {
  struct stat status {};
  // A path that cannot be examined, or is no regular file, such as a directory, counts as not
  // read-only.
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace runtime
