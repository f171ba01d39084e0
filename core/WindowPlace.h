#pragma once
// Where a remembered window goes: its stored top and left kept on the screen. Widget-free.

namespace quirnel {

// Top and left of a window, in twips from the screen's top left corner.
struct WindowPlace {
    double top = 0;
    double left = 0;

    bool operator==(const WindowPlace&) const = default;
};

// Keeps a window of the given size (twips) on the screen: a top beyond screen height − height
// becomes that difference and a negative top 0; a left beyond screen width − width becomes that
// difference and a left of 0 or less 0.
WindowPlace keepOnScreen(WindowPlace place, double width, double height, double screenWidth, double screenHeight);

}  // namespace quirnel
