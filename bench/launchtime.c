// Times a desktop program from exec to its main window's settled first frame, on the X display
// in DISPLAY. Built and run by tools/bench-launch.
//
//   launchtime [--settle MS] [--timeout MS] [--threshold PIXELS] [--shot FILE.ppm] -- PROGRAM ARGS...
//
// Every top-level window is redirected off screen (Composite), so a window's own pixels can be read
// even where another window (a splash, a panel) covers it. The main window is the largest viewable
// client window whose _NET_WM_PID is the program's. It is read whenever the server reports drawing
// in it (DAMAGE); a frame that differs from the last kept frame in more than PIXELS pixels is kept
// and its time noted. Small changes (a blinking caret, a clock in the status bar) stay under the
// threshold. The measurement ends when no kept frame came for --settle ms; the result is the time
// of the last kept frame, the first frame that already looks like the window the user is left
// with. A new main window, or a new size of it, starts over.
//
// Prints one line: "ready_ms=R mapped_ms=M frames=N window=WxH". The program's output is dropped;
// with LAUNCHTIME_TRACE set it is kept, and the changes seen are listed on stderr.
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xcomposite.h>
#include <X11/extensions/Xdamage.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double nowMs(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static int ignoreErrors(Display* d, XErrorEvent* e)
{
    (void)d;
    (void)e;
    return 0;
}

static unsigned long cardinalProperty(Display* d, Window w, Atom prop, int* ok)
{
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = NULL;
    *ok = 0;
    if (XGetWindowProperty(d, w, prop, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) != Success)
        return 0;
    unsigned long v = 0;
    if (data && n == 1 && format == 32) {
        v = *(unsigned long*)data;
        *ok = 1;
    }
    if (data)
        XFree(data);
    return v;
}

// The largest viewable client window of `pid`, or 0.
static Window mainWindowOf(Display* d, Window root, pid_t pid, int* w, int* h)
{
    static Atom clientList, wmPid;
    if (!clientList) {
        clientList = XInternAtom(d, "_NET_CLIENT_LIST", False);
        wmPid = XInternAtom(d, "_NET_WM_PID", False);
    }
    Atom type;
    int format;
    unsigned long n = 0, after;
    unsigned char* data = NULL;
    if (XGetWindowProperty(d, root, clientList, 0, 4096, False, XA_WINDOW, &type, &format, &n, &after, &data) != Success
        || !data)
        return 0;
    Window best = 0;
    long bestArea = 0;
    for (unsigned long i = 0; i < n; ++i) {
        Window c = ((Window*)data)[i];
        int ok;
        if ((pid_t)cardinalProperty(d, c, wmPid, &ok) != pid || !ok)
            continue;
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, c, &a) || a.map_state != IsViewable)
            continue;
        if ((long)a.width * a.height > bestArea) {
            bestArea = (long)a.width * a.height;
            best = c;
            *w = a.width;
            *h = a.height;
        }
    }
    XFree(data);
    return best;
}

typedef struct {
    XImage* image;
    XShmSegmentInfo shm;
    int width, height;
} Grabber;

static void dropGrabber(Display* d, Grabber* g)
{
    if (!g->image)
        return;
    XShmDetach(d, &g->shm);
    XDestroyImage(g->image);
    shmdt(g->shm.shmaddr);
    shmctl(g->shm.shmid, IPC_RMID, NULL);
    g->image = NULL;
}

static int grab(Display* d, Window win, Grabber* g, int width, int height)
{
    if (!g->image || g->width != width || g->height != height) {
        dropGrabber(d, g);
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, win, &a))
            return 0;
        g->image = XShmCreateImage(d, a.visual, a.depth, ZPixmap, NULL, &g->shm, width, height);
        if (!g->image)
            return 0;
        g->shm.shmid = shmget(IPC_PRIVATE, (size_t)g->image->bytes_per_line * height, IPC_CREAT | 0600);
        g->shm.shmaddr = g->image->data = shmat(g->shm.shmid, NULL, 0);
        g->shm.readOnly = False;
        XShmAttach(d, &g->shm);
        g->width = width;
        g->height = height;
    }
    return XShmGetImage(d, win, g->image, 0, 0, AllPlanes);
}

// Pixels that differ between two frames of the same layout.
static long differingPixels(const XImage* img, const unsigned char* a, const unsigned char* b)
{
    long count = 0;
    if (img->bits_per_pixel == 32) {
        for (int y = 0; y < img->height; ++y) {
            const uint32_t* pa = (const uint32_t*)(a + (size_t)y * img->bytes_per_line);
            const uint32_t* pb = (const uint32_t*)(b + (size_t)y * img->bytes_per_line);
            for (int x = 0; x < img->width; ++x)
                count += ((pa[x] ^ pb[x]) & 0xffffffu) != 0;
        }
        return count;
    }
    const int bpp = img->bits_per_pixel / 8 > 0 ? img->bits_per_pixel / 8 : 1;
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
            const size_t o = (size_t)y * img->bytes_per_line + (size_t)x * bpp;
            count += memcmp(a + o, b + o, bpp) != 0;
        }
    return count;
}

static void writePpm(const char* path, XImage* img, const unsigned char* pixels)
{
    FILE* f = fopen(path, "wb");
    if (!f)
        return;
    fprintf(f, "P6\n%d %d\n255\n", img->width, img->height);
    char* saved = img->data;
    img->data = (char*)pixels;
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            const unsigned char rgb[3] = {(unsigned char)(p >> 16), (unsigned char)(p >> 8), (unsigned char)p};
            fwrite(rgb, 1, 3, f);
        }
    img->data = saved;
    fclose(f);
}

