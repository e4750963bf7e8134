// The program's own dlopen, in front of the C library's, for one purpose: the embedded Firebird
// engine finds its ICU library by trying one library name after another (Firebird 3: versions
// 5.2, then 4.19 up to 79.0, each under three spellings; Firebird 4: 79.9 down), at every
// start of the program, in the first database open. On Debian 12 that is about 500 dlopen calls
// that fail, most of them a name already tried. The dynamic loader keeps no memory of a failure:
// each one searches its cache and the system's library directories again, and maps and unmaps
// its cache, and each unmapping stops every other core that runs a thread of this process (the
// window is being built on one of them while the database opens). This keeps that memory, for
// ICU's library names only: a name that the loader could not load once is refused at once the
// next time. Every other call goes to the loader as it came.
//
// Linked into the executables that open the database at start-up (the program and the probes
// of its start-up), which export it (-Wl,--export-dynamic-symbol=dlopen), so that the engine's
// calls reach it.

#include <dlfcn.h>

#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace {

bool IsIcuLibraryName(const char* file)
{
    // Found by the loader's search (no directory), as the engine names them: libicuuc.so.72,
    // libicui18n.so.5_2, ...
    return file != nullptr && std::strncmp(file, "libicu", 6) == 0 && std::strchr(file, '/') == nullptr;
}

std::mutex g_mutex;
std::set<std::string>* g_missing = nullptr; // never freed: dlopen may be called during exit

} // namespace

extern "C" void* dlopen(const char* file, int mode)
{
    using Open = void* (*)(const char*, int);
    static const auto loader = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "dlopen"));
    if (!IsIcuLibraryName(file))
        return loader(file, mode);
    {
        std::lock_guard lock(g_mutex);
        if (g_missing != nullptr && g_missing->count(file) != 0)
            return nullptr; // the engine asks no reason (dlerror) for these
    }
    void* library = loader(file, mode);
    if (library == nullptr) {
        std::lock_guard lock(g_mutex);
        if (g_missing == nullptr)
            g_missing = new std::set<std::string>;
        g_missing->insert(file);
    }
    return library;
}
