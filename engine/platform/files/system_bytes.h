#pragma once

// A file's name as the system spells it, handed from a name (CFileNameView,
// engine/core/files/file_name.h) to the file layer: the calls into the
// system, and the stored formats that keep a name as it is spelt. The file
// layer's calls take it for a path, so a name goes to them as it is
// (FileExists(path.SystemBytes())), and so does a C string the code spells
// (a constant file name), which is the system's bytes already.
//
// The bytes of a name and a text a person reads look alike (both are runs
// of 8-bit units) and are not alike: "Café" given to a text as its bytes
// shows as "CafÃ©". So this type goes only where the file layer takes it.
// No text takes it: the engine's CString has no constructor, assignment or
// append from it, a control's SetText and label neither, nor a std::string;
// and its copy constructor is written out, which makes it no trivially
// copyable value, so a printf "%s" refuses it (gcc under the build's
// -Werror=conditionally-supported, clang by itself). A name reaches a text
// only through TextOfFileName (engine/core/files/file_name_text.h).
//
// Only the file layer reads the bytes themselves, through CSystemCallBytes
// (engine/file_layer_only/system_call_bytes.h), a header that only the
// file layer's and the stored formats' libraries have on their include
// path: code above them that asks for the bytes does not build.
//
// It borrows the bytes of the name it came from, and lives no longer than
// the expression that asked for it.
class CSystemBytes
{
public:
    // The system's bytes as the code holds them; null is an empty name.
    CSystemBytes(const char* bytes)
        : m_pBytes(bytes != nullptr ? bytes : "")
    {
    }
    // Written out: see the note atop.
    CSystemBytes(const CSystemBytes& other)
        : m_pBytes(other.m_pBytes)
    {
    }
    CSystemBytes& operator=(const CSystemBytes&) = delete;

    bool IsEmpty() const { return m_pBytes[0] == 0; }

private:
    friend class CSystemCallBytes;

    const char* m_pBytes;
};
