#pragma once
// CReplacingFile: a file written under a new name beside its place and put there only once every
// byte is in. The new file is created exclusively (never through a link, never over a file already
// there) and renamed into place, which replaces whatever has the name, a symbolic link included,
// without following it: an export never writes into a file a planted link points to. A failed
// write or rename leaves what had the name as it was and removes the new file.

#include <QIODevice>
#include <QString>

namespace potflow {

class CReplacingFile : public QIODevice {
public:
    explicit CReplacingFile(const QString& fileName);
    ~CReplacingFile() override;

    // The name the file gets once committed.
    QString fileName() const { return m_fileName; }
    // Creates the new file beside the place; false with errorString() when the folder cannot take it.
    bool Open();
    // Puts the file in place; false with errorString() when a write, the flush or the rename failed.
    bool commit();
    // Throws what was written away.
    void cancelWriting();
    // A write failed (a full disk, above all); errorString() says why.
    bool Failed() const { return m_failed; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

private:
    void Fail(int error);
    void Discard();

    QString m_fileName;
    QByteArray m_temporary; // the new file's path while it is being written
    int m_fd = -1;
    bool m_failed = false;
};

} // namespace potflow
