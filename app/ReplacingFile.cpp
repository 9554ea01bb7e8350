/*
 * Writes through POSIX calls to a hidden temporary file and swaps it in with rename. The order is
 * Open, the writes, then commit; Discard is the shared way out for failed commits, cancelling and
 * the destructor. m_fd and m_temporary say what is still to be cleaned up, so each is reset once
 * this object no longer has to release it.
 */
#include "app/ReplacingFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace potflow {

CReplacingFile::CReplacingFile(const QString& fileName) : m_fileName(fileName) {}

CReplacingFile::~CReplacingFile() { Discard(); }

void CReplacingFile::Fail(int error)
{
    m_failed = true;
    setErrorString(QString::fromLocal8Bit(std::strerror(error)));
}

void CReplacingFile::Discard()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty()) ::unlink(m_temporary.constData());
    m_temporary.clear();
    if (isOpen()) QIODevice::close();
}

bool CReplacingFile::Open()
{
    const QFileInfo info(m_fileName);
    // Staying in the same folder keeps the rename within one file system, which it cannot leave.
    // mkostemp writes the real letters over the X's in place.
    m_temporary = QFile::encodeName(info.absolutePath() + "/." + info.fileName() + ".XXXXXX");
    // mkstemp creates the name exclusively, mode 0600, and never follows a link.
    m_fd = ::mkostemp(m_temporary.data(), O_CLOEXEC);
    if (m_fd < 0) {
        const int error = errno;
        m_temporary.clear();
        Fail(error);
        return false;
    }
    // The mode a new file gets (what the umask leaves of 0666), or that of the file it replaces.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode_t mode = 0666 & ~mask;
    struct stat old {};
    // lstat sees a symbolic link itself, so the mode of a link's target is not taken over.
    if (::lstat(QFile::encodeName(m_fileName).constData(), &old) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;
    ::fchmod(m_fd, mode);
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 CReplacingFile::writeData(const char* data, qint64 length)
{
    if (m_fd < 0 || m_failed) return -1;
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::write(m_fd, data + done, static_cast<std::size_t>(length - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so a full disk is reported for it.
            Fail(n < 0 ? errno : ENOSPC);
            return -1;
        }
        done += n;
    }
    return done;
}

bool CReplacingFile::commit()
{
    if (m_fd < 0 || m_failed) {
        Discard();
        return false;
    }
    // A full disk may show only when the bytes go out: before the rename, not after it.
    if (::fsync(m_fd) != 0 && errno != EINVAL) {
        Fail(errno);
        Discard();
        return false;
    }
    // Forgotten before the close, so that Discard cannot close the same number again when the
    // close fails.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        Fail(errno);
        Discard();
        return false;
    }
    if (::rename(m_temporary.constData(), QFile::encodeName(m_fileName).constData()) != 0) {
        Fail(errno);
        Discard();
        return false;
    }
    m_temporary.clear();
    QIODevice::close();
    return true;
}

void CReplacingFile::cancelWriting() { Discard(); }

} // namespace potflow
