#include "win32/WindowSubclassWin32.hpp"

#include <zk/Lock.hpp>
#include <zk/Mutex.hpp>

namespace zk::priv
{
namespace
{
struct Place
{
    HWND window;
    WNDPROC procedure; ///< the library's
    WNDPROC next;      ///< the one it replaced
    unsigned int attached;
    Place* following;
};

// Linked through the places themselves: a plain pointer has no destructor, so a chain
// that outlives static destruction still works.
Place* firstPlace = nullptr;

// Windows live on several threads, and every message of every library window reads the
// places. Never destroyed, like the list.
Mutex& placesMutex()
{
    static Mutex* const mutex = new Mutex;
    return *mutex;
}

Place* find(HWND window)
{
    for (Place* place = firstPlace; place; place = place->following)
    {
        if (place->window == window)
            return place;
    }
    return nullptr;
}

void forget(const Place* place)
{
    for (Place** link = &firstPlace; *link; link = &(*link)->following)
    {
        if (*link == place)
        {
            *link = place->following;
            delete place;
            return;
        }
    }
}

WNDPROC currentProcedure(HWND window)
{
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
}

void leaveWhenFree(Place* place)
{
    // Putting the former procedure back while another one is in front would cut that
    // one's chain. It calls the library's, which forwards; a later message finds the
    // library's procedure in front again once that one has stepped out.
    if (place->attached != 0 || currentProcedure(place->window) != place->procedure)
        return;
    SetWindowLongPtrW(place->window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(place->next));
    forget(place);
}
} // namespace

bool WindowSubclassWin32::attach(HWND window, WNDPROC procedure)
{
    Lock lock(placesMutex());
    if (Place* place = find(window))
    {
        ++place->attached;
        return true;
    }
    // A window whose own procedure this is (one the library created) has no chain to join.
    if (currentProcedure(window) == procedure)
        return true;
    const LONG_PTR former = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    if (former == 0)
        return false;
    firstPlace = new Place{window, procedure, reinterpret_cast<WNDPROC>(former), 1, firstPlace};
    return true;
}

void WindowSubclassWin32::detach(HWND window)
{
    Lock lock(placesMutex());
    Place* place = find(window);
    if (!place)
        return;
    --place->attached;
    leaveWhenFree(place);
}

WNDPROC WindowSubclassWin32::next(HWND window)
{
    Lock lock(placesMutex());
    const Place* place = find(window);
    return place ? place->next : nullptr;
}

void WindowSubclassWin32::afterMessage(HWND window, UINT message)
{
    Lock lock(placesMutex());
    Place* place = find(window);
    if (!place)
        return;
    if (message == WM_NCDESTROY)
        forget(place);
    else
        leaveWhenFree(place);
}
} // namespace zk::priv
