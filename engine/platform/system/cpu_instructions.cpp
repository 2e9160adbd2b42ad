/*
 * Reports which instruction sets the processor can run, with one set of bodies for x86-64 and one
 * of plain refusals for other processors, chosen at compile time.
 */
#include "engine/platform/system/cpu_instructions.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

#if defined(__x86_64__)

bool IsCpuidInstructionAvailable()
{
    return true;
}

CpuidResult RunCpuidInstruction(uint32_t function)
{
    CpuidResult result{};
    __cpuid(function, result.eax, result.ebx, result.ecx, result.edx);
    return result;
}

bool RunCpuFeatureInstruction(uint32_t feature)
{
    switch (feature)
    {
    case CPU_FEATURE_MMX:
        // Touching an MMX register marks the x87 registers as in use, so ClearMmxState must follow
        // before x87 arithmetic.
        __asm__ volatile("pxor %%mm0, %%mm0" ::: "mm0");
        return true;
    case CPU_FEATURE_SSE:
        __asm__ volatile("xorps %%xmm0, %%xmm0" ::: "xmm0");
        return true;
    case CPU_FEATURE_SSE2:
        __asm__ volatile("xorpd %%xmm0, %%xmm0" ::: "xmm0");
        return true;
    case CPU_FEATURE_3DNOW:
        return false;
    // The argument is one bit, not a mask: 3 (MMX and SSE together) matches no case and ends here.
    default:
        return true;
    }
}

void ClearMmxState()
{
    __asm__ volatile("emms");
}

bool HasWideVectorInstructions()
{
    // The builtin also counts whether the system saves the 256-bit registers.
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

#else

bool IsCpuidInstructionAvailable()
{
    return false;
}

CpuidResult RunCpuidInstruction(uint32_t)
{
    return CpuidResult{};
}

bool RunCpuFeatureInstruction(uint32_t feature)
{
    return feature != CPU_FEATURE_MMX && feature != CPU_FEATURE_SSE && feature != CPU_FEATURE_SSE2 &&
           feature != CPU_FEATURE_3DNOW;
}

void ClearMmxState()
{
}

bool HasWideVectorInstructions()
{
    return false;
}

#endif
