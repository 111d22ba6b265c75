#include "app/SingleProgram.h"

#include <cstring>
#include <string>

#include "app/CommandLineHandOver.h"
#include "base/win32/MessageBoxes.h"
#include "commandline/HandOverOutcome.h"
#include "platform/win32/OwnedHandles.h"

namespace {

constexpr char mutexPrefix[] = "Zelo Bt8x8 card on ";
constexpr DWORD desktopNameSize = 256;
// A running program that has no window yet (starting up) or is past its message loop (ending) gets this
// long before the start gives up; one that has its window must answer each message within answerBound.
constexpr DWORD findBound = 10000;
constexpr DWORD answerBound = 5000;
constexpr DWORD retryPause = 100;
// Beyond the recording's own duration, for starting the sequence and ending it.
constexpr DWORD resultSlack = 60000;
constexpr DWORD millisecondsPerSecond = 1000;

// Held until the process ends: the system releases it then, whichever way the program ends (a crash or a
// kill included), so no later start is ever locked out of the card by a program that is gone.
HANDLE cardMutex;

// The mutex has the scope in which a later start can find the running program's window: its desktop. On a
// desktop of its own (a test's virtual desktop) a program is as alone as on another computer.
std::string mutexName() {
  char desktop[desktopNameSize] = "";
  DWORD needed = 0;
  GetUserObjectInformationA(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, desktop, sizeof desktop, &needed);
  desktop[desktopNameSize - 1] = '\0';
  return mutexPrefix + std::string(desktop);
}

bool owned(DWORD waitResult) { return waitResult == WAIT_OBJECT_0 || waitResult == WAIT_ABANDONED; }

// The exit code of what the running program answered, told to the user where there is something to tell.
int concluded(cmdline::Answer answer, int code = 0, int channel = cmdline::noChannel) {
  const cmdline::Outcome outcome = cmdline::handOverOutcome(answer, code, channel);
  if (!outcome.message.empty()) messagebox::tellUser(outcome.message.c_str(), MB_ICONERROR);
  return outcome.exitCode;
}

int noAnswer() { return concluded(cmdline::Answer::none); }

int noMutex() {
  messagebox::tellUser("Zelo cannot start: Windows would not make the lock that keeps a second Zelo off this card.",
                     MB_ICONERROR);
  return cmdline::exitNotStarted;
}

// A window whose thread takes no message within the bound (a program that hangs, or is stopped).
bool answers(HWND window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, answerBound, &result) != 0;
}

void bringToFront(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  AllowSetForegroundWindow(process);
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
}

bool resultArrived(HWND replyWindow, UINT resultMessage, int& code) {
  MSG message;
  if (!PeekMessageA(&message, replyWindow, resultMessage, resultMessage, PM_REMOVE)) return false;
  code = static_cast<int>(message.wParam);
  return true;
}

// The outcome the running program posts when the recording handed to it has ended. A program that ends
// first, or a recording long overdue, gives a message.
int waitForResult(HWND running, HWND replyWindow, UINT resultMessage, uint32_t seconds) {
  DWORD processId = 0;
  GetWindowThreadProcessId(running, &processId);
  win::KernelHandle runningProcess(OpenProcess(SYNCHRONIZE, FALSE, processId));
  HANDLE process = runningProcess.get();
  const DWORD bound = seconds * millisecondsPerSecond + resultSlack;
  const DWORD start = GetTickCount();
  int code = cmdline::exitRecordingFailed;
  for (;;) {
    if (resultArrived(replyWindow, resultMessage, code)) return concluded(cmdline::Answer::recordingResult, code);
    const DWORD spent = GetTickCount() - start;
    if (spent >= bound) return concluded(cmdline::Answer::resultOverdue);
    DWORD woken = MsgWaitForMultipleObjects(process ? 1 : 0, &process, FALSE, bound - spent, QS_POSTMESSAGE);
    if (process && woken == WAIT_OBJECT_0) {
      if (resultArrived(replyWindow, resultMessage, code)) return concluded(cmdline::Answer::recordingResult, code);
      return concluded(cmdline::Answer::programEnded);
    }
  }
}

enum class Handed { done, later, unanswered };

// The window the running program posts a recording's outcome to: message-only, nothing to see.
win::OwnedWindow createReplyWindow() {
  return win::OwnedWindow(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
}

// Sends the command line; code is this process's exit code once done.
Handed handOver(HWND running, const char* commandLine, const cmdline::Options& options, HWND replyWindow,
                int& code) {
  COPYDATASTRUCT data{handover::tag, static_cast<DWORD>(strlen(commandLine) + 1), const_cast<char*>(commandLine)};
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutA(running, WM_COPYDATA, reinterpret_cast<WPARAM>(replyWindow),
                           reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, answerBound, &answer))
    return IsWindow(running) ? Handed::unanswered : Handed::later;  // gone meanwhile: it has just ended
  const LRESULT reply = static_cast<LRESULT>(answer);
  if (reply == handover::resultFollows && replyWindow) {
    code = waitForResult(running, replyWindow, RegisterWindowMessageA(handover::resultMessageName),
                         options.recordSeconds);
    return Handed::done;
  }
  if (reply >= handover::finished && reply <= handover::lastFinished) {
    code = concluded(cmdline::Answer::finished, static_cast<int>(reply - handover::finished), options.channel);
    return Handed::done;
  }
  return Handed::later;
}

}  // namespace

int claimCardOrHandOver(const char* commandLine, const cmdline::Options& options) {
  cardMutex = CreateMutexA(nullptr, FALSE, mutexName().c_str());
  // Without the mutex no start can tell whether another drives the card: none takes it.
  if (!cardMutex) return noMutex();
  if (owned(WaitForSingleObject(cardMutex, 0))) return cmdline::keepStarting;
  const DWORD start = GetTickCount();
  win::OwnedWindow reply = options.recordSeconds ? createReplyWindow() : win::OwnedWindow();
  HWND replyWindow = reply.get();
  for (;;) {
    if (HWND running = FindWindowA(handover::mainWindowClass, nullptr)) {
      // Without options it is only brought to the front, which a program that does not answer never is.
      if (!options.any() && answers(running)) {
        bringToFront(running);
        return cmdline::exitDone;
      }
      if (!options.any() && IsWindow(running)) return noAnswer();
      int code = cmdline::exitDone;
      Handed handed = options.any() ? handOver(running, commandLine, options, replyWindow, code) : Handed::later;
      if (handed == Handed::done) return code;
      if (handed == Handed::unanswered) return noAnswer();
    }
    if (GetTickCount() - start >= findBound) return noAnswer();
    // The pause doubles as the wait for a program that is ending: once it has, this start takes the card.
    if (owned(WaitForSingleObject(cardMutex, retryPause))) return cmdline::keepStarting;
  }
}
