// Preloaded into a simulator under test (LD_PRELOAD): ends the process with SIGABRT as soon as it shuts or closes an
// invalid descriptor (a negative one, or one that is not open: the call fails with EBADF), as the HTTP library built
// with its assertions would where it stops a server twice. The library Debian ships is built without them, and the
// call would otherwise go by unseen.
#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace
{

template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

[[noreturn]] void invalid(const char *call, int fd)
{
    std::fprintf(stderr, "socketcheck: %s(%d) on an invalid descriptor\n", call, fd);
    std::abort();
}

} // namespace

extern "C" int shutdown(int fd, int how)
{
    static const auto real = next<int (*)(int, int)>("shutdown");
    if (fd < 0)
        invalid("shutdown", fd);
    const int result = real(fd, how);
    if (result != 0 && errno == EBADF)
        invalid("shutdown", fd);
    return result;
}

extern "C" int close(int fd)
{
    static const auto real = next<int (*)(int)>("close");
    if (fd < 0)
        invalid("close", fd);
    const int result = real(fd);
    if (result != 0 && errno == EBADF)
        invalid("close", fd);
    return result;
}
