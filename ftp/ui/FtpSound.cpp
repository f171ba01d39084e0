#include "ftp/ui/FtpSound.h"

#ifdef QUIRNEL_HAVE_CANBERRA
#include <canberra.h>
#endif

namespace quirnel {

void playCompleteSound(QWidget*)
{
#ifdef QUIRNEL_HAVE_CANBERRA
    // One context for the run; ca_context_play returns at once and plays in the background.
    static ca_context* context = [] {
        ca_context* c = nullptr;
        if (ca_context_create(&c) != CA_SUCCESS)
            return static_cast<ca_context*>(nullptr);
        ca_context_change_props(c, CA_PROP_APPLICATION_NAME, "Quirnel", nullptr);
        return c;
    }();
    if (context)
        ca_context_play(context, 0, CA_PROP_EVENT_ID, "complete", CA_PROP_EVENT_DESCRIPTION, "Transfer complete",
                        nullptr);
#endif
}

}  // namespace quirnel
