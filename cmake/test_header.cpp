// The translation unit that GoogleTest's precompiled header is made for;
// the test programs reuse that header.
