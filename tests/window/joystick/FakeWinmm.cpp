/*
 * Plays the winmm joystick functions and the backend's clock from state shared by the whole file.
 * The constructor empties the slots and hands the fake functions to the backend, and the
 * destructor takes them back, so only one instance should exist at a time. Tests script the slots
 * and move the clock between backend calls.
 */
#include "window/joystick/FakeWinmm.hpp"

#include <algorithm>

namespace zk::test
{
namespace
{
FakeWinmm::Slot slots[Joystick::Count];
// The constructor does not reset this, so time runs on from one test to the next.
Time now = seconds(100.f);

MMRESULT WINAPI fakeGetPosEx(UINT id, LPJOYINFOEX info)
{
    if (id >= Joystick::Count || info->dwSize != sizeof(JOYINFOEX))
        return JOYERR_PARMS;
    FakeWinmm::Slot& slot = slots[id];
    // Counted before the plugged check, so attempts on an empty slot show up too.
    if (info->dwFlags == 0)
        ++slot.probes;
    else
        ++slot.reads;
    if (!slot.plugged)
        return JOYERR_UNPLUGGED;
    if (info->dwFlags != 0)
    {
        // Copying the scripted position overwrites the whole structure, including the caller's
        // size and flags, which are put back afterwards.
        const DWORD flags = info->dwFlags;
        *info = slot.position;
        info->dwSize = sizeof(JOYINFOEX);
        info->dwFlags = flags;
        slot.lastReadFlags = flags;
    }
    return JOYERR_NOERROR;
}

MMRESULT WINAPI fakeGetDevCaps(UINT_PTR id, LPJOYCAPSW caps, UINT size)
{
    if (id >= Joystick::Count || size != sizeof(JOYCAPSW))
        return JOYERR_PARMS;
    FakeWinmm::Slot& slot = slots[id];
    ++slot.capsReads;
    if (!slot.plugged)
        return JOYERR_UNPLUGGED;
    if (slot.capsResult != JOYERR_NOERROR)
        return slot.capsResult;
    *caps = slot.caps;
    return JOYERR_NOERROR;
}

Time fakeNow()
{
    return now;
}
} // namespace

priv::DirectInputEntry loadNoDirectInput()
{
    return priv::DirectInputEntry();
}

FakeWinmm::FakeWinmm(bool systemDirectInput)
{
    std::fill(std::begin(slots), std::end(slots), Slot());
    const priv::WinmmJoystickFunctions functions{&fakeGetPosEx, &fakeGetDevCaps};
    priv::JoystickImpl::setWinmmFunctions(&functions);
    priv::JoystickImpl::setTimeSource(&fakeNow);
    priv::JoystickImpl::setDirectInputLoader(systemDirectInput ? nullptr : &loadNoDirectInput);
    priv::JoystickImpl::setLazyUpdates(false);
}

FakeWinmm::~FakeWinmm()
{
    priv::JoystickImpl::setWinmmFunctions(nullptr);
    priv::JoystickImpl::setTimeSource(nullptr);
    priv::JoystickImpl::setDirectInputLoader(nullptr);
    priv::JoystickImpl::setLazyUpdates(false);
}

FakeWinmm::Slot& FakeWinmm::slot(unsigned int index)
{
    // The index is not checked and must be below Joystick::Count.
    return slots[index];
}

void FakeWinmm::advance(Time elapsed)
{
    now += elapsed;
}

int FakeWinmm::totalProbes()
{
    int total = 0;
    for (const Slot& slot : slots)
        total += slot.probes;
    return total;
}
} // namespace zk::test
