// The translation unit that the benchmark library's precompiled header is
// made for; the benchmarks reuse that header.
