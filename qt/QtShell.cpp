/*
 * Carries out the program's shell services with Qt: message boxes, pickers for files, folders,
 * colours and fonts, dialog windows, starting other programs, and process tags. The main window is
 * the shared state: it is the fallback parent of the dialogs, the source of the screen resolution,
 * and the condition for having a screen surface. Text is converted between std::string and QString
 * at the edge of each service. The pickers return false on cancel and then leave the caller's
 * output arguments as they were.
 */
#include "qt/QtShell.h"

#include "platform/Window.h"
#include "qt/EditorWidget.h"
#include "qt/QtDialogWindow.h"
#include "qt/QtSurface.h"
#include "qt/QtText.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QVBoxLayout>

#include <cerrno>
#include <cmath>

#include <signal.h>

namespace potflow {

namespace {

// The size matches the icon size set on the colour button, so the swatch is shown unscaled.
QIcon Swatch(const QColor& color)
{
    QPixmap pixmap(28, 14);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// The font picker with the effects part: the face, style, size, underline and strike-out of
// Qt's font dialog, and the text colour beside them.
class CFontPicker : public QDialog {
public:
    // Widgets created without a parent here get one when they are added to the layouts, so the
    // dialog deletes them all and the members stay plain pointers.
    CFontPicker(const QFont& font, const QColor& color, QWidget* parent) : QDialog(parent), m_color(color)
    {
        setWindowTitle(QObject::tr("Font"));
        m_fonts = new QFontDialog(this);
        // A QFontDialog is a top-level window even when it has a parent; the Qt::Widget flag turns
        // it into an ordinary child that the layout can place.
        m_fonts->setWindowFlags(Qt::Widget);
        // The outer dialog has its own OK and Cancel, so the inner buttons are left out. A native
        // font dialog could not be embedded.
        m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
        m_fonts->setCurrentFont(font);

        auto* colorRow = new QHBoxLayout;
        colorRow->addWidget(new QLabel(QObject::tr("&Color:")));
        m_colorButton = new QPushButton(Swatch(m_color), QString());
        m_colorButton->setIconSize(QSize(28, 14));
        // Push buttons in a QDialog are auto-default; without this, Enter could open the colour
        // picker instead of accepting the dialog.
        m_colorButton->setAutoDefault(false);
        colorRow->addWidget(m_colorButton);
        colorRow->addStretch(1);
        QObject::connect(m_colorButton, &QPushButton::clicked, this, [this] {
            const QColor picked = QColorDialog::getColor(m_color, this);
            // Cancelling yields an invalid colour; the earlier choice then stays.
            if (!picked.isValid()) return;
            m_color = picked;
            m_colorButton->setIcon(Swatch(m_color));
        });

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_fonts);
        layout->addLayout(colorRow);
        layout->addWidget(buttons);
    }

    // Read live from the embedded font dialog, so it must be called while the picker still exists.
    QFont SelectedFont() const { return m_fonts->currentFont(); }
    QColor SelectedColor() const { return m_color; }

private:
    QFontDialog* m_fonts = nullptr;
    QPushButton* m_colorButton = nullptr;
    QColor m_color;
};

// The face a free metric-compatible family stands in for.
QString FaceFor(const QString& family)
{
    // Whole names are compared, so "Liberation Sans Narrow" is not caught by the test for
    // "Liberation Sans". A family without an entry passes through unchanged.
    if (family == QLatin1String("Liberation Sans")) return QStringLiteral("Arial");
    if (family == QLatin1String("Liberation Serif")) return QStringLiteral("Times New Roman");
    if (family == QLatin1String("Liberation Mono")) return QStringLiteral("Courier New");
    if (family == QLatin1String("Liberation Sans Narrow")) return QStringLiteral("Arial Narrow");
    return family;
}

} // namespace

CQtShell::CQtShell() = default;

CQtShell::~CQtShell() = default;

// The active window comes first so that a box opened from a dialog stacks above that dialog and
// not behind it. The result may be null, which gives a box without a parent.
QWidget* CQtShell::DialogParent() const
{
    if (QWidget* active = QApplication::activeWindow()) return active;
    return m_mainWindow.data();
}

double CQtShell::ScreenDpi() const
{
    const QScreen* screen = m_mainWindow ? m_mainWindow->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

// Shows a modal box and answers with an IDOK, IDYES, IDNO or IDCANCEL code. Closing the box
// without a choice counts as its escape button: a YesNo box answers IDNO, a plain Ok box IDOK.
int CQtShell::MessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                         MessageButtons buttons)
{
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
    case MessageIcon::Information:
        qicon = QMessageBox::Information;
        break;
    case MessageIcon::Warning:
        qicon = QMessageBox::Warning;
        break;
    case MessageIcon::Error:
        qicon = QMessageBox::Critical;
        break;
    case MessageIcon::Question:
        qicon = QMessageBox::Question;
        break;
    case MessageIcon::None:
        break;
    }
    QMessageBox::StandardButtons qbuttons = QMessageBox::Ok;
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (buttons) {
    case MessageButtons::Ok:
        break;
    case MessageButtons::OkCancel:
        qbuttons = QMessageBox::Ok | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case MessageButtons::YesNo:
        qbuttons = QMessageBox::Yes | QMessageBox::No;
        escape = QMessageBox::No;
        break;
    case MessageButtons::YesNoCancel:
        qbuttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case MessageButtons::SaveAllDiscardAllCancel:
        qbuttons = QMessageBox::SaveAll | QMessageBox::Discard | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    }
    QMessageBox box(qicon, ToQString(caption), ToQString(text), qbuttons, DialogParent());
    if (buttons == MessageButtons::SaveAllDiscardAllCancel) {
        // Only the labels change; the buttons keep their standard identity, which the lookup of
        // the answer relies on.
        box.button(QMessageBox::SaveAll)->setText(QStringLiteral("Save All"));
        box.button(QMessageBox::Discard)->setText(QStringLiteral("Discard All"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancel"));
        box.setDefaultButton(QMessageBox::SaveAll);
    }
    box.setEscapeButton(escape);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    const QMessageBox::StandardButton answer = clicked ? box.standardButton(clicked) : escape;
    // Save All and Discard All share the codes of Yes and No, so a caller can handle this set just
    // like YesNoCancel.
    switch (answer) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
    case QMessageBox::SaveAll:
        return IDYES;
    case QMessageBox::No:
    case QMessageBox::Discard:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

// A folder counts as existing too.
bool CQtShell::FileExists(const std::string& path) { return !path.empty() && QFileInfo::exists(ToQString(path)); }

// The path need not exist: "." and ".." are resolved in the text alone, without following symbolic
// links. With /home/u as current folder, "a/../b.txt" becomes "/home/u/b.txt".
std::string CQtShell::GetAbsolutePath(const std::string& path)
{
    if (path.empty()) return path;
    return ToStdString(QDir::cleanPath(QFileInfo(ToQString(path)).absoluteFilePath()));
}

QString CQtShell::ResolveProgram(const std::string& program) { return ResolveProgram(program, DefaultProgramFolders()); }

// Tries ever looser readings of the name and returns the first that exists. For "tools\Calc.exe"
// these are the text as given, "tools/Calc.exe", "tools/Calc", and then "Calc" in each fallback
// folder, in order. If nothing matches, the text comes back as given, so a non-empty result does
// not prove that the program was found.
QString CQtShell::ResolveProgram(const std::string& program, const QStringList& fallbackFolders)
{
    QString path = ToQString(program);
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    QString slashed = path;
    slashed.replace(u'\\', u'/');
    if (QFileInfo::exists(slashed)) return slashed;
    QString bare = slashed;
    if (bare.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        bare.chop(4);
        if (QFileInfo::exists(bare)) return bare;
    }
    // Not beside the program: the same name where the programs are installed.
    const QString name = QFileInfo(bare).fileName();
    if (!name.isEmpty()) {
        for (const QString& folder : fallbackFolders) {
            const QFileInfo candidate(QDir(folder).filePath(name));
            // The empty-folder test matters because QDir takes an empty path as the current
            // folder. Folders and files without execute permission that happen to bear the name
            // are passed over.
            if (!folder.isEmpty() && candidate.isFile() && candidate.isExecutable()) return candidate.absoluteFilePath();
        }
    }
    return path;
}

// The install folder, when the build defines one, precedes PATH, so an installed program wins over
// another of the same name.
QStringList CQtShell::DefaultProgramFolders()
{
    QStringList folders;
#ifdef POTFLOW_INSTALL_BINDIR
    folders << QStringLiteral(POTFLOW_INSTALL_BINDIR);
#endif
    folders << qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts);
    return folders;
}

// Lists candidates in search order without checking that they exist. A program in /opt/x/bin gives
// that folder, the user's data folder, /opt/x/share/potflow, and then the system's shared data
// folders.
std::vector<std::string> CQtShell::GetDataFolders()
{
    QStringList folders;
    const QString programFolder = ToQString(GetFolderOfPath(GetProgramPath()));
    if (!programFolder.isEmpty()) folders << programFolder;
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!userData.isEmpty()) folders << userData;
    if (!programFolder.isEmpty()) folders << QDir::cleanPath(programFolder + "/../share/potflow");
    for (const QString& shared : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir::cleanPath(shared + "/potflow");
    // A program in /usr/bin yields /usr/share/potflow twice, from its own location and from the
    // standard ones. cleanPath has made both texts equal, and the first occurrence is kept.
    folders.removeDuplicates();
    std::vector<std::string> out;
    for (const QString& folder : folders) out.push_back(ToStdString(folder));
    return out;
}

// True means only that the program was started; its later fate is not followed. An empty argument
// is still passed on, as one empty argument.
bool CQtShell::StartDetached(const std::string& program, const std::string& argument)
{
    const QString resolved = ResolveProgram(program);
    if (resolved.isEmpty()) return false;
    // An argument list, never a command line: the path reaches the program as it is, whatever
    // blanks or quotes it holds.
    return QProcess::startDetached(resolved, QStringList{ToQString(argument)});
}

std::string CQtShell::GetProgramPath() { return ToStdString(QCoreApplication::applicationFilePath()); }

namespace {

// The machine's name with everything but letters, digits and '-' left out, so that a tag is one
// part of a file name.
std::string MachineTagPart()
{
    // "my.host_1" becomes "myhost1"; a name with nothing left becomes "host", so the part is never
    // empty.
    std::string host;
    for (const QChar c : QSysInfo::machineHostName())
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')
            host += static_cast<char>(c.unicode());
    return host.empty() ? std::string("host") : host;
}

} // namespace

// HasProcessEnded takes this form apart again: machine part, hyphen, decimal process id, such as
// "desk-4711". Change the two together.
std::string CQtShell::GetProcessTag()
{
    return MachineTagPart() + "-" + std::to_string(QCoreApplication::applicationPid());
}

// Answers true only when the system reports that no such process exists. Every doubtful case, such
// as a foreign or malformed tag, answers false.
bool CQtShell::HasProcessEnded(const std::string& tag)
{
    // Another machine's programs (a shared folder) cannot be looked at: they count as running.
    const std::string host = MachineTagPart() + "-";
    // A tag with nothing after the hyphen is refused too, so std::stol never gets an empty string.
    if (tag.size() <= host.size() || tag.compare(0, host.size(), host) != 0) return false;
    const std::string digits = tag.substr(host.size());
    // Nine digits fit a 32-bit long, so std::stol cannot overflow. The digit test also rejects the
    // tag of a machine whose name merely begins like ours: on "desk", the tag "desk-2-41" leaves
    // "2-41".
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    const long pid = std::stol(digits);
    // Process id 0 would address the caller's whole process group in kill, not one process.
    if (pid <= 0 || pid == QCoreApplication::applicationPid()) return false;
    // Signal 0 only asks whether the process is there; a process of another user answers EPERM.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void CQtShell::SetMainWindow(QWidget* window)
{
    m_mainWindow = window;
    if (!window) {
        // The surface goes before the image because it was built on a plain pointer to it.
        m_screenSurface.reset();
        m_screenImage.reset();
    }
}

// Creates the surface on first use and keeps it. The shell owns it, so the pointer must not be
// used after the main window is gone; without a main window the result is null.
CDrawingSurface* CQtShell::GetScreenSurface()
{
    if (!m_mainWindow) {
        m_screenSurface.reset();
        m_screenImage.reset();
        return nullptr;
    }
    if (!m_screenSurface) {
        const double dpi = ScreenDpi();
        // One pixel is enough: the image only supplies a resolution for measuring.
        m_screenImage = std::make_unique<QImage>(1, 1, QImage::Format_ARGB32_Premultiplied);
        // An inch is 0.0254 metres, so 96 dots per inch become 3780 per metre.
        m_screenImage->setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        m_screenImage->setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        m_screenSurface = std::make_unique<CQtSurface>(m_screenImage.get());
        const QScreen* screen = m_mainWindow->screen();
        // The image's own size says nothing about the screen, so the real size is handed over
        // separately.
        if (screen) m_screenSurface->SetReportedDeviceSize(screen->size());
    }
    return m_screenSurface.get();
}

// The owner is the top-level window around the editor that hosts `parent`; with no parent, no host
// or another kind of host, it is the usual dialog parent. The window keeps a reference to the
// handler, which must therefore outlive it.
std::unique_ptr<CDialogWindow> CQtShell::CreateDialogWindow(const CDialogTemplate& dialogTemplate,
                                                            CDialogHandler& handler, CWnd* parent)
{
    QWidget* owner = nullptr;
    if (parent)
        if (auto* host = dynamic_cast<CEditorWidget*>(parent->GetHost())) owner = host->window();
    if (!owner) owner = DialogParent();
    return std::make_unique<CQtDialogWindow>(dialogTemplate, handler, owner);
}

bool CQtShell::PickColor(COLORREF initial, COLORREF& chosen)
{
    const QColor color = QColorDialog::getColor(ToQColor(initial), DialogParent());
    if (!color.isValid()) return false;
    chosen = ToColorRef(color);
    return true;
}

// Turns the pixel height into points, rounded to half points and at least 1. At 96 dpi, 16 pixels
// give 12 points, and 13 pixels give 9.75, rounded to 10.
QFont CQtShell::ToPickerFont(const LOGFONT& font, double dpi)
{
    QFont qfont = CQtSurface::ToQFont(font);
    const double points = qfont.pixelSize() * 72.0 / (dpi > 0 ? dpi : 96.0);
    qfont.setPointSizeF(std::max(1.0, std::round(points * 2.0) / 2.0));
    return qfont;
}

// Starts from the previous font so that fields not set here survive. The negative height means
// character height, not cell height: at 96 dpi 12 points give -16, and 10 points give -13, which
// undoes the rounding of a 13-pixel font.
LOGFONT CQtShell::FromPickerFont(const QFont& font, const LOGFONT& previous, double dpi)
{
    LOGFONT lf = previous;
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / dpi;
    lf.lfHeight = -int32_t(std::lround(points * (dpi > 0 ? dpi : 96.0) / 72.0));
    // Zero width asks for the face's natural proportions.
    lf.lfWidth = 0;
    lf.lfEscapement = 0;
    lf.lfOrientation = 0;
    lf.lfWeight = int32_t(font.weight());
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    const QString family = font.family();
    // If the picked family is just what the previous face resolves to here, the face was not
    // changed and its stored name is kept. Otherwise merely pressing OK could replace the name
    // with that of a substitute font.
    if (family == CQtSurface::ResolveFamily(previous.lfFaceName) && !previous.lfFaceName.empty())
        lf.SetFaceName(previous.lfFaceName);
    else
        lf.SetFaceName(ToStdString(FaceFor(family)));
    return lf;
}

bool CQtShell::PickFont(LOGFONT& font, COLORREF& color)
{
    // Both conversions must use the same resolution, or an untouched size would change on the way
    // back.
    const double dpi = ScreenDpi();
    CFontPicker picker(ToPickerFont(font, dpi), ToQColor(color), DialogParent());
    if (picker.exec() != QDialog::Accepted) return false;
    font = FromPickerFont(picker.SelectedFont(), font, dpi);
    color = ToColorRef(picker.SelectedColor());
    return true;
}

// Builds Qt's filter text, entries separated by ";;". The label "Text (*.txt)" with the patterns
// "*.txt" and "*.*" becomes "Text (*.txt *)". A filter without a label or without patterns is
// dropped.
QString CQtShell::ToQtFileFilter(const CFileFilters& filters)
{
    QStringList entries;
    for (const CFileFilter& filter : filters) {
        QString name = ToQString(filter.label).trimmed();
        if (name.isEmpty()) continue;
        QStringList patterns;
        for (const std::string& pattern : filter.patterns) {
            QString p = ToQString(pattern).trimmed();
            if (p.isEmpty()) continue;
            // "*.*" means every file, with or without a dot in its name.
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");
            if (!patterns.contains(p)) patterns << p;
        }
        if (patterns.isEmpty()) continue;
        // Names often repeat their patterns in parentheses; Qt reads the patterns from there.
        if (name.endsWith(u')')) {
            // Only the last pair of parentheses is cut, so "Text (old) (*.txt)" keeps "(old)". A
            // label that is wholly in parentheses stays, since cutting it would leave no name.
            const qsizetype open = name.lastIndexOf(u'(');
            if (open > 0) name = name.left(open).trimmed();
        }
        entries << name + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return entries.join(QStringLiteral(";;"));
}

bool CQtShell::PickOpenFile(const std::string& title, const std::string& initialFolder, const CFileFilters& filters,
                            std::string& chosenPath)
{
    const QString path =
        QFileDialog::getOpenFileName(DialogParent(), ToQString(title), ToQString(initialFolder), ToQtFileFilter(filters));
    if (path.isEmpty()) return false;
    chosenPath = ToStdString(path);
    return true;
}

// Takes a full initial path, so a file name can be suggested along with the folder. Qt itself asks
// before an existing file is chosen.
bool CQtShell::PickSaveFile(const std::string& title, const std::string& initialPath, const CFileFilters& filters,
                            std::string& chosenPath)
{
    const QString path =
        QFileDialog::getSaveFileName(DialogParent(), ToQString(title), ToQString(initialPath), ToQtFileFilter(filters));
    if (path.isEmpty()) return false;
    chosenPath = ToStdString(path);
    return true;
}

bool CQtShell::PickFolder(const std::string& title, const std::string& initialFolder, std::string& chosenFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(DialogParent(), ToQString(title), ToQString(initialFolder));
    if (folder.isEmpty()) return false;
    chosenFolder = ToStdString(folder);
    return true;
}

} // namespace potflow
