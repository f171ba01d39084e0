/*
 * Checks that two calls of workspace() return the same object.
 */
#include "core/Workspace.h"
#include <gtest/gtest.h>

using namespace quirnel;

TEST(Workspace, OneObjectThroughTheAccessor)
{
    EXPECT_EQ(&workspace(), &workspace());
}
