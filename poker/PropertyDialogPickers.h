#pragma once
// What several property dialogs share: the colour and font pickers of the Color and Font buttons and
// writing what they picked into the entity, the picture file picker of notes and picture boxes, the
// file name a picture box shows, the point sizes of the screen fonts that labels and links pick, and
// marking the drawing changed when OK writes into an entity.

#include "platform/Color.h"
#include "platform/FileFilter.h"
#include "platform/LogFont.h"

#include <string>

namespace potflow {

class CDiagramEntity;
class CUMLEntity;

// The file types the picture file picker offers ("name|pattern" pairs).
extern const CFileFilters kPictureFileFilter;

// The file-open picker for the picture of a box, starting in the folder of the box's drawing (see
// CDiagramEntityContainer::GetFolder), else in the program's folder. True, with the chosen file's
// full path, when the user confirmed; the path is untouched otherwise.
bool PickPictureFile(const CDiagramEntity& box, std::string& path);

// The font picker of the boxes' Font buttons. The font record and text colour start as the
// entity's (a pick that was not confirmed with OK is forgotten) and become the picked ones when the
// user confirms. True when the user confirmed.
bool PickEntityFont(const CUMLEntity& entity, LOGFONT& font, COLORREF& color);

// The colour picker of the boxes' Color buttons, starting at the entity's background colour. True,
// with the picked colour, when the user confirmed; the colour is untouched otherwise.
bool PickEntityBackground(const CUMLEntity& entity, COLORREF& color);

// What OK writes of the Color and Font buttons' picks, in this order: the background colour, the
// font record, the text colour, then the font description made from the record.
void WriteEntityLook(CUMLEntity& entity, COLORREF background, const LOGFONT& font, COLORREF textColor);

// The text after the last "\" or "/" of a path (the whole path when it has neither).
std::string LastPathPart(const std::string& path);

// A screen font of a size in tenths of a point (120 is 12 points) and a face, normal weight.
LOGFONT MakePointFont(int tenthsOfPoint, const std::string& face);
// The size of a font record on the screen, in tenths of a point.
int GetPointSizeTenths(const LOGFONT& font);

// Marks the drawing of the entity as changed (nothing when it is in none), so that closing it asks
// whether to save what the dialog wrote.
void MarkDrawingModified(const CDiagramEntity& entity);

} // namespace potflow