static void stop(pid_t pid)
{
    kill(-pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, NULL, WNOHANG) == pid)
            return;
        usleep(20000);
    }
    kill(-pid, SIGKILL);
    waitpid(pid, NULL, 0);
}

int main(int argc, char** argv)
{
    double settle = 3000, timeout = 60000;
    long threshold = 400;
    const char* shot = NULL;
    int i = 1;
    for (; i < argc && strcmp(argv[i], "--") != 0; ++i) {
        if (i + 1 >= argc)
            break;
        if (!strcmp(argv[i], "--settle"))
            settle = atof(argv[++i]);
        else if (!strcmp(argv[i], "--timeout"))
            timeout = atof(argv[++i]);
        else if (!strcmp(argv[i], "--threshold"))
            threshold = atol(argv[++i]);
        else if (!strcmp(argv[i], "--shot"))
            shot = argv[++i];
        else
            break;
    }
    if (i >= argc - 1 || strcmp(argv[i], "--") != 0) {
        fprintf(stderr, "usage: launchtime [--settle MS] [--timeout MS] [--threshold PIXELS] [--shot FILE.ppm] -- PROGRAM ARGS...\n");
        return 2;
    }
    char** program = argv + i + 1;
    const int trace = getenv("LAUNCHTIME_TRACE") != NULL;

    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "launchtime: cannot open the display\n");
        return 1;
    }
    int ev, er, major = 0, minor = 4;
    int damageEvent, damageError;
    if (!XCompositeQueryExtension(d, &ev, &er) || !XCompositeQueryVersion(d, &major, &minor) || !XShmQueryExtension(d)
        || !XDamageQueryExtension(d, &damageEvent, &damageError)) {
        fprintf(stderr, "launchtime: the X server lacks Composite, DAMAGE or MIT-SHM\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(d);
    XCompositeRedirectSubwindows(d, root, CompositeRedirectAutomatic);
    XSync(d, False);

    const double t0 = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        if (!trace) {
            // The program's own messages would only mix with the result.
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
        }
        execvp(program[0], program);
        _exit(127);
    }
    setpgid(pid, pid);

    Grabber g = {0};
    Window current = 0;
    int curW = 0, curH = 0;
    unsigned char* kept = NULL;
    double mapped = -1, lastKept = -1, lastChange = t0;
    int frames = 0, exited = 0;
    double lastLookup = -1e9;
    long lastTraced = 0;
    Damage damage = 0;
    int drawn = 0;
    while (nowMs() - t0 < timeout) {
        if (waitpid(pid, NULL, WNOHANG) == pid) {
            exited = 1;
            break;
        }
        double t = nowMs();
        if (t - lastLookup >= 20) {
            int w = 0, h = 0;
            const Window found = mainWindowOf(d, root, pid, &w, &h);
            lastLookup = t;
            if (found && (found != current || w != curW || h != curH)) {
                // A new main window (or a new size): its frames start over.
                current = found;
                curW = w;
                curH = h;
                free(kept);
                kept = NULL;
                frames = 0;
                lastChange = t;
                if (mapped < 0)
                    mapped = t - t0;
                if (trace)
                    fprintf(stderr, "%8.0f ms  window 0x%lx %dx%d\n", t - t0, current, w, h);
                if (damage)
                    XDamageDestroy(d, damage);
                damage = XDamageCreate(d, current, XDamageReportNonEmpty);
                drawn = 1;  // read it once as it is now
            }
        }
        // The window is read only when the server reports drawing in it, so reading it costs
        // the program (and the server it shares) next to nothing.
        struct pollfd pfd = {ConnectionNumber(d), POLLIN, 0};
        if (!XPending(d))
            poll(&pfd, 1, 5);
        while (XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (ev.type == damageEvent + XDamageNotify)
                drawn = 1;
        }
        if (!current || !drawn)
            goto settled;
        drawn = 0;
        XDamageSubtract(d, damage, None, None);
        if (grab(d, current, &g, curW, curH)) {
            const double at = nowMs();
            const size_t bytes = (size_t)g.image->bytes_per_line * g.height;
            const long diff = kept ? differingPixels(g.image, kept, (unsigned char*)g.image->data) : -1;
            if (trace && diff != 0 && diff != lastTraced)
                fprintf(stderr, "%8.0f ms  %ld pixels changed%s\n", at - t0, diff, diff < 0 || diff > threshold ? " (kept)" : "");
            lastTraced = diff;
            if (diff < 0 || diff > threshold) {
                if (!kept)
                    kept = malloc(bytes);
                memcpy(kept, g.image->data, bytes);
                ++frames;
                lastKept = at - t0;
                lastChange = at;
            }
        }
    settled:
        if (current && kept && nowMs() - lastChange >= settle)
            break;
    }
    if (shot && kept && g.image)
        writePpm(shot, g.image, kept);
    if (!exited)
        stop(pid);
    dropGrabber(d, &g);
    XCloseDisplay(d);
    if (!kept || exited) {
        fprintf(stderr, "launchtime: %s\n", exited ? "the program ended before it settled" : "no main window appeared");
        return 1;
    }
    printf("ready_ms=%.0f mapped_ms=%.0f frames=%d window=%dx%d\n", lastKept, mapped, frames, curW, curH);
    return 0;
}
