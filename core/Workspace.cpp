/*
 * Hands out one shared Workspace, built on the first call.
 */
#include "core/Workspace.h"

namespace quirnel {

Workspace& workspace()
{
    static Workspace ws;
    return ws;
}

}  // namespace quirnel
