/*
 * Gives the time from a replaceable function, or from the system.
 */
#include "platform/Clock.h"

namespace quirnel::Clock {

namespace {
// Built on first use, so static initialisation order does not matter.
std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> c;
    return c;
}
}  // namespace

QDateTime now()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

void set(std::function<QDateTime()> c)
{
    clock() = std::move(c);
}

}  // namespace quirnel::Clock
