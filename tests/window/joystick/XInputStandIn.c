/* An XInput DLL with scripted controllers, for the joystick tests: XInputGetState
 * answers as XInput does, from pads that the test connects, moves and disconnects
 * through the DLL's own script function. The tests load it by its full path and hand
 * its state function to the backend; the library itself never loads it. Its records
 * are laid out here as XInput defines them, so that it needs no XInput header. */
#include <windows.h>

typedef struct
{
    WORD wButtons;
    BYTE bLeftTrigger;
    BYTE bRightTrigger;
    SHORT sThumbLX;
    SHORT sThumbLY;
    SHORT sThumbRX;
    SHORT sThumbRY;
} StandInGamepad;

typedef struct
{
    DWORD dwPacketNumber;
    StandInGamepad Gamepad;
} StandInState;

#define STAND_IN_USERS 4

static StandInState pads[STAND_IN_USERS];
static BOOL connected[STAND_IN_USERS];
static DWORD reads[STAND_IN_USERS];

DWORD WINAPI XInputGetState(DWORD user, StandInState* state)
{
    if (user >= STAND_IN_USERS || !state)
        return ERROR_BAD_ARGUMENTS;
    ++reads[user];
    if (!connected[user])
        return ERROR_DEVICE_NOT_CONNECTED;
    *state = pads[user];
    return ERROR_SUCCESS;
}

/* Connects (with that state) or disconnects the pad of one user index. */
void WINAPI ZkStandInScriptPad(DWORD user, BOOL isConnected, const StandInGamepad* pad)
{
    if (user >= STAND_IN_USERS)
        return;
    connected[user] = isConnected;
    if (pad)
        pads[user].Gamepad = *pad;
    ++pads[user].dwPacketNumber;
}

/* How many times the state of one user index was asked for. */
DWORD WINAPI ZkStandInReads(DWORD user)
{
    return user < STAND_IN_USERS ? reads[user] : 0;
}
