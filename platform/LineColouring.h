#pragma once
// A colouring the editor can resume at any line start: it gives every byte of a text its colour
// slot and reports where it stands at each line start, packed in 32 bits. The editor keeps those
// states to redo only the lines an edit touches.

#include <QByteArrayView>
#include <QtGlobal>

#include <functional>

namespace quirnel {

using LineState = quint32;
// A line whose state is not known; equals no state a colouring reports.
inline constexpr LineState kUnknownLineState = 0xffffffffu;

struct LineColouring {
    // Colourings with the same key give the same slots (the editor keeps its colours between them).
    int key = -1;
    // The state at the start of a text.
    LineState startState = 0;
    // Colours text, which begins at a line start whose state is `state`, writing the slot of byte i
    // to out[i] (room for text.size() bytes). At every later line start atLineStart(offset, state)
    // tells whether to go on. Returns where it stopped (text.size() at the end).
    std::function<qsizetype(QByteArrayView text, LineState state, char* out,
                            const std::function<bool(qsizetype, LineState)>& atLineStart)>
        colour;
};

}  // namespace quirnel
