/*
 * Switches LeakSanitizer off and on around a scope in AddressSanitizer builds; elsewhere it does
 * nothing.
 */
#include "tests/support/sessions/leak_check_pause.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VP_LEAK_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VP_LEAK_CHECKS 1
#endif

#ifdef VP_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>

ScopedLeakCheckPause::ScopedLeakCheckPause()
{
    // Disabling nests, so each call needs its own enable.
    __lsan_disable();
}

ScopedLeakCheckPause::~ScopedLeakCheckPause()
{
    __lsan_enable();
}
#else
ScopedLeakCheckPause::ScopedLeakCheckPause() = default;
ScopedLeakCheckPause::~ScopedLeakCheckPause() = default;
#endif
