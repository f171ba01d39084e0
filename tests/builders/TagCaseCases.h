#pragma once
// Tag-case options for generator tests.

#include "core/Workspace.h"

namespace quirnel::test {

inline TagCaseOptions tagCase(bool elementsUpper, bool attributesLower)
{
    TagCaseOptions o;
    o.ElementsUpperCase = elementsUpper;
    o.AttributesLowerCase = attributesLower;
    return o;
}

}  // namespace quirnel::test
