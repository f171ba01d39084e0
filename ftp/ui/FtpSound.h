#pragma once
// The desktop's "complete" event sound, played through libcanberra when it is available and a
// sound theme is installed; silent otherwise.

class QWidget;

namespace quirnel {

void playCompleteSound(QWidget* window);

}  // namespace quirnel
