/*
 * Clamps a window's stored position to the screen.
 */
#include "core/WindowPlace.h"

namespace quirnel {

WindowPlace keepOnScreen(WindowPlace place, double width, double height, double screenWidth, double screenHeight)
{
    // The far edge comes first: a window taller than the screen gets a negative top here, which
    // the next test makes 0.
    if (place.top > screenHeight - height)
        place.top = screenHeight - height;
    if (place.top < 0)
        place.top = 0;
    if (place.left > screenWidth - width)
        place.left = screenWidth - width;
    if (place.left <= 0)
        place.left = 0;
    return place;
}

}  // namespace quirnel
