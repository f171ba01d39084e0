#pragma once
// Tag-case options for generator tables.

#include "core/Preferences.h"

namespace quirnel::test {

inline TagCaseOptions caseOptions(bool elementsUpper, bool attributesLower = true)
{
    TagCaseOptions o;
    o.ElementsUpperCase = elementsUpper;
    o.AttributesLowerCase = attributesLower;
    return o;
}

}  // namespace quirnel::test
