#pragma once
// CReplayPicture: a hand's replay as an animated GIF, the same steps as the replay page: the
// table, each seat's stack and bet, the board so far, the pot and the step's words, one frame per
// step, held longer when a street is dealt and at the end. Drawn without smoothing in a few flat
// colours, so that the frames need no dithering and the file stays small.

#include "hands/Hand.h"

#include <QImage>

#include <string>
#include <vector>

namespace potflow {

class CReplayPicture {
public:
    struct COptions {
        bool bigBlinds = false;
        bool anonymise = false;
    };
    struct CFrame {
        QImage image;
        int delay = 0; // hundredths of a second
    };

    static constexpr int kWidth = 640;
    static constexpr int kHeight = 400;

    static std::vector<CFrame> Frames(const CHand& hand, const COptions& options);
    // The GIF of those frames; "" when they cannot be coded.
    static std::string Gif(const std::vector<CFrame>& frames);
};

} // namespace potflow
