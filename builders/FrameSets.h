#pragma once
// The frame-set markup of the Frame Editor: an outer FRAMESET dividing the page into its bands,
// and per band either one FRAME or a nested FRAMESET dividing the band the other way.

#include "builders/FrameLayouts.h"
#include "core/Workspace.h"

#include <QStringList>

namespace quirnel {

struct FrameSetSpec {
    FrameDirection direction = FrameDirection::Rows;
    QList<int> framesPerBand;  // 2 or 3 bands of 1 to 3 frames
    QStringList names;         // frame j's name; a missing name is empty
    QString scrolling;         // written as typed, the same for every frame
    bool noResize = false;
};

// The markup, lines ending in LF; empty when the shape is not valid.
QString frameSetMarkup(const FrameSetSpec& frameSet, const TagCaseOptions& options);

}  // namespace quirnel
