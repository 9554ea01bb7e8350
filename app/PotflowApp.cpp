#include "app/PotflowApp.h"

#include "app/AboutDlg.h"
#include "app/CommandLineInfo.h"
#include "app/DocTemplate.h"
#include "app/HandImport.h"
#include "app/InstanceChannel.h"
#include "app/MainFrame.h"
#include "app/PotflowDoc.h"
#include "app/RecentFileList.h"
#include "app/RecoveryManager.h"
#include "app/RibbonIcons.h"
#include "domain/LinkSettings.h"
#include "platform/Shell.h"
#include "qt/QtShell.h"
#include "qt/QtText.h"
#include "umlmodel/EntityTypes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QSettings>
#include <QTimer>

namespace potflow {

namespace {

CPotflowApp* g_app = nullptr;

// The notes' colour setting; the box kinds' are in the kind table.
const char kNoteSection[] = "EntityNote";
constexpr COLORREF kDefaultNoteColor = RGB(255, 0, 0);

const char kColorName[] = "Color";
// Set in a kind's section once the user has chosen its colour.
const char kChosenName[] = "Chosen";
const char kLinkSection[] = "Link";
const char kWidthName[] = "Width";
const char kLookSection[] = "Workspace";
const char kLookName[] = "ApplicationLook";
const char kAboutSection[] = "About";
const char kWebAddressName[] = "WebAddress";

} // namespace

std::vector<COLORREF> CPotflowApp::DefaultKindColors()
{
    std::vector<COLORREF> colors;
    for (const SBoxKind& kind : BoxKinds()) colors.push_back(kind.defaultColor);
    return colors;
}

CPotflowApp::CPotflowApp(CProfileStore& profile, QObject* parent)
    : QObject(parent),
      m_profile(profile),
      m_docTemplate(std::make_unique<CDocTemplate>()),
      m_recentFiles(std::make_unique<CRecentFileList>(profile))
{
    g_app = this;
    // Every box class joins the type factory before the first drawing is read.
    InstallEntityTypes();
}

CPotflowApp::~CPotflowApp()
{
    m_mainFrame.reset();
    m_recovery.reset();
    if (g_app == this) g_app = nullptr;
}

CPotflowApp* CPotflowApp::Instance() { return g_app; }

bool CPotflowApp::InitInstance(const QStringList& arguments, bool show)
{
    ReadSettings();
    CHandImport::ApplySuitColours();
    m_recentFiles->ReadList();

    // Every window of the program shows its icon; the desktop entry of that name gives it the
    // same one in the task bar (and on Wayland the window is matched to the entry by it).
    QApplication::setWindowIcon(CRibbonIcons::Get("potflow"));
    QGuiApplication::setDesktopFileName(QStringLiteral("potflow"));
    m_mainFrame = std::make_unique<CMainFrame>();
    m_docTemplate->SetMainFrame(m_mainFrame.get());
    if (auto* shell = dynamic_cast<CQtShell*>(&Shell())) shell->SetMainWindow(m_mainFrame.get());

    CCommandLineInfo commandLine = CCommandLineInfo::Parse(arguments);
    if (commandLine.m_action == CCommandLineInfo::Action::FileOpen) {
        // Each file in its own tab; one that cannot be read has said so, and the others still
        // open. A hand history whose hands were all left unchosen (or could not be drawn, which was
        // said) still starts the editor, with a new drawing; the program ends only when nothing
        // else could be opened.
        bool opened = false;
        bool handHistory = false;
        for (const QString& name : commandLine.m_fileNames) {
            if (OpenDocumentFile(ToStdString(name))) opened = true;
            else if (CHandImport::IsHandHistoryFile(name)) handHistory = true;
        }
        if (!opened && (!handHistory || !OnFileNew())) return false;
    } else if (!OnFileNew()) {
        return false;
    }

    if (show) m_mainFrame->show();
    m_mainFrame->UpdateTitle();
    if (m_recovery && m_recovery->Start() && show) {
        // Over the main window, once it is up.
        QTimer::singleShot(0, m_recovery.get(), &CRecoveryManager::OfferRecovery);
    }
    return true;
}

void CPotflowApp::SetDataFolder(const QString& folder)
{
    m_dataFolder = folder;
    m_recovery = std::make_unique<CRecoveryManager>(*this, QDir(folder).filePath("recovery"));
}

QString CPotflowApp::GetRememberedFolder(const QString& name) const
{
    if (m_dataFolder.isEmpty()) return {};
    const QSettings folders(QDir(m_dataFolder).filePath("folders.ini"), QSettings::IniFormat);
    return folders.value("Folders/" + name).toString();
}

void CPotflowApp::RememberFolder(const QString& name, const QString& folder)
{
    if (m_dataFolder.isEmpty()) return;
    QDir().mkpath(m_dataFolder);
    QSettings folders(QDir(m_dataFolder).filePath("folders.ini"), QSettings::IniFormat);
    folders.setValue("Folders/" + name, folder);
}

int CPotflowApp::ExitInstance(int exitCode) { return exitCode; }

void CPotflowApp::ReadSettings()
{
    auto read = [this](const char* section, COLORREF& color, COLORREF defaultValue) {
        color = static_cast<COLORREF>(m_profile.GetInt(section, kColorName, static_cast<int>(defaultValue)));
    };
    // The streets and actions, the note, then the player: the order the settings have always had.
    for (const SBoxKind& kind : BoxKinds())
        if (IsHandCourseKind(kind)) read(kind.settingsKey, GetKindColor(kind), kind.defaultColor);
    read(kNoteSection, m_noteColor, kDefaultNoteColor);
    for (const SBoxKind& kind : BoxKinds())
        if (!IsHandCourseKind(kind)) read(kind.settingsKey, GetKindColor(kind), kind.defaultColor);
    m_linkColor = static_cast<COLORREF>(m_profile.GetInt(kLinkSection, kColorName, static_cast<int>(kDefaultLinkColor)));
    m_linkWidth = m_profile.GetInt(kLinkSection, kWidthName, kDefaultLinkWidth);
    SetCurrentLinkColor(m_linkColor);
    SetCurrentLinkWidth(m_linkWidth);

    m_webAddress = m_profile.GetString(kAboutSection, kWebAddressName, "");

    // Which kind colours the user chose, in the same order.
    m_chosenKindColors.clear();
    auto chosen = [this](const char* section) {
        if (m_profile.GetInt(section, kChosenName, 0) != 0) m_chosenKindColors.insert(section);
    };
    for (const SBoxKind& kind : BoxKinds())
        if (IsHandCourseKind(kind)) chosen(kind.settingsKey);
    chosen(kNoteSection);
    for (const SBoxKind& kind : BoxKinds())
        if (!IsHandCourseKind(kind)) chosen(kind.settingsKey);
}

void CPotflowApp::SaveSettings()
{
    auto write = [this](const char* section, COLORREF color) {
        m_profile.WriteInt(section, kColorName, static_cast<int>(color));
    };
    // The streets and actions, the link, the note, then the player.
    for (const SBoxKind& kind : BoxKinds())
        if (IsHandCourseKind(kind)) write(kind.settingsKey, GetKindColor(kind));
    m_profile.WriteInt(kLinkSection, kColorName, static_cast<int>(m_linkColor));
    m_profile.WriteInt(kLinkSection, kWidthName, m_linkWidth);
    write(kNoteSection, m_noteColor);
    for (const SBoxKind& kind : BoxKinds())
        if (!IsHandCourseKind(kind)) write(kind.settingsKey, GetKindColor(kind));
    auto chosen = [this](const char* section) {
        if (m_chosenKindColors.count(section)) m_profile.WriteInt(section, kChosenName, 1);
    };
    for (const SBoxKind& kind : BoxKinds())
        if (IsHandCourseKind(kind)) chosen(kind.settingsKey);
    chosen(kNoteSection);
    for (const SBoxKind& kind : BoxKinds())
        if (!IsHandCourseKind(kind)) chosen(kind.settingsKey);
}

unsigned CPotflowApp::ReadLook()
{
    m_look = static_cast<unsigned>(m_profile.GetInt(kLookSection, kLookName, 215));
    return m_look;
}

void CPotflowApp::WriteLook(unsigned look)
{
    m_look = look;
    m_profile.WriteInt(kLookSection, kLookName, static_cast<int>(look));
}

void CPotflowApp::SetLinkSettings(COLORREF color, int width)
{
    m_linkColor = color;
    m_linkWidth = width;
    SetCurrentLinkColor(color);
    SetCurrentLinkWidth(width);
}

void CPotflowApp::CollectDrawingDocuments(std::vector<CPotflowDoc*>& out) const
{
    out.clear();
    for (int i = 0; i < m_docTemplate->GetDocumentCount(); ++i) out.push_back(m_docTemplate->GetDocument(i));
}

std::string CPotflowApp::GetLastPathPart(const std::string& path)
{
    std::string text = path;
    if (!text.empty() && (text.back() == '\\' || text.back() == '/')) text.pop_back();
    std::size_t sep = text.find_last_of("\\/");
    return sep == std::string::npos ? text : text.substr(sep + 1);
}

std::string CPotflowApp::FolderOfProgramPath(const std::string& path)
{
    std::string name = GetLastPathPart(path);
    if (path.size() < name.size() + 1) return {};
    return path.substr(0, path.size() - name.size() - 1);
}

std::string CPotflowApp::GetProgramFolder() const
{
    std::string path = Shell().GetProgramPath();
    if (path.empty()) path = ToStdString(QCoreApplication::applicationFilePath());
    return FolderOfProgramPath(path);
}

void CPotflowApp::OnAppAbout()
{
    CAboutDlg dialog(m_version, m_webAddress, m_mainFrame.get());
    dialog.exec();
}

CPotflowDoc* CPotflowApp::OnFileNew() { return m_docTemplate->OpenDocumentFile(""); }

void CPotflowApp::OnFileOpen()
{
    std::string folder;
    if (!m_recentFiles->GetFiles().empty()) folder = GetFolderOfPath(m_recentFiles->GetFiles().front());
    std::string path;
    if (!Shell().PickOpenFile("Open", folder, m_docTemplate->GetOpenFileFilter(), path) || path.empty()) return;
    OpenDocumentFile(path);
}

void CPotflowApp::OnFilePrintSetup()
{
    QPageSetupDialog dialog(&GetPrinter(), m_mainFrame.get());
    dialog.exec();
}

CPotflowDoc* CPotflowApp::OpenDocumentFile(const std::string& path)
{
    // A hand history (told by its content) is drawn in new, untitled drawings; it is not a file
    // the drawings are saved to, so it joins no list of recent files.
    if (CHandImport::IsHandHistoryFile(ToQString(path))) return CHandImport::OpenHandHistoryFile(path);
    long long pid = 0;
    if (!path.empty() && !m_docTemplate->FindDocument(path) && CPotflowDoc::IsOpenElsewhere(path, &pid)) {
        // Another Potflow edits it: two editors would save over each other's changes.
        const QString name = QFileInfo(ToQString(path)).fileName();
        const int answer = Shell().MessageBox(
            "The drawing " + ToStdString(name) + " is open in another Potflow (process " + std::to_string(pid) +
                "), which may save over it.\n\nYes switches to that Potflow's window; No opens a read-only "
                "copy here, whose changes can be saved under another name only.",
            "Potflow", MessageIcon::Warning, MessageButtons::YesNoCancel);
        if (answer == IDYES) {
            // The other program is reached through this session's channel, and only when it is the
            // one that holds the drawing.
            CInstanceChannel channel(m_channelName);
            if (channel.ShowInHolder(QFileInfo(ToQString(path)).absoluteFilePath(), pid)) return nullptr;
            Shell().MessageBox("The other Potflow cannot be reached from here (it may run on another display). "
                               "Switch to it yourself, or open the drawing again for a read-only copy.",
                               "Potflow", MessageIcon::Information, MessageButtons::Ok);
            return nullptr;
        }
        if (answer != IDNO) return nullptr;
        CPotflowDoc* copy = m_docTemplate->OpenDocumentFile(path);
        if (copy) {
            // No file of its own: Save asks for a new name, so the other program's file is never written.
            copy->ClearPathName();
            copy->SetTitle(ToStdString(name) + " (read-only)");
        }
        return copy;
    }
    CPotflowDoc* doc = m_docTemplate->OpenDocumentFile(path);
    if (doc) m_recentFiles->Add(doc->GetPathName());
    return doc;
}

CPotflowDoc* CPotflowApp::OpenRecentFile(int index)
{
    const auto& files = m_recentFiles->GetFiles();
    if (index < 0 || index >= static_cast<int>(files.size())) return nullptr;
    std::string path = files[static_cast<std::size_t>(index)];
    CPotflowDoc* doc = OpenDocumentFile(path);
    // A listed file that is gone or unreadable leaves the list, as it would only fail again.
    if (!doc) m_recentFiles->Remove(path);
    return doc;
}

void CPotflowApp::OpenFilesFromAnotherStart(const QStringList& paths)
{
    if (paths.isEmpty()) OnFileNew();
    for (const QString& path : paths) OpenDocumentFile(ToStdString(path));
    if (!m_mainFrame) return;
    if (m_mainFrame->isMinimized()) m_mainFrame->showNormal();
    m_mainFrame->raise();
    m_mainFrame->activateWindow();
}

QPrinter& CPotflowApp::GetPrinter()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The paper of a drawing is wider than high.
        m_printer->setPageOrientation(QPageLayout::Landscape);
    }
    return *m_printer;
}

} // namespace potflow
