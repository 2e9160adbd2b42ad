#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/memory/dynamic_array.h"
#include "engine/core/strings/ref_string.h"

class CFile;

// Translates every registered user-visible text from "Local.txt". Texts the
// file lacks are appended to it with their English as the translation, so
// running the game once over an empty file produces a complete template for
// translators.
class CLocalizationTable
{
public:
    CLocalizationTable() = default;
    CLocalizationTable(const CLocalizationTable&) = delete;
    CLocalizationTable& operator=(const CLocalizationTable&) = delete;

    // Reads the file, then translates every registered text. The file's
    // faults are gathered into one report, shown after the whole file has
    // been read, so the translator sees them at once. A damaged file ends
    // the program there; a translation whose format tokens are not the
    // English text's is only listed, and its English text is used. A file
    // too large to be a translation is not read. The flag is accepted for
    // callers that pass one and means nothing here.
    bool Load(const char* fileName, int32_t flag = 0);

    // Replaces the text by its translation; an unknown text is remembered
    // and appended to the file.
    void Translate(CString& text, const char* comment, int32_t flag = 0);

    // For texts created after start-up: translates, and keeps the English
    // text when the translation's format tokens are not its own.
    void TranslateOne(CString& text, const char* comment, int32_t flag = 0);

    void AddPair(const CString& key, const CString& translation, bool sort);
    // True when the translation has the English text's format tokens, once
    // each and in the same order; otherwise reports why.
    bool CheckTokens(int32_t line, const CString& english, const CString& translation);
    // A fault of the file: one text keeps its English form, or (a fault of
    // the file's form) the file is left as it is.
    void ReportError(const char* message, int32_t line, const CString& english, bool ofTheForm = true);

    bool HasErrors() const { return m_Error; }

    // Editors that store a text with format tokens switch the check off
    // while they do; the answer is the previous setting, for restoring.
    static bool SetTokenCheckEnabled(bool enabled);

private:
    void ShowGatheredReports();
    bool OpenFile(CFile& file, const char* fileName);
    struct Pair
    {
        CString key;
        CString translation;
    };

    void SortPairs();
    // The next line, counted; a line holding NUL bytes is a fault of the
    // form, since its text would end at the first of them.
    bool ReadFileLine(CFile& file, CString& line, int32_t& lineNumber);
    void ReadEntry(CFile& file, const CString& englishLine, int32_t& lineNumber);
    void ReadContinuation(CFile& file, CString& text, int32_t& lineNumber);
    void AppendMissingText(const CString& text, const char* comment);
    void TranslateRegisteredTexts();

    CString m_FileName;
    bool m_FromArchives = false;
    bool m_HasPairs = false;
    bool m_Error = false;
    // A fault of the file's form: the entries it touches keep their English
    // texts, and the program appends nothing to a file it cannot read whole.
    bool m_Damaged = false;
    // Set while the file is read; its reports wait in m_Reports.
    bool m_Loading = false;
    std::vector<std::string> m_Reports;
    CDynamicArray<Pair> m_Pairs;
};

CLocalizationTable& GetLocalizationTable();
