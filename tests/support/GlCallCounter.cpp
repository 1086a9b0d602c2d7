/*
 * Swaps each loaded OpenGL pointer in one macro list for a forwarder that adds to a counter and
 * then calls the real function. The list is expanded several times, into slot numbers, names,
 * installs and uninstalls, so one index ties a function's count, name and saved pointer together.
 * Counts and saved pointers are static data rather than members, so they belong to the process and
 * not to a counter object. For that reason only one counter may be alive at a time: a second one
 * would save the forwarders as the real functions, and they would call themselves.
 */
#include "support/GlCallCounter.hpp"

#include "gl/GlFunctions.hpp"

#include <cstddef>

namespace zk::test
{
namespace
{
// Every OpenGL function the graphics module calls. (clang-format lays out a list of
// macro calls as one nested expression.)
// clang-format off
#define ZK_COUNTED_GL_FUNCTIONS(X)                                                                                    \
    X(glActiveTextureARB) X(glAttachObjectARB) X(glBindBufferARB) X(glBindFramebuffer) X(glBindFramebufferEXT)        \
    X(glBindRenderbuffer) X(glBindRenderbufferEXT) X(glBindTexture) X(glBlendEquationEXT)                             \
    X(glBlendEquationSeparateEXT) X(glBlendFunc) X(glBlendFuncSeparateEXT) X(glBlitFramebuffer)                       \
    X(glBlitFramebufferEXT) X(glCheckFramebufferStatus) X(glCheckFramebufferStatusEXT) X(glClear) X(glClearColor)     \
    X(glClientActiveTextureARB) X(glColor4ub) X(glColorPointer) X(glCompileShaderARB) X(glCopyTexSubImage2D)          \
    X(glCreateProgramObjectARB) X(glCreateShaderObjectARB) X(glDeleteFramebuffers) X(glDeleteFramebuffersEXT)         \
    X(glDeleteObjectARB) X(glDeleteRenderbuffers) X(glDeleteRenderbuffersEXT) X(glDeleteTextures) X(glDisable)        \
    X(glDisableClientState) X(glDrawArrays) X(glEnable) X(glEnableClientState) X(glFlush)                             \
    X(glFramebufferRenderbuffer) X(glFramebufferRenderbufferEXT) X(glFramebufferTexture2D)                            \
    X(glFramebufferTexture2DEXT) X(glGenFramebuffers) X(glGenFramebuffersEXT) X(glGenRenderbuffers)                   \
    X(glGenRenderbuffersEXT) X(glGenTextures) X(glGenerateMipmap) X(glGenerateMipmapEXT) X(glGetError)                \
    X(glGetHandleARB) X(glGetInfoLogARB) X(glGetIntegerv) X(glGetObjectParameterivARB) X(glGetString)                 \
    X(glGetTexImage) X(glGetUniformLocationARB) X(glLinkProgramARB) X(glLoadIdentity) X(glLoadMatrixf)                \
    X(glMatrixMode) X(glRenderbufferStorage) X(glRenderbufferStorageEXT) X(glRenderbufferStorageMultisample)          \
    X(glRenderbufferStorageMultisampleEXT) X(glShaderSourceARB) X(glTexCoordPointer) X(glTexImage2D)                  \
    X(glTexParameteri) X(glTexSubImage2D) X(glUniform1fARB) X(glUniform1fvARB) X(glUniform1iARB) X(glUniform2fARB)    \
    X(glUniform2fvARB) X(glUniform2iARB) X(glUniform3fARB) X(glUniform3fvARB) X(glUniform3iARB) X(glUniform4fARB)     \
    X(glUniform4fvARB) X(glUniform4iARB) X(glUniformMatrix3fvARB) X(glUniformMatrix4fvARB)                            \
    X(glUseProgramObjectARB) X(glVertexPointer) X(glViewport)
// clang-format on

enum Slot : std::size_t
{
// Slots are numbered from 0 in list order, which makes slotCount the length of the list.
#define ZK_SLOT(name) slot_##name,
    ZK_COUNTED_GL_FUNCTIONS(ZK_SLOT)
#undef ZK_SLOT
    slotCount
};

// Built from the same list as the slots, so slotNames[slot_glClear] is "glClear"; a function added
// to the list gets both at once.
const char* const slotNames[] = {
#define ZK_NAME(name) #name,
    ZK_COUNTED_GL_FUNCTIONS(ZK_NAME)
#undef ZK_NAME
};

std::uint64_t counts[slotCount] = {};

// The real pointer of each slot, kept while the forwarder sits in its place.
template <std::size_t Index, typename Pointer>
Pointer realPointer = nullptr;

// Each Index yields a separate function, so the plain pointer that OpenGL callers use needs no
// extra argument to find its counter. The return statement also works where R is void.
template <std::size_t Index, typename R, typename... A>
R ZK_APIENTRY countingForwarder(A... args)
{
    ++counts[Index];
    return realPointer<Index, R(ZK_APIENTRY*)(A...)>(args...);
}

// Only Index is given by the caller; R and A are deduced from the pointer's own type, so the
// forwarder has exactly the signature and calling convention it replaces.
template <std::size_t Index, typename R, typename... A>
void install(R(ZK_APIENTRY*& pointer)(A...))
{
    using Pointer = R(ZK_APIENTRY*)(A...);
    // A function that was not loaded stays null, so code testing the pointer still sees it as
    // missing.
    if (!pointer)
        return;
    // Saved before the swap, because the forwarder calls through this variable.
    realPointer<Index, Pointer> = pointer;
    pointer = &countingForwarder<Index, R, A...>;
}

// Must deduce the same Pointer type as install(), since the type is part of what selects the saved
// variable.
template <std::size_t Index, typename R, typename... A>
void uninstall(R(ZK_APIENTRY*& pointer)(A...))
{
    using Pointer = R(ZK_APIENTRY*)(A...);
    // Null here means install() skipped this slot, and the library's pointer is left as it is.
    if (realPointer<Index, Pointer>)
        pointer = realPointer<Index, Pointer>;
    realPointer<Index, Pointer> = nullptr;
}
} // namespace

GlCallCounter::GlCallCounter()
{
// Every name in the list needs a pointer of that name in priv, or this expansion does not compile.
#define ZK_INSTALL(name) install<slot_##name>(priv::name);
    ZK_COUNTED_GL_FUNCTIONS(ZK_INSTALL)
#undef ZK_INSTALL
    reset();
}

GlCallCounter::~GlCallCounter()
{
#define ZK_UNINSTALL(name) uninstall<slot_##name>(priv::name);
    ZK_COUNTED_GL_FUNCTIONS(ZK_UNINSTALL)
#undef ZK_UNINSTALL
}

// The constructor calls this too, because the counts of an earlier counter outlive it.
void GlCallCounter::reset()
{
    for (std::uint64_t& count : counts)
        count = 0;
}

std::uint64_t GlCallCounter::total() const
{
    std::uint64_t sum = 0;
    for (const std::uint64_t count : counts)
        sum += count;
    return sum;
}

std::vector<std::pair<std::string, std::uint64_t>> GlCallCounter::calls() const
{
    // The order is that of the macro list, not of the calls: one glFlush followed by two glClear
    // gives glClear 2, then glFlush 1, and total() gives 3.
    std::vector<std::pair<std::string, std::uint64_t>> result;
    for (std::size_t i = 0; i < slotCount; ++i)
        if (counts[i] != 0)
            result.emplace_back(slotNames[i], counts[i]);
    return result;
}

std::uint64_t GlCallCounter::count(const std::string& name) const
{
    // Compares the full, case-sensitive name. A name outside the list gives 0, the same as a
    // listed function that was never called, so a misspelt name goes unnoticed.
    for (std::size_t i = 0; i < slotCount; ++i)
        if (name == slotNames[i])
            return counts[i];
    return 0;
}
} // namespace zk::test
