#pragma once
// The wall clock the program reads. Tests set a clock of their own to pin the time.

#include <QDateTime>
#include <functional>

namespace quirnel::Clock {

QDateTime now();
// Replaces the clock; an empty function restores the system clock.
void set(std::function<QDateTime()> clock);

}  // namespace quirnel::Clock
