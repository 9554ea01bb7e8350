/*
 * Connects the property dialogs to the platform's file, font and colour pickers and to the entity
 * being edited. The pick functions only read the entity and hand the choice back to the caller;
 * WriteEntityLook later puts the choices into the entity, and MarkDrawingModified flags its
 * drawing. The font helpers convert between points and pixels at the screen's resolution.
 */
#include "poker/PropertyDialogPickers.h"

#include "diagram/DiagramEntityContainer.h"
#include "domain/UMLEntity.h"
#include "platform/DrawingSurface.h"
#include "platform/Shell.h"

#include <cmath>
#include <cstdlib>

namespace potflow {

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const would otherwise be private to this source file.
const CFileFilters kPictureFileFilter = {
    {"Image Files", {"*.jpg", "*.jpeg", "*.bmp", "*.gif"}},
    {"BMP (*.bmp)", {"*.bmp"}},
    {"DIB (*.dib)", {"*.dib"}},
    {"EMF (*.emf)", {"*.emf"}},
    {"GIF (*.gif)", {"*.gif"}},
    {"ICO (*.ico)", {"*.ico"}},
    {"JPG (*.jpg)", {"*.jpg"}},
    {"WMF (*.wmf)", {"*.wmf"}},
    {"All Files (*.*)", {"*.*"}},
};

namespace {

// Dots per inch of the screen; the usual 96 while there is no main window to ask.
int ScreenDpi()
{
    const CDrawingSurface* screen = Shell().GetScreenSurface();
    // A missing surface and a resolution of zero or less both end in the fallback, so callers can
    // divide by the result.
    const int dpi = screen ? screen->GetDeviceCaps(LOGPIXELSY) : 0;
    return dpi > 0 ? dpi : 96;
}

} // namespace

bool PickPictureFile(const CDiagramEntity& box, std::string& path)
{
    const CDiagramEntityContainer* drawing = box.GetContainer();
    // The null test comes first because a box may be in no drawing.
    const std::string folder = drawing && !drawing->GetFolder().empty() ? drawing->GetFolder()
                                                                        : GetFolderOfPath(Shell().GetProgramPath());
    std::string chosen;
    if (!Shell().PickOpenFile("Open a picture file", folder, kPictureFileFilter, chosen))
        return false;
    path = chosen;
    return true;
}

bool PickEntityFont(const CUMLEntity& entity, LOGFONT& font, COLORREF& color)
{
    font = entity.GetFontRecord();
    color = entity.GetTextColor();
    // The picker works on copies, so whatever it leaves in them on a cancel does not reach the
    // caller.
    LOGFONT picked = font;
    COLORREF pickedColor = color;
    if (!Shell().PickFont(picked, pickedColor)) return false;
    font = picked;
    color = pickedColor;
    return true;
}

bool PickEntityBackground(const CUMLEntity& entity, COLORREF& color)
{
    COLORREF chosen = 0;
    if (!Shell().PickColor(entity.GetBackgroundColor(), chosen)) return false;
    color = chosen;
    return true;
}

void WriteEntityLook(CUMLEntity& entity, COLORREF background, const LOGFONT& font, COLORREF textColor)
{
    entity.SetBackgroundColor(background);
    entity.SetFontRecord(font);
    entity.SetTextColor(textColor);
    // Uses the same record as SetFontRecord above, so that the record and the description agree.
    entity.SetFontFromRecord(font);
}

std::string LastPathPart(const std::string& path)
{
    // Searches for either separator: "a\b/c.bmp" gives "c.bmp", and a path that ends in a
    // separator gives "".
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

LOGFONT MakePointFont(int tenthsOfPoint, const std::string& face)
{
    LOGFONT font;
    // A point is 1/72 inch, so tenths of a point divide by 720: 120 at 96 dpi gives 16 pixels,
    // stored as -16 because a negative height means character height.
    font.lfHeight = -static_cast<int32_t>(std::lround(tenthsOfPoint * static_cast<double>(ScreenDpi()) / 720.0));
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.SetFaceName(face);
    return font;
}

int GetPointSizeTenths(const LOGFONT& font)
{
    // The pickers answer with character heights (negative); a cell height is taken as it stands.
    const double pixels = std::abs(static_cast<double>(font.lfHeight));
    // The inverse of MakePointFont, up to whole-pixel rounding: at 96 dpi, 85 becomes 11 pixels
    // and reads back as 83.
    return static_cast<int>(std::lround(pixels * 720.0 / ScreenDpi()));
}

void MarkDrawingModified(const CDiagramEntity& entity)
{
    if (CDiagramEntityContainer* container = entity.GetContainer()) container->SetModified(true);
}

} // namespace potflow
