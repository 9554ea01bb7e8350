#pragma once
// Shared pieces of the application tests: a profile store in memory that records every read and
// write, drawing files in UTF-16 LE, and the folder of the sample drawings.

#include "platform/Archive.h"
#include "platform/Profile.h"
#include "fuzz/ExportChecks.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QFileInfo>
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace potflow::test {

class CRecordingProfileStore : public CProfileStore {
public:
    int GetInt(const std::string& section, const std::string& name, int defaultValue) const override
    {
        // Logged before the lookup, so a key that is absent and falls back to the default still
        // counts as a read.
        m_reads.push_back(section + "/" + name);
        auto it = m_ints.find(section + "/" + name);
        return it == m_ints.end() ? defaultValue : it->second;
    }
    void WriteInt(const std::string& section, const std::string& name, int value) override
    {
        m_ints[section + "/" + name] = value;
        m_writes.push_back(section + "/" + name + "=" + std::to_string(value));
    }
    std::string GetString(const std::string& section, const std::string& name,
                          const std::string& defaultValue) const override
    {
        auto it = m_strings.find(section + "/" + name);
        return it == m_strings.end() ? defaultValue : it->second;
    }
    void WriteString(const std::string& section, const std::string& name, const std::string& value) override
    {
        m_strings[section + "/" + name] = value;
    }

    // Takes the joined key, such as Link/Width, and adds nothing to m_writes, so a test's
    // preparation does not look like a save.
    void SetInt(const std::string& key, int value) { m_ints[key] = value; }
    const std::vector<std::string>& Reads() const { return m_reads; }
    const std::vector<std::string>& Writes() const { return m_writes; }
    // Only the integer writes whose key starts with one of the settings' sections.
    std::vector<std::string> SettingWrites() const
    {
        std::vector<std::string> out;
        // rfind with position 0 matches at the start only: Link/Width=5 is kept,
        // Workspace/ApplicationLook=215 is not.
        for (const auto& w : m_writes)
            if (w.rfind("Entity", 0) == 0 || w.rfind("Link/", 0) == 0) out.push_back(w);
        return out;
    }
    std::string StringValue(const std::string& key) const
    {
        auto it = m_strings.find(key);
        return it == m_strings.end() ? std::string() : it->second;
    }

private:
    std::map<std::string, int> m_ints;
    std::map<std::string, std::string> m_strings;
    // Mutable because the getters are const in the store's interface, yet GetInt has to log.
    mutable std::vector<std::string> m_reads;
    std::vector<std::string> m_writes;
};

// Lines joined with a line end, as a drawing file's bytes.
inline std::string DrawingBytes(const std::vector<std::string>& lines, const std::string& lineEnd)
{
    std::string text;
    // The last line gets a line end too; a text without a final one has to be built by hand.
    for (const auto& line : lines) text += line + lineEnd;
    return Utf8ToUtf16LE(text);
}

inline void WriteBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The real program, as a script starts it without a display: its exit code and what it wrote on
// its standard output and error.
struct CProgramRun {
    int exitCode = -1;
    QString out;
    QString errors;
};

inline CProgramRun RunPotflow(const QStringList& arguments)
{
    const QString program = QCoreApplication::applicationDirPath() + "/Potflow";
    CProgramRun run;
    if (!QFileInfo(program).isExecutable()) {
        ADD_FAILURE() << "Potflow is not built beside the tests: " << program.toStdString();
        return run;
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        ADD_FAILURE() << "Potflow did not finish";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

inline std::string ReadBytes(const QString& path)
{
    // A file that cannot be opened gives the same empty string as an empty file.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray data = file.readAll();
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

// A copy of the sample drawings for this test process. An open drawing holds a lock beside its
// file, so two test processes opening the same sample at once would each find the other's lock:
// each process opens a copy of its own.
inline std::filesystem::path ExamplesFolder()
{
    struct CCopy {
        std::filesystem::path folder;
        CCopy()
        {
            const auto source = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples";
            folder = std::filesystem::temp_directory_path() / ("potflow-examples-" + std::to_string(::getpid()));
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
            std::filesystem::create_directories(folder);
            std::filesystem::copy(source, folder, std::filesystem::copy_options::recursive);
        }
        ~CCopy()
        {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    };
    static const CCopy copy;
    return copy.folder;
}

// The content of each page of a PDF written by Qt, uncompressed, page by page; empty when the
// pages cannot be found.
inline std::vector<QByteArray> PageContents(const QByteArray& pdf)
{
    std::vector<QByteArray> pages;
    for (const std::string& page : fuzz::PdfPageContents(std::string_view(pdf.constData(), std::size_t(pdf.size()))))
        pages.emplace_back(page.data(), qsizetype(page.size()));
    return pages;
}

// The pages of a PDF as pixels rendered by poppler's pdftoppm, one string per page, in a folder
// under a name; empty when they cannot be rendered.
inline std::vector<QByteArray> Pixels(const QByteArray& pdf, const QTemporaryDir& folder, const QString& name,
                                      int dpi = 300)
{
    const QString path = folder.filePath(name + ".pdf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return {};
    file.close();
    QProcess render;
    render.start("pdftoppm", {"-r", QString::number(dpi), path, folder.filePath(name)});
    if (!render.waitForFinished(120000) || render.exitCode() != 0) return {};
    std::vector<QByteArray> pages;
    for (int page = 1;; ++page) {
        // pdftoppm numbers the pages with as many digits as the last one has.
        QFile ppm;
        for (const QString& number : {QString::number(page), QString("%1").arg(page, 2, 10, QChar('0')),
                                      QString("%1").arg(page, 3, 10, QChar('0'))}) {
            ppm.setFileName(folder.filePath(QString("%1-%2.ppm").arg(name, number)));
            if (ppm.exists()) break;
        }
        if (!ppm.open(QIODevice::ReadOnly)) break;
        pages.push_back(ppm.readAll());
        ppm.close();
        ppm.remove();
    }
    return pages;
}

} // namespace potflow::test
