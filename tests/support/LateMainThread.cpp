// Loaded into a program under test with LD_PRELOAD: after the program's first new thread has
// started, the thread that started it waits 10 ms, so that the new thread's first steps happen
// before the starter's next one, as on a heavily loaded machine.
#include <atomic>
#include <dlfcn.h>
#include <pthread.h>
#include <time.h>

namespace {

using CreateThread = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
std::atomic<int> started{0};

}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*run)(void*), void* arg)
{
    static const auto real = reinterpret_cast<CreateThread>(dlsym(RTLD_NEXT, "pthread_create"));
    const int result = real(thread, attr, run, arg);
    if (started.fetch_add(1) == 0) {
        const timespec wait{0, 10 * 1000 * 1000};
        nanosleep(&wait, nullptr);
    }
    return result;
}
