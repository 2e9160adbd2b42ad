#pragma once

#include <string>

// The answer of a save: whether its bytes reached the file and, when they
// did not, the system's reason for it (an errno value). The reason goes back
// with the answer, so the caller that tells the person what could not be
// saved has its own save's reason, whatever was saved since. Dropping the
// answer is refused at compile time: a person's work whose save failed
// unheard is lost.
//
// A save that could not make a folder on the way to its file answers that
// folder too: "No such file or directory" for the file would hide that the
// folder was refused (a home the person cannot write), and which.
class [[nodiscard]] SaveResult
{
public:
    static SaveResult Saved() { return SaveResult(true, 0); }
    // Error 0: the save was refused, the system gave no reason.
    static SaveResult Failed(int error) { return SaveResult(false, error); }
    // The folder (a system path, without its trailing "/") could not be
    // made, for the error.
    static SaveResult FolderNotMade(const std::string& folder, int error);

    explicit operator bool() const { return m_Saved; }
    // The system's own words ("No space left on device", "Permission
    // denied"); empty when the save succeeded or the system gave none.
    std::string Reason() const;
    // The folder that could not be made; empty when the save failed
    // otherwise, or did not fail.
    const std::string& UnmadeFolder() const { return m_UnmadeFolder; }

private:
    SaveResult(bool saved, int error) : m_Saved(saved), m_Error(error) {}

    bool m_Saved;
    int m_Error;
    std::string m_UnmadeFolder;
};
