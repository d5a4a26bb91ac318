// The error check and the halt screen.
#include "platform/handle_error.h"

#include "platform/host.h"
#include "platform/sys_display.h"
#include "platform/ut.h"

#include <cstdio>
#include <cstring>

namespace {

// Lets harmless status codes through and turns a fatal one into a text screen showing the code,
// after which the process ends. Callers can therefore wrap a call in the check and go on with the
// returned code.
constexpr const char* kBlank = "                              ";
constexpr size_t kCodeLineLength = 31;

} // namespace

KtxStatus Handle_Error(KtxStatus code)
{
    if (!ktx_IsFatal(code)) {
        return code;
    }
    sys_Set_LCD_mode(SYS_LCD_MODE_TEXT);
    FILE* console = std::fopen(host_Path("/dev/tty0").c_str(), "w+");
    // Without a console there is no screen to show, so the system is halted directly.
    // host_EndProcess does not return, so console is valid below.
    if (!console) {
        std::printf("\n\rError in File Opennoing\n\r");
        std::fflush(stdout);
        host_System("halt");
        host_EndProcess(0);
    }

    char codeLine[kCodeLineLength + 1];
    char digits[12];
    // The prefix has 16 characters; eight hexadecimal digits make 24, which fits in the 31.
    ut_strcpy(codeLine, " Error code : 0x");
    ut_strcat(codeLine, ut_itoa(static_cast<int32_t>(code), digits, 16));
    for (size_t length = std::strlen(codeLine); length < kCodeLineLength; ++length) {
        // The zero byte moves along with the padding, and the last one lands in the final element
        // of codeLine.
        codeLine[length] = ' ';
        codeLine[length + 1] = '\0';
    }

    const char* lines[] = {
        kBlank,
        "        System Halted         ",
        kBlank,
        codeLine,
        kBlank,
        " Please provide the           ",
        " above code to Service.       ",
        kBlank,
        " Keep pressed 10 seconds the  ",
        " POWER key to restart system  ",
        kBlank,
    };
    constexpr size_t count = sizeof lines / sizeof lines[0];
    for (size_t i = 0; i < count; ++i) {
        std::fputs(lines[i], console);
        // No line feed follows the last row.
        if (i + 1 < count) {
            std::fputc('\n', console);
        }
    }
    std::fclose(console);
    std::fprintf(stderr, "System Halted, error code 0x%s\n", ut_itoa(static_cast<int32_t>(code), digits, 16));
    host_EndProcess(0);
}
