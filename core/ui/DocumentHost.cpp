/*
 * Keeps one pointer to the document host, null until one is set.
 */
#include "core/ui/DocumentHost.h"

namespace quirnel {

namespace {
DocumentHost* g_host = nullptr;
}

DocumentHost* documentHost() { return g_host; }
void setDocumentHost(DocumentHost* host) { g_host = host; }

}  // namespace quirnel
