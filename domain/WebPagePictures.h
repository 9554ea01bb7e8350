#pragma once
// The pictures the web page of a drawing refers to, drawn by the program itself: arrowheads,
// diamonds, the circle with a plus, the jogs where lines cross, the corner mark of notes and the
// interface circle. Each has the size the page gives it; what lies outside the drawn shape is
// transparent.

#include "domain/GifWriter.h"

#include <string>
#include <vector>

namespace potflow {

struct CWebPagePicture {
    std::string fileName; // in the "images" folder beside the page, e.g. "rarrow.gif"
    CGifImage image;
};

// Palette indices of the pictures.
constexpr uint8_t kPictureClear = 0; // transparent
constexpr uint8_t kPictureBlack = 1;
constexpr uint8_t kPictureWhite = 2;

// Every picture of the page, in a fixed order.
std::vector<CWebPagePicture> GetWebPagePictures();

} // namespace potflow
