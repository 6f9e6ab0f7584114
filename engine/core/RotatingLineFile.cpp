#include "engine/core/RotatingLineFile.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace engine {

RotatingLineFile::RotatingLineFile(std::filesystem::path file, std::filesystem::path previous, uintmax_t maxBytes,
                                   uintmax_t freeSpaceFloor)
    : m_file(std::move(file)), m_previous(std::move(previous)), m_maxBytes(maxBytes), m_floor(freeSpaceFloor)
{
}

RotatingLineFile::~RotatingLineFile() { Close(); }

bool RotatingLineFile::Open()
{
    if (m_fd >= 0) return true;
    // O_CLOEXEC: a launched URL opener does not inherit the file.
    m_fd = ::open(m_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) return false;
    struct stat st {};
    m_size = ::fstat(m_fd, &st) == 0 ? static_cast<uintmax_t>(st.st_size) : 0;
    return true;
}

void RotatingLineFile::Close()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_size = 0;
}

RotatingLineFile::Result RotatingLineFile::Append(std::string_view line)
{
    if (!Open()) return Result::Failed;
    const uintmax_t needed = line.size() + 1;
    if (m_size > 0 && m_size + needed > m_maxBytes) {
        Close();
        std::error_code ec;
        std::filesystem::rename(m_file, m_previous, ec);
        if (ec) std::filesystem::remove(m_file, ec);   // never grow past the cap, even if the old one is lost
        if (!Open()) return Result::Failed;
    }
    struct statvfs disk {};
    if (m_floor > 0 && ::fstatvfs(m_fd, &disk) == 0 &&
        static_cast<uintmax_t>(disk.f_bavail) * disk.f_frsize < m_floor + needed)
        return Result::LowSpace;

    std::string whole;
    whole.reserve(needed);
    whole.append(line);
    whole.push_back('\n');
    const ssize_t written = ::write(m_fd, whole.data(), whole.size());
    if (written == static_cast<ssize_t>(whole.size())) {
        m_size += needed;
        return Result::Written;
    }
    const int error = written < 0 ? errno : ENOSPC;
    // Cut a partial line back off; if even that fails, the next open measures the file again.
    if (written > 0 && ::ftruncate(m_fd, static_cast<off_t>(m_size)) != 0) Close();
    errno = error;
    return Result::Failed;
}

} // namespace engine
