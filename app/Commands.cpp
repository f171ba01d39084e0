#include "app/Commands.h"

#include "app/DocumentCommands.h"
#include "app/TagCaseCommands.h"

namespace quirnel {

void installCommands()
{
    installDocumentCommands();
    installTagCaseCommands();
}

}  // namespace quirnel
