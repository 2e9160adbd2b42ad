/*
 * Thin calls from the engine to the platform layer: paths are copied into a caller's buffer,
 * programs and documents are started, the main window is asked to close and the screen's depth is
 * read. The path queries share one rule: an empty path from the platform is a failure and leaves
 * the buffer untouched. MulDivPow2 stands apart as plain 64-bit arithmetic.
 */
#include "engine/core/program/outside_programs.h"

#include "engine/core/program/main_window.h"
#include "engine/core/settings/paths.h"
#include "engine/core/strings/ref_string.h"
#include "engine/platform/files/file_system.h"
#include "engine/platform/files/player_files.h"
#include "engine/platform/display/window_events.h"
#include "engine/file_layer_only/system_call_bytes.h"

static bool CopyText(char* buffer, size_t size, const std::string& text)
{
    return !text.empty() && CopyToBuffer(buffer, size, CString(text.c_str()));
}

bool GetProgramFolder(char* buffer, size_t size)
{
    const std::string program = GetProgramFilePath();
    if (program.empty())
        return false;
    return CopyToBuffer(buffer, size, CString(FindGameFolder(program).c_str()));
}

bool GetProgramFileName(char* buffer, size_t size)
{
    return CopyText(buffer, size, GetProgramFilePath());
}

bool GetTempFolder(char* buffer, size_t size)
{
    return CopyText(buffer, size, GetTempFolderPath());
}

void SetCurrentFolderToProgram()
{
    const std::string program = GetProgramFilePath();
    if (!program.empty())
        SetCurrentFolder(FindGameFolder(program));
}

bool RunProgram(const char* program, const char* arguments, bool /*hidden*/, ProcessId* process,
                const char* currentFolder, bool plainArguments)
{
    CString commandLine;
    // The quotes keep a program path with blanks in it together as one word of the command line.
    commandLine.Format("\"%s\"", program);
    if (arguments)
    {
        if (plainArguments)
            commandLine.AppendFormat(" %s", arguments);
        else
            commandLine.AppendFormat(" \"%s\"", arguments);
    }
    return StartProcess(commandLine.GetText(), currentFolder ? currentFolder : "", process);
}

bool OpenDocument(CSystemBytes systemPath)
{
    const char* path = CSystemCallBytes::Of(systemPath);
    return OpenWithDesktop(path);
}

bool CanOpenDocuments()
{
    return HasDesktopOpener();
}

void PostCloseToMainWindow()
{
    PostWindowClose(GetMainWindow());
}

int32_t GetScreenBitsPerPixel()
{
    return GetDesktopBitsPerPixel();
}

int32_t MulDivPow2(int32_t number, int32_t denominator, int32_t shift)
{
    if (denominator == 0)
        return -1;
    // The mask keeps the shift in 0 to 31, so the product is at most 2^62 in size and cannot
    // overflow 64 bits.
    int64_t product = static_cast<int64_t>(number) * (static_cast<int64_t>(1) << (shift & 31));
    int64_t divisor = denominator;
    // Moving the sign into the product leaves the rounding below only one sign to look at.
    if (divisor < 0)
    {
        product = -product;
        divisor = -divisor;
    }
    // Half the divisor is added away from zero because the division truncates: 7 / 2 becomes (7 +
    // 1) / 2 = 4, and -7 / 2 becomes (-7 - 1) / 2 = -4.
    int64_t half = divisor / 2;
    int64_t result = (product < 0 ? product - half : product + half) / divisor;
    // -2147483648 is left out of the range too, and a true result of -1 looks the same as a
    // failure.
    if (result > 2147483647 || result < -2147483647)
        return -1;
    return static_cast<int32_t>(result);
}
